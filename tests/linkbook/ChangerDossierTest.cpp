// The folder dialog's "Ok" on the book's side: the usual copy and reload,
// and the way out when the folder in use is gone or can no longer be
// written: the book itself, unsaved links included, goes to the new folder.
#include "BookFixture.h"
#include "linkbook/LinkBook.h"
#include "linkbook/RunTimeValues.h"
#include "platform/core/Files.h"
#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class ChangerDossierTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        current = folder + "/actuel/dodev.dat";
        next = folder + "/nouveau/dodev.dat";
        fs::create_directories(folder + "/nouveau");
        WriteFileBytes(current, "n1\r\nu1\r\nd1\r\n");
        book.FichierDodev = current;
        book.ChargerFichierDemarrage();
        // A link added, not yet saved.
        book.AjouterLien("n2", "http://u2", "d2");
    }

    void Change(bool garderLivre) {
        book.ChangerDossier(
            current, next, [this] { stored = next; }, garderLivre);
    }

    const std::vector<Link> lastSaved = {{"n1", "u1", "d1"}};
    const std::vector<Link> withTheChange = {{"n1", "u1", "d1"}, {"n2", "http://u2", "d2"}};
    std::string current, next, stored;
};

TEST_F(ChangerDossierTest, TheFolderInUseGoneTheBookGoesToTheNewOne) {
    fs::remove_all(folder + "/actuel");
    Change(true);
    EXPECT_EQ(ReadFileBytes(next), "n1\r\nu1\r\nd1\r\nn2\r\nhttp://u2\r\nd2\r\n");
    EXPECT_EQ(Book(), withTheChange);
    EXPECT_EQ(stored, next);
    EXPECT_EQ(book.FichierDodev, next);
    EXPECT_EQ(book.ListeModifiee, "");
    EXPECT_EQ(services.log, std::vector<std::string>{});

    // It is the file in use now: the next save writes it, asking nothing.
    book.AjouterLien("n3", "http://u3", "d3");
    book.SauverListes();
    EXPECT_EQ(ReadFileBytes(next + ".bak"), "n1\r\nu1\r\nd1\r\nn2\r\nhttp://u2\r\nd2\r\n");
}

TEST_F(ChangerDossierTest, UnsavedChangesGoAlongWhenAsked) {
    // The folder in use can no longer be written: the save failed, the
    // changes are only in the book.
    Change(true);
    EXPECT_EQ(ReadFileBytes(next), "n1\r\nu1\r\nd1\r\nn2\r\nhttp://u2\r\nd2\r\n");
    EXPECT_EQ(ReadFileBytes(current), "n1\r\nu1\r\nd1\r\n");
    EXPECT_EQ(Book(), withTheChange);
    EXPECT_EQ(book.FichierDodev, next);
}

TEST_F(ChangerDossierTest, AFileInTheNewFolderIsUsedAndTheUsualCopyStays) {
    // Without being asked: the file in use as last written is copied, and
    // the book becomes it.
    Change(false);
    EXPECT_EQ(ReadFileBytes(next), "n1\r\nu1\r\nd1\r\n");
    EXPECT_EQ(Book(), lastSaved);
    EXPECT_EQ(book.FichierDodev, next);

    // A book already in the new folder is never written over: it becomes the
    // book, also when the folder in use is gone.
    book.FichierDodev = current;
    book.AjouterLien("n2", "http://u2", "d2");
    WriteFileBytes(next, "a\r\nb\r\nc\r\n");
    fs::remove_all(folder + "/actuel");
    Change(true);
    EXPECT_EQ(ReadFileBytes(next), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(Book(), (std::vector<Link>{{"a", "b", "c"}}));
}

} // namespace
