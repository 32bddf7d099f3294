// The drive box and the folder list, alone and linked.
#include "platform/gui/FileCtrl.h"
#include "platform/gui/FolderTree.h"
#include "platform/gui/Forms.h"
#include "platform/gui/qt/QtPeer.h"
#include "platform/testing/TempHome.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

class FolderPairTest : public ::testing::Test {
protected:
    // Removes the tree first, since HOME is shared and an earlier test may have added or deleted
    // folders in it.
    void SetUp() override {
        root = TestHome() + "/pair";
        fs::remove_all(root);
        // "B" and "a" tell a sort that ignores case from a byte sort, which would put "B" first;
        // ".cache" is there to be left out. "disque" lies outside "arbre" so that it can serve as
        // a second drive and as the target of a link.
        for (const char* folder : {"arbre/B", "arbre/a", "arbre/c/d", "arbre/.cache", "disque/x"}) {
            fs::create_directories(root + "/" + folder);
        }
        WriteFileBytes(root + "/arbre/fichier.txt", "");
        fs::create_directory_symlink(root + "/disque", root + "/arbre/lien");
    }

    // What the list shows, as the user reads it.
    static QListWidget& Shown(const TDirectoryListBox& list) {
        return *WidgetOf<QListWidget>(list);
    }
    Strings Texts(const TDirectoryListBox& list) const {
        Strings texts;
        for (int row = 0; row < Shown(list).count(); ++row) {
            texts.push_back(Shown(list).item(row)->text().toStdString());
        }
        return texts;
    }
    // In the viewport's coordinates, so the clicks must be sent to the viewport and not to the
    // list widget.
    QPoint Centre(const TDirectoryListBox& list, int row) const {
        return Shown(list).visualItemRect(Shown(list).item(row)).center();
    }
    int Depth(const std::string& folder) const {
        return static_cast<int>(std::count(folder.begin(), folder.end(), '/'));
    }

    std::string root;
};

TEST_F(FolderPairTest, DrivesAreTheMountedFoldersRootFirst) {
    // Made before the mounts are read, because a mount point with no folder behind it is dropped,
    // as "/absent" below shows.
    fs::create_directories(root + "/mon disque");
    // Three lines survive: the two disks and "/". The others fall away for their type (proc,
    // tmpfs, cgroup2), their place (/dev, though its type is ext4), a mount point that is a file
    // or does not exist, a repeat, or a line with too few fields. "\040" is the mount table's
    // octal escape for a space, so "mon\040disque" must come back as "mon disque".
    const std::string mounts = "proc /proc proc rw 0 0\n"
                               "/dev/sdb1 " +
                               root +
                               "/disque ext4 rw 0 0\n"
                               "/dev/sdc1 " +
                               root +
                               "/mon\\040disque vfat rw 0 0\n"
                               "overlay / overlay rw 0 0\n"
                               "tmpfs " +
                               root +
                               "/arbre tmpfs rw 0 0\n"
                               "cgroup2 " +
                               root +
                               "/arbre/c cgroup2 rw 0 0\n"
                               "/dev/sdd1 /dev ext4 rw 0 0\n"
                               "/dev/vda " +
                               root +
                               "/arbre/fichier.txt ext4 rw 0 0\n" // a file bound over a file
                               "/dev/sde1 " +
                               root +
                               "/absent ext4 rw 0 0\n"
                               "/dev/sdb1 " +
                               root +
                               "/disque ext4 rw 0 0\n" // mounted twice
                               "garbage\n";
    EXPECT_EQ(DrivesFromMounts(mounts), (Strings{"/", root + "/disque", root + "/mon disque"}));
    // The root is offered even when no mount is listed.
    EXPECT_EQ(DrivesFromMounts(""), Strings{"/"});

    // The machine's own mounts differ from one to the next, so only general rules are checked:
    // root first, the rest sorted, no system folders. The ASSERT guards front() and begin() + 1
    // against an empty list.
    const Strings real = MountedDrives();
    ASSERT_FALSE(real.empty());
    EXPECT_EQ(real.front(), "/");
    EXPECT_TRUE(std::is_sorted(real.begin() + 1, real.end()));
    for (const std::string& drive : real) {
        EXPECT_FALSE(drive.starts_with("/proc") || drive.starts_with("/sys")) << drive;
    }
}

TEST_F(FolderPairTest, DriveOfIsTheLongestMountAbove) {
    const Strings drives{"/", "/home", "/home/u/usb", "/media"};
    // "/home/u/usb/x" lies under "/", "/home" and "/home/u/usb", and the longest wins. "/homework"
    // begins with the letters of "/home" but is not inside it, so a bare prefix test would give
    // the wrong drive.
    const std::pair<std::string, std::string> cases[] = {
        {"/", "/"},           {"/home", "/home"},
        {"/home/u", "/home"}, {"/home/u/usb/x", "/home/u/usb"},
        {"/homework", "/"},   {"/mediathek", "/"},
    };
    for (const auto& [folder, drive] : cases) {
        EXPECT_EQ(DriveOf(drives, folder), drive) << folder;
    }
}

