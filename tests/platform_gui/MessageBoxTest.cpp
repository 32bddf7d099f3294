// The real message boxes: their answers, their default button, how their
// text reads, and Qt's own texts in the user's language.
#include "platform/gui/qt/QtServices.h"
#include "platform/gui/qt/QtTranslations.h"
#include "platform/gui/qt/ShownText.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Shows a box through the real services and runs `act` on it once it is up.
// A box still open after five seconds is closed, so a fault cannot hang.
int RunBox(const std::string& text, UINT type, const std::function<void(QMessageBox&)>& act) {
    QTimer poll;
    int waited = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            poll.stop();
            act(*box);
        } else if (++waited > 500) {
            poll.stop();
            ADD_FAILURE() << "no box showed";
        }
    });
    poll.start(10);
    QTimer fallback;
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "the box stayed open";
            box->close();
        }
    });
    fallback.start(5000);
    QtServices services;
    return services.ShowBox(nullptr, text, "Sauvegarde", type);
}

TEST(MessageBox, AYesNoQuestionPutAwayAnswersNeitherYesNorNo) {
    const UINT question = MB_ICONQUESTION | MB_YESNO;
    EXPECT_EQ(
        RunBox("?", question, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }),
        IDCANCEL);
    EXPECT_EQ(RunBox("?", question, [](QMessageBox& box) { box.close(); }), IDCANCEL);
    EXPECT_EQ(
        RunBox("?", question, [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }),
        IDYES);
    EXPECT_EQ(RunBox("?", question, [](QMessageBox& box) { box.button(QMessageBox::No)->click(); }),
              IDNO);
    // Enter takes the default button: Yes, or No when asked for.
    EXPECT_EQ(
        RunBox("?", question, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }),
        IDYES);
    EXPECT_EQ(RunBox("?", question | MB_DEFBUTTON2,
                     [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }),
              IDNO);
    // Only Yes and No show.
    RunBox("?", question, [](QMessageBox& box) {
        int shown = 0;
        for (QAbstractButton* button : box.buttons()) {
            shown += button->isVisibleTo(&box) ? 1 : 0;
        }
        EXPECT_EQ(shown, 2);
        box.close();
    });
    EXPECT_EQ(RunBox("!", MB_OK | MB_ICONERROR,
                     [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }),
              IDOK);
}

// A file name in a message reads as the path field shows it; the program's
// own texts are Windows-1252.
TEST(MessageBox, FileNamesReadAsTheyAreNamed) {
    const std::pair<std::string, QString> cases[] = {
        {"Cannot create file /home/moi/Donn\xC3\xA9"
         "es/dodev.dat",
         QStringLiteral("Cannot create file /home/moi/Données/dodev.dat")},
        {"Votre lien \xE0 \xE9t\xE9 ajout\xE9 avec succes.",
         QStringLiteral("Votre lien à été ajouté avec succes.")},
        {"Cannot open file /tmp/caf\xE9", QStringLiteral("Cannot open file /tmp/café")},
        // The program's French around a path in UTF-8: each reads as itself.
        {"Le fichier /home/moi/Mes liens \xC3\xA9t\xC3\xA9/dodev.dat a \xE9t\xE9 modifi\xE9 "
         "par un autre programme.",
         QStringLiteral("Le fichier /home/moi/Mes liens été/dodev.dat a été modifié par un autre "
                        "programme.")},
    };
    for (const auto& [bytes, shown] : cases) {
        EXPECT_EQ(ShownText(bytes), shown);
        RunBox(bytes, MB_OK | MB_ICONERROR, [&shown = shown](QMessageBox& box) {
            EXPECT_EQ(box.text(), shown);
            box.close();
        });
    }
}

TEST(MessageBox, QtsOwnTextsFollowTheUsersLanguage) {
    ASSERT_TRUE(InstallQtTranslations(*qApp, QLocale(QLocale::French, QLocale::France)))
        << "Debian's qt6-translations-l10n is missing";
    RunBox("?", MB_ICONQUESTION | MB_YESNO, [](QMessageBox& box) {
        EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')),
                  QStringLiteral("Oui"));
        EXPECT_EQ(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')),
                  QStringLiteral("Non"));
        box.close();
    });
}

} // namespace
