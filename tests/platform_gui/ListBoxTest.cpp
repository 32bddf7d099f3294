// The list box over many rows: where rows stand as it scrolls, the keys and
// the wheel, removals and appends; its items kept in step with their index.
#include "platform/gui/TListBox.h"

#include <QAccessible>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

class ManyRows : public ::testing::Test {
protected:
    void SetUp() override {
        list.setGeometry(0, 0, 200, 15 * 10 + 2 * list.frameWidth());
        list.SetItemHeight(15);
        list.Items().BeginUpdate();
        for (int i = 0; i < 100000; ++i) {
            list.Items().Add("nom " + std::to_string(i));
        }
        list.Items().EndUpdate();
        list.show();
        list.setFocus();
        list.OnClick = [this] { ++clicks; };
    }
    int Row(const QPoint& at) const { return list.indexAt(at).row(); }
    // The selected row is wholly in view.
    bool SelectedInView() const {
        const QRect r = list.visualRect(list.model()->index(list.ItemIndex(), 0));
        return list.viewport()->rect().contains(r);
    }

    TListBox list{nullptr};
    int clicks = 0;
};

TEST_F(ManyRows, RowsStandWhereTheirIndexPutsThem) {
    EXPECT_EQ(list.viewport()->height(), 150);
    EXPECT_EQ(list.visualRect(list.model()->index(3, 0)),
              QRect(0, 45, list.viewport()->width(), 15));
    EXPECT_EQ(Row({5, 0}), 0);
    EXPECT_EQ(Row({5, 149}), 9);
    EXPECT_FALSE(list.indexAt({5, -1}).isValid());
    EXPECT_EQ(list.verticalScrollBar()->maximum(), 100000 - 10);

    list.SetItemIndex(50000);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(SelectedInView());
    EXPECT_EQ(list.TopIndex(), 50000 - 9) << "scrolled just far enough";
    EXPECT_EQ(Row(list.visualRect(list.model()->index(50000, 0)).center()), 50000);

    list.SetItemIndex(10);
    EXPECT_EQ(list.TopIndex(), 10);
    list.SetItemIndex(99999);
    EXPECT_EQ(list.TopIndex(), 100000 - 10);
    EXPECT_FALSE(list.indexAt({list.viewport()->width(), 5}).isValid());
}

TEST_F(ManyRows, KeysAndTheWheelMoveByRowsAndPages) {
    const std::pair<Qt::Key, int> keys[] = {
        {Qt::Key_Down, 0},    {Qt::Key_Down, 1},    {Qt::Key_PageDown, 10}, {Qt::Key_PageDown, 19},
        {Qt::Key_PageUp, 10}, {Qt::Key_End, 99999}, {Qt::Key_Up, 99998},    {Qt::Key_Home, 0}};
    int expectedClicks = 0;
    for (const auto& [key, row] : keys) {
        QTest::keyClick(&list, key);
        EXPECT_EQ(list.ItemIndex(), row) << key;
        EXPECT_TRUE(SelectedInView()) << key;
        EXPECT_EQ(clicks, ++expectedClicks) << key;
    }

    QWheelEvent wheel(QPointF(5, 5), list.viewport()->mapToGlobal(QPointF(5, 5)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list.viewport(), &wheel);
    EXPECT_EQ(list.TopIndex(), QApplication::wheelScrollLines());
    EXPECT_EQ(list.ItemIndex(), 0) << "the wheel scrolls, it does not select";

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(5, 20));
    EXPECT_EQ(list.ItemIndex(), list.TopIndex() + 1);
}

TEST_F(ManyRows, RemovalsAndAppendsKeepThePlaceInView) {
    list.SetItemIndex(500);
    const int top = list.TopIndex();
    list.Items().Delete(500);
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_FALSE(list.currentIndex().isValid());
    EXPECT_EQ(list.TopIndex(), top);
    EXPECT_EQ(list.Items().Get(500), "nom 501");
    EXPECT_EQ(list.verticalScrollBar()->maximum(), 99999 - 10);

    list.Items().Add("dernier");
    EXPECT_EQ(list.ItemIndex(), -1) << "an appended name is not selected";
    EXPECT_EQ(list.TopIndex(), top);
    EXPECT_EQ(list.verticalScrollBar()->maximum(), 100000 - 10);
    list.SetItemIndex(99999);
    EXPECT_EQ(list.model()->index(99999, 0).data().toString(), QStringLiteral("dernier"));

    // Removing rows above the view keeps the same names in view.
    list.SetItemIndex(50000);
    list.SetItemIndex(-1);
    const int before = Row({5, 5});
    list.Items().Delete(10);
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(Row({5, 5}), before);
    EXPECT_EQ(clicks, 0);
}