TEST_F(FolderPairTest, DirectoryIsNormalAndFallsBackToAFolderThatOpens) {
    const std::string arbre = root + "/arbre";
    // In the second case the doubled slash shrinks to one, "." vanishes, "d/.." cancels out and
    // the final slash goes, leaving "arbre/c".
    const std::pair<std::string, std::string> cases[] = {
        {arbre + "/", arbre},
        {arbre + "//c/./d/../", arbre + "/c"},
        {"//", "/"},
        {"/", "/"},
        {arbre + "/parti/loin", arbre},  // missing: nearest ancestor
        {arbre + "/fichier.txt", arbre}, // a file is no folder
        {"", TestHome()},                // nothing: home
        {"pair/arbre", root + "/arbre"}, // relative to the current folder
    };
    const fs::path before = fs::current_path();
    // The relative case resolves against the current folder, which belongs to the whole process
    // and is therefore put back after the loop.
    fs::current_path(TestHome());
    TDirectoryListBox list(nullptr);
    for (const auto& [given, expected] : cases) {
        list.SetDirectory(given);
        EXPECT_EQ(list.Directory(), expected) << given;
    }
    fs::current_path(before);
    EXPECT_EQ(NormalizeFolder("/.."), "/");
    // Empty stays empty here; the fall back to home seen above belongs to SetDirectory.
    EXPECT_EQ(NormalizeFolder(""), "");
}

TEST_F(FolderPairTest, ListShowsThePathThenTheSortedSubFolders) {
    TDirectoryListBox list(nullptr);
    list.SetDirectory(root + "/arbre");

    Strings expected{"/"};
    for (const auto& part : fs::path(root + "/arbre").relative_path()) {
        expected.push_back(part.string());
    }
    // Taken before the sub-folders are added, while the last row is still the opened folder. For a
    // path of four parts the rows run from "/" at 0 to the opened folder at 4, and its sub-folders
    // start at 5.
    const int opened = static_cast<int>(expected.size()) - 1;
    // Sorted with letter case aside; hidden folders and files are left out;
    // a link to a folder is a folder.
    for (const char* sub : {"a", "B", "c", "lien"}) {
        expected.emplace_back(sub);
    }
    EXPECT_EQ(Texts(list), expected);
    EXPECT_EQ(Shown(list).currentRow(), opened);
    EXPECT_EQ(list.EntryPath(0), "/");
    EXPECT_EQ(list.EntryPath(opened), root + "/arbre");
    // The fourth sub-folder is the link, and its path keeps the link's name instead of turning
    // into "disque".
    EXPECT_EQ(list.EntryPath(opened + 4), root + "/arbre/lien");

    // Each level is drawn one step further right than the one above.
    Shown(list).resize(300, 600);
    Shown(list).show();
    const QImage picture = Shown(list).viewport()->grab().toImage();
    // Finds the leftmost pixel of a row that differs from its background, or -1 for a blank row.
    // The background is sampled near the right edge of the same row, where no text is expected.
    auto firstInk = [&](int row) {
        const QRect r = Shown(list).visualItemRect(Shown(list).item(row));
        const QColor background = picture.pixelColor(picture.width() - 2, r.center().y());
        for (int x = 0; x < picture.width(); ++x) {
            for (int y = r.top(); y <= r.bottom(); ++y) {
                if (picture.pixelColor(x, y) != background) {
                    return x;
                }
            }
        }
        return -1;
    };
    // Stops before the opened folder, whose row is the current one and so may be painted
    // differently.
    for (int row = 1; row < opened; ++row) {
        EXPECT_EQ(firstInk(row) - firstInk(row - 1), 8) << "row " << row;
    }
    EXPECT_EQ(Shown(list).visualItemRect(Shown(list).item(0)).height(), 16);

    list.SetDirectory("/");
    EXPECT_EQ(Shown(list).currentRow(), 0);
    ASSERT_GT(Shown(list).count(), 1);
    // Under the root the path has one slash, not the two that joining "/" and "/name" would give.
    EXPECT_EQ(list.EntryPath(1),
              std::string("/").append(Shown(list).item(1)->text().toStdString()));
}

TEST_F(FolderPairTest, OnlyADoubleClickOrEnterOpens) {
    TDirectoryListBox list(nullptr);
    Shown(list).resize(300, 600);
    Shown(list).show();
    QApplication::setActiveWindow(&Shown(list));
    const std::string arbre = root + "/arbre";
    list.SetDirectory(arbre);
    // The sub-folders follow this row as a, B, c, lien, so "c" is at opened + 3.
    const int opened = Shown(list).currentRow();

    // A click highlights "c"; the list stays where it was.
    QTest::mouseClick(Shown(list).viewport(), Qt::LeftButton, {}, Centre(list, opened + 3));
    EXPECT_EQ(list.Directory(), arbre);
    EXPECT_EQ(Shown(list).currentRow(), opened + 3);

    QTest::mouseDClick(Shown(list).viewport(), Qt::LeftButton, {}, Centre(list, opened + 3));
    EXPECT_EQ(list.Directory(), arbre + "/c");

    // Arrow up to the parent's entry, then Enter: back up.
    QTest::keyClick(&Shown(list), Qt::Key_Up);
    // With "c" open its former neighbours are no longer listed and its row comes right after
    // "arbre", so one step up reaches the parent. Moving the highlight opens nothing by itself.
    EXPECT_EQ(list.Directory(), arbre + "/c");
    QTest::keyClick(&Shown(list), Qt::Key_Return);
    EXPECT_EQ(list.Directory(), arbre);

    // The root entry opens the root.
    QTest::mouseDClick(Shown(list).viewport(), Qt::LeftButton, {}, Centre(list, 0));
    EXPECT_EQ(list.Directory(), "/");
}

