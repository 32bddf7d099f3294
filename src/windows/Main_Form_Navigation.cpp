// The Navigation page: the names, the selected link's URL and description,
// opening a link and the search by the beginning of a name.
#include "Cherche_Dans_ListBox/Cherche_Dans_ListBox.h"
#include "Main_Form.h"
#include "OpenAddress.h"
#include "platform/core/Services.h"
#include "platform/gui/AnsiQt.h"
#include "platform/gui/Application.h"
#include "platform/gui/TLabel.h"
#include "platform/gui/TListBox.h"
#include "platform/gui/TPanel.h"
#include "windows/Ui.h"

#include <QLineEdit>
#include <QMenu>

namespace {
const QColor Lime(0, 255, 0);
const QColor Silver(192, 192, 192);
const QColor Aqua(0, 255, 255);
const QString Calisto = QStringLiteral("Calisto MT");
} // namespace

void TMainForm::BuildNavigation(QWidget* page) {
    PanNavigation = new TPanel(page, true);
    PanNavigation->setObjectName(QStringLiteral("PanNavigation"));
    PanNavigation->setGeometry(0, 0, page->width(), page->height());
    PanNavigation->SetColor(Qt::black);
    QWidget* panel = PanNavigation->ClientArea();
    panel->setFont(Ui::PixelFont(Calisto, 11));
    Ui::SetTextColor(panel, Lime);

    ListNom = new TListBox(panel);
    ListNom->setObjectName(QStringLiteral("ListNom"));
    ListNom->setGeometry(1, 1, 401, 195);
    ListNom->setFont(Ui::PixelFont(Calisto, 12));
    Ui::SetColors(ListNom, QColor(0, 79, 117), Qt::white);
    ListNom->SetItemHeight(15);
    ListNom->OnClick = GuardedSlot([this] { ListNomClick(); });
    ListNom->OnDblClick = GuardedSlot([this] { ListNomDblClick(); });
    ListNom->OnContextPopup = [this](const QPoint& at) { PopupMenu1->popup(at); };
    // The Delete key does what the context menu's delete does.
    ListNom->OnDeleteKey = GuardedSlot([this] { EffaerleLienSelectionn1Click(); });

    Label8 = new TLabel(panel,
                        QStringLiteral("DoubleClick dans la Liste ou Click sur le lien ens bas, "
                                       "pour aller sur le site."),
                        38, 196);
    Ui::SetTextColor(Label8, QColor(255, 85, 85));
    Label1 = new TLabel(panel, QStringLiteral("Url :"), 9, 217);
    Ui::SetTextColor(Label1, Silver);

    LabelUrl = new TLabel(panel, QString(), 6, 229);
    LabelUrl->setObjectName(QStringLiteral("LabelUrl"));
    LabelUrl->setFont(Ui::PixelFont(Calisto, 12));
    Ui::SetTextColor(LabelUrl, Aqua);
    LabelUrl->setCursor(Qt::PointingHandCursor);
    LabelUrl->OnClick = GuardedSlot([this] { LabelUrlClick(); });

    Label2 = new TLabel(panel, QStringLiteral("Description :"), 10, 251);
    Ui::SetTextColor(Label2, Silver);
    LabelDescription = new TLabel(panel, QString(), 7, 263);
    LabelDescription->setObjectName(QStringLiteral("LabelDescription"));
    LabelDescription->setFont(Ui::PixelFont(Calisto, 12));
    Ui::SetTextColor(LabelDescription, Aqua);

    Label25 = new TLabel(panel, QStringLiteral("Recherche dans les noms"), 87, 288);

    EditCherche = Ui::MakeEdit(panel, QStringLiteral("EditCherche"), 221, 284, 178, 22);
    Ui::SetColors(EditCherche, QColor(0, 0, 128), Lime);
    connect(EditCherche, &QLineEdit::textChanged, this,
            GuardedSlot([this] { EditChercheChange(); }));

    QWidget::setTabOrder(EditCherche, ListNom);
    // The first control of the page in tab order has the focus when the
    // window first shows: typing a name at once searches.
    EditCherche->setFocus();
}

void TMainForm::ListNomClick() {
    const int i = ListNom->ItemIndex();
    if (i == -1) {
        return;
    }
    LabelUrl->SetCaption(ToQString(ListUrl.Get(i)));
    LabelDescription->SetCaption(ToQString(ListDescription.Get(i)));
}

void TMainForm::ListNomDblClick() {
    if (ListNom->Items().Count() == 0) {
        return;
    }
    OpenAddress(this, ToAnsi(LabelUrl->text()), "open", SW_SHOWNORMAL);
}

void TMainForm::LabelUrlClick() {
    OpenAddress(this, ToAnsi(LabelUrl->text()), "open", SW_SHOWNORMAL);
}

void TMainForm::EditChercheChange() {
    const int i = ChercheDansListBox(ToAnsi(EditCherche->text()), ListNom->Items());
    if (i == -1) {
        ListNom->SetItemIndex(-1);
        LabelUrl->SetCaption(QString());
        LabelDescription->SetCaption(QString());
        return;
    }
    LabelUrl->SetCaption(ToQString(ListUrl.Get(i)));
    LabelDescription->SetCaption(ToQString(ListDescription.Get(i)));
    ListNom->SetItemIndex(i);
}
