// Browser bookmarks through the window: the "Sauver" menu's import and
// export, a bookmark file dropped on the window, a link dragged from a
// browser.
#include "MainFormFixture.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

namespace {

// Drives bookmark import, export and drag-and-drop through the real window, against a one-link
// book and a three-link bookmark file written before each test. Menu tests queue a file choice in
// the recording services, click the item, then read the lists and the message boxes. Drop tests
// send Qt drag events straight to the window. Queued choices and answers must be in place before
// the action, because the handlers run and finish inside it.
class FavorisTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        // This URL comes again in the bookmark file under the name "Un encore", so a first import
        // finds two new links and one already present.
        WriteFileBytes(DataFile(), Crlf({"Un", "https://un.example/", "premier"}));
        // The file is UTF-8, with è as the two bytes C3 A8, and two of its links sit inside a
        // folder, so an import has to convert text and go into folders.
        WriteFileBytes(Favoris(), "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                                  "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                                  "charset=UTF-8\">\n<TITLE>Bookmarks</TITLE>\n<DL><p>\n"
                                  "<DT><A HREF=\"https://deux.example/\">Deux</A>\n"
                                  "<DD>Le deuxi\xC3\xA8me\n"
                                  "<DT><H3>Dossier</H3>\n<DL><p>\n"
                                  "<DT><A HREF=\"https://un.example/\">Un encore</A>\n"
                                  "<DT><A HREF=\"https://trois.example/\">Trois &amp; fin</A>\n"
                                  "</DL><p>\n</DL><p>\n");
        // Start comes last because the window reads the book from disk as it starts; a file
        // written later would not be in its lists.
        Start();
    }
    std::string Favoris() const { return TestHome() + "/favoris.html"; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int i = 0; i < Count(); ++i) {
            names.push_back(Name(i));
        }
        return names;
    }
    // Drags `data` over the window and drops it; true when the window took it.
    bool Drop(QMimeData* data) {
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Window(), &enter);
        // A refused enter ends the drag without a drop, as in Qt, where a widget gets a drop only
        // after accepting the drag. The events only point to `data`, which stays the caller's to
        // free.
        if (!enter.isAccepted()) {
            return false;
        }
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Window(), &drop);
        return drop.isAccepted();
    }
};

TEST_F(FavorisTest, TheMenuOffersImportAndExportAfterSaving) {
    const QList<QAction*> items = Window()->findChild<QMenu*>("Outils1")->actions();
    // The separator counts as an action, hence four. The assertion stops the test before items[3]
    // could be read past the end.
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->objectName(), QStringLiteral("Sauvermesliensactuel1"));
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->text(), QStringLiteral("Importer des favoris…"));
    EXPECT_EQ(items[3]->text(), QStringLiteral("Exporter les liens…"));
}

// The new names come at the end; a URL already in the book is counted, not
// added; one box says how many; the book counts as changed.
TEST_F(FavorisTest, ImportAddsAtTheEndAndSaysHowMany) {
    services.fileChoices.push_back(Favoris());
    Choose("ImporterDesFavoris1");
    // "Un encore" is left out because its URL matches that of "Un", whatever its name; "Trois"
    // comes out of its folder to the end of the flat list, with &amp; read as &.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Un", "Deux", "Trois & fin"}));
    // The book holds one byte a letter: C3 A8 in the file has become E8.
    EXPECT_EQ(std::string(Descriptions().Get(1)), "Le deuxi\xE8me");
    EXPECT_EQ(form->Book().ListeModifiee, "oui");
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].caption, "Importer des favoris");
    EXPECT_EQ(services.boxes[0].text,
              "2 lien(s) ajout\xE9(s) \xE0 la fin de la liste, 1 d\xE9j\xE0 pr\xE9sent(s).");
    EXPECT_NE(std::find(services.log.begin(), services.log.end(),
                        "ChooseFile Importer des favoris Favoris HTML (*.html *.htm)"),
              services.log.end());

    // Emptying the recorded boxes makes boxes[0] below the second import's. All three URLs are in
    // the book by now, so the count is 0 added and 3 present.
    services.Clear();
    services.fileChoices.push_back(Favoris());
    Choose("ImporterDesFavoris1");
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(services.boxes[0].text,
              "0 lien(s) ajout\xE9(s) \xE0 la fin de la liste, 3 d\xE9j\xE0 pr\xE9sent(s).");

    // Cancelling the file dialog does nothing.
    services.Clear();
    // No file choice is queued here, which the recording services answer as a cancelled dialog.
    Choose("ImporterDesFavoris1");
    EXPECT_TRUE(services.boxes.empty());
}

TEST_F(FavorisTest, AFileThatIsNotABookmarkFileChangesNothing) {
    WriteFileBytes(TestHome() + "/notes.html", "<html><body><p>Bonjour</p></body></html>");
    services.fileChoices.push_back(TestHome() + "/notes.html");
    Choose("ImporterDesFavoris1");
    EXPECT_EQ(Names(), std::vector<std::string>{"Un"});
    EXPECT_EQ(form->Book().ListeModifiee, "");
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].type, MB_OK | MB_ICONERROR);
    EXPECT_NE(services.boxes[0].text.find("n'est pas un fichier de favoris"), std::string::npos);
}

