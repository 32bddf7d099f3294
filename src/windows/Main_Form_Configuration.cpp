// The Configuration page: the data file's path, the folder dialog's button
// and the two options, each written to the settings at once and applied.
#include "Main_Form.h"
#include "common/MakerAddresses.h"
#include "kyoOnTop/kyoOnTop.h"
#include "linkbook/RunTimeValues.h"
#include "platform/gui/Application.h"
#include "platform/gui/TLabel.h"
#include "platform/gui/TPanel.h"
#include "settings/SettingsStore.h"
#include "windows/RepertoireForm.h"
#include "windows/Ui.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString Times = QStringLiteral("Times New Roman");
} // namespace

void TMainForm::BuildConfiguration(QWidget* page) {
    PanConfiguration = new TPanel(page, true);
    PanConfiguration->setObjectName(QStringLiteral("PanConfiguration"));
    PanConfiguration->setGeometry(0, 0, page->width(), page->height());
    PanConfiguration->SetColor(QColor(106, 106, 106));
    QWidget* panel = PanConfiguration->ClientArea();
    panel->setFont(Ui::PixelFont(Times, 13));
    Ui::SetTextColor(panel, Qt::white);

    Label21 = new TLabel(panel, QStringLiteral("Configuration"), 140, 23);
    Label21->setFont(Ui::PixelFont(Times, 19, true));
    Label22 = new TLabel(panel, QStringLiteral("Répertoire de sauvegarde :"), 14, 70);
    Ui::SetTextColor(Label22, QColor(0, 255, 0));

    EditSauvegarde = Ui::MakeEdit(panel, QStringLiteral("EditSauvegarde"), 4, 94, 369, 20);
    EditSauvegarde->setReadOnly(true);
    EditSauvegarde->setFrame(false);
    Ui::SetColors(EditSauvegarde, QColor(60, 0, 119), Qt::white);
    SetCheminSauvegarde(CheminFichierParDefaut());

    Button1 = new QPushButton(QStringLiteral("..."), panel);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(374, 93, 26, 21);
    Button1->setFont(Ui::PixelFont(Times, 13, true));
    Ui::SetTextColor(Button1, QPalette().color(QPalette::ButtonText)); // as any push button
    connect(Button1, &QPushButton::clicked, this, GuardedSlot([this] { Button1Click(); }));

    CheckBoxOnTop = new QCheckBox(QStringLiteral("Viriv Kyo toujours visble"), panel);
    CheckBoxOnTop->setObjectName(QStringLiteral("CheckBoxOnTop"));
    CheckBoxOnTop->setGeometry(63, 146, 186, 17);
    CheckBoxSauveToujours =
        new QCheckBox(QStringLiteral("Sauver mes liens automatiquement en quittant"), panel);
    CheckBoxSauveToujours->setObjectName(QStringLiteral("CheckBoxSauveToujours"));
    CheckBoxSauveToujours->setGeometry(64, 200, 283, 17);
    for (QCheckBox* box : {CheckBoxOnTop, CheckBoxSauveToujours}) {
        // The caption is white on the panel; the tick is drawn in the text
        // colour inside a white box, so it needs a dark one of its own.
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, Qt::black);
        box->setPalette(palette);
    }
    // The handlers run at every change of state, also when code sets it.
    connect(CheckBoxOnTop, &QCheckBox::stateChanged, this,
            [this] { RunCheckBoxHandler(&TMainForm::CheckBoxOnTopClick); });
    connect(CheckBoxSauveToujours, &QCheckBox::stateChanged, this,
            [this] { RunCheckBoxHandler(&TMainForm::CheckBoxSauveToujoursClick); });

    Label23 = new TLabel(
        panel, QStringLiteral("si vous avez des suggestions : ") + QString::fromLatin1(MakerEmail),
        91, 278);
    Label23->setFont(Ui::PixelFont(Times, 11));

    QWidget::setTabOrder(EditSauvegarde, Button1);
    QWidget::setTabOrder(Button1, CheckBoxOnTop);
    QWidget::setTabOrder(CheckBoxOnTop, CheckBoxSauveToujours);
}

void TMainForm::CheckBoxOnTopClick() {
    const bool ticked = CheckBoxOnTop->isChecked();
    WriteOption(ValeurOnTop, ticked);
    kyoOnTop1->SetOnTop(ticked);
}

void TMainForm::CheckBoxSauveToujoursClick() {
    const bool ticked = CheckBoxSauveToujours->isChecked();
    WriteOption(ValeurSauveToujours, ticked);
    Book().SauvegardeAuto = ticked ? Oui : "";
}

void TMainForm::Button1Click() {
    // The dialog's result is not used.
    Form1->ShowModal();
}
