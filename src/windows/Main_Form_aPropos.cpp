// The à Propos page: the program's name and version, the maker's name with
// its shadow, the maker's addresses, the icon and the animated picture.
#include "Main_Form.h"
#include "OpenAddress.h"
#include "common/MakerAddresses.h"
#include "platform/core/Services.h"
#include "platform/gui/Application.h"
#include "platform/gui/TLabel.h"
#include "platform/gui/TPanel.h"
#include "windows/Ui.h"

#include <QMovie>

namespace {
const QString Times = QStringLiteral("Times New Roman");
} // namespace

void TMainForm::BuildAPropos(QWidget* page) {
    PanaPropos = new TPanel(page, true);
    PanaPropos->setObjectName(QStringLiteral("PanaPropos"));
    PanaPropos->setGeometry(0, 0, page->width(), page->height());
    PanaPropos->SetColor(QColor(65, 65, 65));
    QWidget* panel = PanaPropos->ClientArea();
    panel->setFont(Ui::PixelFont(QStringLiteral("MS Sans Serif"), 11));
    Ui::SetTextColor(panel, QColor(192, 192, 192));

    // In drawing order: a later control is drawn over an earlier one.
    const QFont title = Ui::PixelFont(QStringLiteral("Westminster"), 48, true);
    Label4 = new TLabel(panel, QStringLiteral("Zorlaque"), 78, 205);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setFont(title);
    Label4->adjustSize();
    Ui::SetTextColor(Label4, QColor(128, 128, 128));
    Label5 = new TLabel(panel, QStringLiteral("Zorlaque"), 80, 204);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setFont(title);
    Label5->adjustSize();
    Ui::SetTextColor(Label5, QColor(0, 128, 128));

    Label13 = new TLabel(panel, QString::fromLatin1(MakerWebSite), 76, 137);
    Label13->setObjectName(QStringLiteral("Label13"));
    Label13->setFont(Ui::PixelFont(Times, 19, true));
    Label13->adjustSize();
    Ui::SetTextColor(Label13, QColor(0, 255, 255));
    Label13->setCursor(Qt::PointingHandCursor);
    Label13->OnClick = GuardedSlot([this] { Label13Click(); });

    Label14 = new TLabel(panel, QString::fromLatin1(MakerEmail), 29, 99);
    Label14->setObjectName(QStringLiteral("Label14"));

    Image2 = new TLabel(panel, QString(), 351, 9);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->resize(33, 33);
    Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image2->setPixmap(QPixmap(QStringLiteral(":/pictures/dodev.png")));

    LabelAbout = new TLabel(panel, QStringLiteral("Dodev_Kyo   v "), 158, 41);
    LabelAbout->setObjectName(QStringLiteral("LabelAbout"));
    LabelAbout->setFont(Ui::PixelFont(Times, 21, true));
    LabelAbout->adjustSize();

    RxGIFAnimator1 = new TLabel(panel, QString(), 18, 12);
    RxGIFAnimator1->setObjectName(QStringLiteral("RxGIFAnimator1"));
    RxGIFAnimator1->resize(106, 81);
    Animation = new QMovie(QStringLiteral(":/pictures/animation.gif"), QByteArray(), this);
    RxGIFAnimator1->setMovie(Animation);
    Animation->start();
}

void TMainForm::Label13Click() {
    // The constant address, not the label's text; no verb, maximised.
    OpenAddress(this, MakerWebSite, "", SW_SHOWMAXIMIZED);
}