TEST_F(FavorisTest, WhatIsExportedImportsBackIdentically) {
    services.fileChoices.push_back(Favoris());
    Choose("ImporterDesFavoris1");
    const std::string exported = TestHome() + "/export.html";
    services.fileChoices.push_back(exported);
    Choose("ExporterLesLiens1");
    const std::string bytes = ReadFileBytes(exported);
    // rfind from position 0 can match only at the very start, so this checks how the file begins.
    EXPECT_EQ(bytes.rfind("<!DOCTYPE NETSCAPE-Bookmark-file-1>", 0), 0u) << bytes;
    EXPECT_NE(services.boxes.back().text.find("3 lien(s) export\xE9(s)"), std::string::npos);

    // Into an empty book: the same three links.
    WriteFileBytes(DataFile(), "");
    // The book must be emptied before this call, which reads it again. Restart also clears the
    // services, so the next file choice is queued after it.
    Restart();
    services.fileChoices.push_back(exported);
    Choose("ImporterDesFavoris1");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Un", "Deux", "Trois & fin"}));
    EXPECT_EQ(Urls().Lines(),
              (std::vector<std::string>{"https://un.example/", "https://deux.example/",
                                        "https://trois.example/"}));
    // "Trois" has no description, and an empty string holds its place so that the three lists keep
    // the same length.
    EXPECT_EQ(Descriptions().Lines(), (std::vector<std::string>{"premier", "Le deuxi\xE8me", ""}));
}

TEST_F(FavorisTest, ADroppedBookmarkFileIsImportedAfterAsking) {
    // IDNO goes first because it leaves the book at one link; after IDYES the count would already
    // be 3.
    for (const int answer : {IDNO, IDYES}) {
        services.Clear();
        services.answers = {answer};
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(QString::fromStdString(Favoris()))});
        // The window takes the drop whichever answer is given; the answer decides only whether the
        // links are added.
        EXPECT_TRUE(Drop(data));
        delete data;
        // An accepted import can report in a box of its own, so only the first box, the question,
        // is looked at.
        ASSERT_GE(services.boxes.size(), 1u);
        EXPECT_EQ(services.boxes[0].type, MB_YESNO | MB_ICONQUESTION);
        EXPECT_NE(services.boxes[0].text.find(Favoris()), std::string::npos);
        EXPECT_EQ(Count(), answer == IDYES ? 3 : 1);
    }
}

// A link dragged from a browser waits on the Add page, with its title as the
// name when the drag carries one; nothing is added until "Ajouter".
TEST_F(FavorisTest, ADraggedLinkFillsTheAddPage) {
    QMimeData fromFirefox;
    const QString pair = QStringLiteral("https://exemple.example/caf%C3%A9\nUn café");
    // This format is UTF-16 text, the URL and the title on separate lines. size() counts 16-bit
    // units, so it is doubled to give bytes.
    fromFirefox.setData(QStringLiteral("text/x-moz-url"),
                        QByteArray(reinterpret_cast<const char*>(pair.utf16()), pair.size() * 2));
    fromFirefox.setUrls({QUrl(QStringLiteral("https://exemple.example/caf%C3%A9"))});
    ASSERT_TRUE(Drop(&fromFirefox));
    EXPECT_EQ(Pages().ActivePageIndex(), 1);
    // The %C3%A9 stays escaped in the URL field, while the title keeps its plain é.
    EXPECT_EQ(W<QLineEdit>("EditAjouterUrl")->text(),
              QStringLiteral("https://exemple.example/caf%C3%A9"));
    EXPECT_EQ(W<QLineEdit>("EditAjouterNom")->text(), QStringLiteral("Un café"));
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(form->Book().ListeModifiee, "");

    W<QLineEdit>("EditAjouterNom")->setText(QStringLiteral("Gardé"));
    QMimeData addressOnly;
    addressOnly.setUrls({QUrl(QStringLiteral("https://autre.example/"))});
    ASSERT_TRUE(Drop(&addressOnly));
    EXPECT_EQ(W<QLineEdit>("EditAjouterUrl")->text(), QStringLiteral("https://autre.example/"));
    // This drag carries no title, so the URL is replaced and the name already typed stays.
    EXPECT_EQ(W<QLineEdit>("EditAjouterNom")->text(), QStringLiteral("Gardé"));

    // Nothing enters while the modify panel holds the pages, nor what is
    // neither a link nor a bookmark file.
    ListNom().SetItemIndex(0);
    Choose("ModifierLeLien1");
    // The same data was accepted just above, so the refusal comes from the window's state and not
    // from the link.
    EXPECT_FALSE(Drop(&addressOnly));
    C<TButton>("Button3").Click();
    QMimeData text;
    // setText stores plain text only, with no URL list for the window to read.
    text.setText(QStringLiteral("bonjour"));
    EXPECT_FALSE(Drop(&text));
}

} // namespace