// The items' index answers as the plain scan does through every kind of
// change a list box's items go through.
TEST(ListBoxItems, TheSearchIndexFollowsEveryChange) {
    TListBox list(nullptr);
    TStrings& items = list.Items();
    std::mt19937 random(11);
    const char letters[] = {'a', 'b', 'A', '\xE6', '\xC6', 'e', '\xAD', ' '};
    auto name = [&] {
        std::string text(1 + random() % 4, ' ');
        for (char& c : text) {
            c = letters[random() % sizeof letters];
        }
        return text;
    };
    auto check = [&](const char* after) {
        for (int i = 0; i < 40; ++i) {
            const std::string text = name();
            ASSERT_EQ(list.Items().Count(), items.Count());
            ASSERT_EQ(dynamic_cast<const SearchableItems&>(items).FirstBeginningWith(text),
                      ScanFirstBeginningWith(text, items, items.Count()))
                << after << ": " << ::testing::PrintToString(text);
        }
    };
    items.BeginUpdate();
    for (int i = 0; i < 6000; ++i) {
        items.Add(name());
    }
    items.EndUpdate();
    check("a bulk fill");
    for (int step = 0; step < 400; ++step) {
        const int at = static_cast<int>(random() % items.Count());
        switch (step % 4) {
        case 0:
            items.Add(name());
            check("an append");
            break;
        case 1:
            items.Delete(at);
            check("a removal");
            break;
        case 2:
            items.Put(at, name());
            check("a replacement");
            break;
        default: {
            TStringList source;
            source.Add(name());
            items.AddLineOf(source, 0);
            check("a shared line");
            break;
        }
        }
    }
    items.Clear();
    items.Add("\xE6z");
    EXPECT_EQ(dynamic_cast<const SearchableItems&>(items).FirstBeginningWith("\xC6"), 0);
}

// Screen readers see a list of names, as for any list view: each name is a
// child, the selected one marked, and a removal moves the names up.
TEST_F(ManyRows, ScreenReadersSeeTheNames) {
    list.SetItemIndex(42);
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->role(), QAccessible::List);
    EXPECT_EQ(access->childCount(), 100000);
    QAccessibleInterface* name = access->child(42);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->role(), QAccessible::ListItem);
    EXPECT_EQ(name->text(QAccessible::Name), QStringLiteral("nom 42"));
    EXPECT_TRUE(name->state().selected);
    EXPECT_EQ(access->indexOfChild(name), 42);
    EXPECT_EQ(name->parent(), access);

    list.Items().Delete(42);
    EXPECT_EQ(access->childCount(), 99999);
    EXPECT_EQ(access->child(42)->text(QAccessible::Name), QStringLiteral("nom 43"));
    EXPECT_EQ(access->child(99999), nullptr);
}

// After a bulk fill the index is built once the list has painted, ready for
// the first keystroke; a short list is only ever scanned.
TEST_F(ManyRows, TheIndexIsReadyAfterTheFill) {
    const auto& items = dynamic_cast<const ListBoxItems&>(list.Items());
    QApplication::processEvents();
    EXPECT_GT(items.IndexBytes(), 0u);

    TListBox small(nullptr);
    small.Items().BeginUpdate();
    small.Items().Add("un");
    small.Items().EndUpdate();
    QApplication::processEvents();
    EXPECT_EQ(dynamic_cast<const SearchableItems&>(small.Items()).FirstBeginningWith("U"), 0);
    EXPECT_EQ(dynamic_cast<const ListBoxItems&>(small.Items()).IndexBytes(), 0u);
}

TEST(ListBoxItems, LinesOfAStagingListAreSharedNotCopied) {
    TStringList staging;
    staging.Add("Alpha");
    staging.Add("http://alpha.example");
    TListBox list(nullptr);
    list.Items().AddLineOf(staging, 0);
    EXPECT_EQ(list.Items().Get(0), "Alpha");
    EXPECT_EQ(list.Items().Get(0).data(), staging.Get(0).data());
    staging.Clear();
    EXPECT_EQ(list.Items().Get(0), "Alpha") << "the list keeps the bytes alive";
}

} // namespace
