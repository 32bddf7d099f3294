// The default error box, the handler guard, opening addresses and the list box.
#include "platform/core/Exceptions.h"
#include "platform/gui/Application.h"
#include "platform/gui/Forms.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/qt/ListBoxView.h"
#include "platform/gui/qt/QtPeer.h"
#include "platform/gui/qt/QtServices.h"
#include "platform/testing/RecordingServices.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(ErrorBox, AFullStopIsAddedAfterCharactersThatSortAfterIt) {
    // The last character decides: one that sorts after '.' (0x2E) gets a full stop. A space
    // (0x20), an apostrophe (0x27) and ')' (0x29) sort before it and get none, while '/' (0x2F)
    // does. The byte E9 must compare as unsigned, since as a negative char it would sort first.
    // Empty text stays empty.
    const std::pair<std::string, std::string> cases[] = {
        {"Cannot create file /x/dodev.dat", "Cannot create file /x/dodev.dat."},
        {"Failed to set data for 'OnTop'", "Failed to set data for 'OnTop'"},
        {"Stream write error", "Stream write error."},
        {"fin.", "fin."},
        {"Cannot create file ", "Cannot create file "},
        {"caf\xE9", "caf\xE9."},
        {"", ""},
        {"(1)", "(1)"},
        {"a/", "a/."},
    };
    for (const auto& [message, shown] : cases) {
        EXPECT_EQ(ErrorBoxText(message), shown) << message;
    }
}

TEST(ErrorBox, TheGuardShowsWhatAHandlerThrowsAndStopsIt) {
    RecordingServices services;
    TForm window;
    Application().Title = "Dodev_Kyo   par   Zorlaque";
    // The guard reads the title and the main form from the shared application object, so both are
    // set before it runs.
    Application().MainForm = &window;
    bool after = false;
    Guarded([&] {
        throw EFOpenError("/nulle/part");
        after = true;
    });
    // Cleared before the local window is destroyed, so that the application object does not keep a
    // pointer to a dead form.
    Application().MainForm = nullptr;
    EXPECT_FALSE(after);
    ASSERT_EQ(services.boxes.size(), 1u);
    // The final stop comes from the rule tested above: 't' sorts after '.'.
    EXPECT_EQ(services.boxes[0].text, "Cannot open file /nulle/part.");
    EXPECT_EQ(services.boxes[0].caption, "Dodev_Kyo   par   Zorlaque");
    EXPECT_EQ(services.boxes[0].type, MB_OK | MB_ICONERROR);
    EXPECT_EQ(services.boxes[0].owner, ToHwnd(WidgetOf(window)));
}

TEST(Shell, AddressesAreOpenedAsTheWindowsShellWould) {
    const std::pair<std::string, QString> cases[] = {
        {"www.exemple.example/page", "http://www.exemple.example/page"},
        {"WWW.exemple.example", "http://WWW.exemple.example"},
        {"http://exemple.example", "http://exemple.example"},
        {"mailto:moi@exemple.example", "mailto:moi@exemple.example"},
        {"caf\xE9.example", QStringLiteral("café.example")},
        {"", ""},
    };
    for (const auto& [file, address] : cases) {
        EXPECT_EQ(AddressToOpen(file), address) << file;
    }
}

TEST(ListBox, CodeSelectsSilentlyAndBulkChangesResetOnce) {
    TListBox list(nullptr);
    const QAbstractItemModel* model = WidgetOf<ListBoxView>(list)->model();
    int clicks = 0;
    list.OnClick = [&](TComponent*) { ++clicks; };
    int resets = 0;
    // Connected before the bulk change starts, so a reset sent by a single Add would be counted
    // too and the total would exceed one.
    QObject::connect(model, &QAbstractItemModel::modelReset, [&] { ++resets; });

    list.Items().BeginUpdate();
    for (const char* name : {"un", "deux", "trois"}) {
        list.Items().Add(name);
    }
    list.Items().EndUpdate();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(model->rowCount(), 3);

    // Selecting from code must leave OnClick uncalled, and -1 clears the selection.
    list.SetItemIndex(2);
    EXPECT_EQ(list.ItemIndex(), 2);
    list.SetItemIndex(-1);
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(clicks, 0);

    list.Items().Put(1, "DEUX");
    EXPECT_EQ(model->index(1, 0).data().toString(), QStringLiteral("DEUX"));
    // With three items the valid indexes are 0 to 2, so 3 is the first one past the end.
    EXPECT_THROW(list.Items().Get(3), std::out_of_range);
    EXPECT_THROW(list.Items().Delete(-1), std::out_of_range);
}

// A window that a window manager has not mapped yet paints nowhere: the
// start of a large book waits for the screen before painting its first names.
TEST(Form, WaitsUntilTheScreenShowsIt) {
    TForm window;
    // Both calls pass the same limit, so what differs is whether ShowWindow has run.
    EXPECT_FALSE(window.WaitUntilOnScreen(60000)) << "a hidden window is not waited for";
    window.ShowWindow();
    EXPECT_TRUE(window.WaitUntilOnScreen(60000));
}