TEST_F(FolderPairTest, AFolderGoneWhileHiddenGivesWayWhenShownAgain) {
    TDirectoryListBox list(nullptr);
    list.SetDirectory(root + "/arbre/c/d");
    Shown(list).show();
    Shown(list).hide();
    // Takes "d", the folder the list is on, and its parent too, so the nearest one left is two
    // levels up.
    fs::remove_all(root + "/arbre/c");
    Shown(list).show();
    EXPECT_EQ(list.Directory(), root + "/arbre");
    // "d" had no sub-folders to show; finding "lien" last proves the rows were read again and not
    // just the path changed.
    EXPECT_EQ(Shown(list).item(Shown(list).count() - 1)->text(), QStringLiteral("lien"));
}

TEST_F(FolderPairTest, TheDriveBoxFollowsTheListAndLeadsIt) {
    TForm window;
    window.SetClientSize(200, 320);
    // On the heap because the test deletes the list itself, before the window and the box end.
    auto* drives = new TDriveComboBox(&window);
    auto* list = new TDirectoryListBox(&window);
    drives->SetBounds(0, 0, 200, 20);
    list->SetBounds(0, 20, 200, 300);
    // A fixed pair instead of the machine's mounts; a plain folder does for the second drive.
    drives->SetDrives({"/", root + "/disque"});
    list->SetDirectory(root + "/arbre/B");
    drives->SetDirList(list);
    EXPECT_EQ(drives->DirList(), list);
    EXPECT_EQ(drives->Drive(), "/");
    window.ShowWindow();
    QApplication::setActiveWindow(WidgetOf(window));
    drives->SetFocus();

    // Choosing the other drive opens its top folder.
    QTest::keyClick(WidgetOf(*drives), Qt::Key_Down);
    // Nothing has been opened on this drive yet, so its top folder is used.
    EXPECT_EQ(list->Directory(), root + "/disque");
    list->SetDirectory(root + "/disque/x");
    EXPECT_EQ(drives->Drive(), root + "/disque");

    // Back on "/": the folder last opened there; then the other drive's.
    QTest::keyClick(WidgetOf(*drives), Qt::Key_Up);
    // Each drive remembers its own folder: "/" was left at "arbre/B", and the other at "disque/x"
    // by the direct SetDirectory call.
    EXPECT_EQ(list->Directory(), root + "/arbre/B");
    QTest::keyClick(WidgetOf(*drives), Qt::Key_Down);
    EXPECT_EQ(list->Directory(), root + "/disque/x");

    // Opening a folder through a link lands on the drive the path names.
    list->SetDirectory(root + "/arbre/lien");
    // The link leads into "disque", yet the path as written has only "/" above it among the
    // drives.
    EXPECT_EQ(drives->Drive(), "/");

    // Either may go first without leaving the other a dangling link.
    delete list;
    EXPECT_EQ(drives->DirList(), nullptr);
    QTest::keyClick(WidgetOf(*drives), Qt::Key_Down);
    // With no list to lead, the box still changes its own drive.
    EXPECT_EQ(drives->Drive(), root + "/disque");
}

TEST_F(FolderPairTest, AListLeftByItsDriveBoxNoLongerLeadsIt) {
    TDirectoryListBox first(nullptr);
    TDirectoryListBox second(nullptr);
    first.SetDirectory(root + "/arbre");
    second.SetDirectory(root + "/arbre");
    // Held by pointer so that it can be destroyed while both lists are still alive.
    auto drives = std::make_unique<TDriveComboBox>(nullptr);
    drives->SetDrives({"/", root + "/disque"});
    drives->SetDirList(&first);
    // Replaces the link to the first list, which must also forget the box.
    drives->SetDirList(&second);

    first.SetDirectory(root + "/disque");
    // The box stays with the second list, which is still in "arbre".
    EXPECT_EQ(drives->Drive(), "/");
    second.SetDirectory(root + "/disque");
    EXPECT_EQ(drives->Drive(), root + "/disque");

    // The box goes first: the list keeps working on its own.
    drives.reset();
    // A list that had kept its link would call into the deleted box here.
    second.SetDirectory(root + "/arbre");
    EXPECT_EQ(second.Directory(), root + "/arbre");
}

} // namespace
