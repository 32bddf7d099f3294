// The list box over many rows: where rows stand as it scrolls, the keys and
// the wheel, removals and appends, what screen readers see.
#include "platform/gui/ListBox.h"
#include "platform/gui/StdCtrls.h"
#include "platform/gui/qt/LabelWidget.h"
#include "platform/gui/qt/ListBoxView.h"
#include "platform/gui/qt/QtPeer.h"

#include <QAccessible>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class ManyRows : public ::testing::Test {
protected:
    void SetUp() override {
        list.SetBounds(0, 0, 200, 15 * 10 + 2 * view->frameWidth());
        list.SetItemHeight(15);
        list.Items().BeginUpdate();
        for (int i = 0; i < 100000; ++i) {
            list.Items().Add("nom " + std::to_string(i));
        }
        list.Items().EndUpdate();
        list.Show();
        list.SetFocus();
        list.OnClick = [this](TComponent*) { ++clicks; };
    }
    int Row(const QPoint& at) const { return view->indexAt(at).row(); }
    QModelIndex Index(int row) const { return view->model()->index(row, 0); }
    // The selected row is wholly in view.
    bool SelectedInView() const {
        const QRect r = view->visualRect(Index(list.ItemIndex()));
        return view->viewport()->rect().contains(r);
    }

    TListBox list{nullptr};
    ListBoxView* view = WidgetOf<ListBoxView>(list);
    int clicks = 0;
};

TEST_F(ManyRows, RowsStandWhereTheirIndexPutsThem) {
    EXPECT_EQ(view->viewport()->height(), 150);
    EXPECT_EQ(view->visualRect(Index(3)), QRect(0, 45, view->viewport()->width(), 15));
    EXPECT_EQ(Row({5, 0}), 0);
    EXPECT_EQ(Row({5, 149}), 9);
    EXPECT_FALSE(view->indexAt({5, -1}).isValid());
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 100000 - 10);

    list.SetItemIndex(50000);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(SelectedInView());
    EXPECT_EQ(list.TopIndex(), 50000 - 9) << "scrolled just far enough";
    EXPECT_EQ(Row(view->visualRect(Index(50000)).center()), 50000);

    list.SetItemIndex(10);
    EXPECT_EQ(list.TopIndex(), 10);
    list.SetItemIndex(99999);
    EXPECT_EQ(list.TopIndex(), 100000 - 10);
    EXPECT_FALSE(view->indexAt({view->viewport()->width(), 5}).isValid());
}

TEST_F(ManyRows, KeysAndTheWheelMoveByRowsAndPages) {
    const std::pair<Qt::Key, int> keys[] = {
        {Qt::Key_Down, 0},    {Qt::Key_Down, 1},    {Qt::Key_PageDown, 10}, {Qt::Key_PageDown, 19},
        {Qt::Key_PageUp, 10}, {Qt::Key_End, 99999}, {Qt::Key_Up, 99998},    {Qt::Key_Home, 0}};
    int expectedClicks = 0;
    for (const auto& [key, row] : keys) {
        QTest::keyClick(view, key);
        EXPECT_EQ(list.ItemIndex(), row) << key;
        EXPECT_TRUE(SelectedInView()) << key;
        EXPECT_EQ(clicks, ++expectedClicks) << key;
    }

    QWheelEvent wheel(QPointF(5, 5), view->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_EQ(list.TopIndex(), QApplication::wheelScrollLines());
    EXPECT_EQ(list.ItemIndex(), 0) << "the wheel scrolls, it does not select";

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(5, 20));
    EXPECT_EQ(list.ItemIndex(), list.TopIndex() + 1);
}

TEST_F(ManyRows, RemovalsAndAppendsKeepThePlaceInView) {
    list.SetItemIndex(500);
    const int top = list.TopIndex();
    list.Items().Delete(500);
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_FALSE(view->currentIndex().isValid());
    EXPECT_EQ(list.TopIndex(), top);
    EXPECT_EQ(list.Items().Get(500), "nom 501");
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 99999 - 10);

    list.Items().Add("dernier");
    EXPECT_EQ(list.ItemIndex(), -1) << "an appended name is not selected";
    EXPECT_EQ(list.TopIndex(), top);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 100000 - 10);
    list.SetItemIndex(99999);
    EXPECT_EQ(Index(99999).data().toString(), QStringLiteral("dernier"));

    // Removing rows above the view keeps the same names in view.
    list.SetItemIndex(50000);
    list.SetItemIndex(-1);
    const int before = Row({5, 5});
    list.Items().Delete(10);
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(Row({5, 5}), before);
    EXPECT_EQ(clicks, 0);
}

// Screen readers see a list of names, as for any list view: each name is a
// child, the selected one marked, and a removal moves the names up.
TEST_F(ManyRows, ScreenReadersSeeTheNames) {
    list.SetItemIndex(42);
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(view);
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

// A book's first names stand in for the items while it is read: the list
// scrolls as for the whole book and shows them, until its items change.
TEST(Preview, ShowsTheFirstNamesUntilTheItemsChange) {
    TListBox list(nullptr);
    ListBoxView* view = WidgetOf<ListBoxView>(list);
    list.SetBounds(0, 0, 200, 15 * 10 + 2 * view->frameWidth());
    list.SetItemHeight(15);
    list.Show();
    const QAbstractItemModel* model = view->model();
    auto text = [model](int row) { return model->index(row, 0).data().toString(); };

    // Every change of the items ends the preview: a load (a bulk change),
    // an append, a removal, a replacement.
    const std::function<void(TStrings&)> changes[] = {
        [](TStrings& items) {
            TStringsUpdate update(items);
            items.Clear();
            items.Add("Premier");
            items.Add("Second");
        },
        [](TStrings& items) { items.Add("Ajout"); },
        [](TStrings& items) { items.Delete(0); },
        [](TStrings& items) { items.Put(0, "Autre"); },
    };
    for (const auto& change : changes) {
        list.Items().Clear();
        list.Items().Add("Ancien");
        list.ShowPreview({"Nom 1", "Nom 2"}, 1000000);
        EXPECT_TRUE(list.ShowingPreview());
        EXPECT_EQ(model->rowCount(), 1000000);
        EXPECT_EQ(view->verticalScrollBar()->maximum(), 1000000 - 10);
        EXPECT_EQ(text(0), QStringLiteral("Nom 1"));
        EXPECT_EQ(text(1), QStringLiteral("Nom 2"));
        EXPECT_EQ(text(2), QString());
        EXPECT_EQ(list.Items().Count(), 1) << "the items are left as they are";
        EXPECT_EQ(list.ItemAtPos({5, 5}), 0);

        change(list.Items());
        EXPECT_FALSE(list.ShowingPreview());
        ASSERT_EQ(model->rowCount(), list.Items().Count());
        for (int row = 0; row < list.Items().Count(); ++row) {
            EXPECT_EQ(text(row).toStdString(), list.Items().Get(row));
        }
        EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
    }

    // Ended by the caller when the book could not be read.
    list.ShowPreview({"Nom 1"}, 3);
    list.EndPreview();
    EXPECT_FALSE(list.ShowingPreview());
    EXPECT_EQ(model->rowCount(), list.Items().Count());
    list.EndPreview();
    EXPECT_EQ(model->rowCount(), list.Items().Count());
}

// A name or description of megabytes is drawn from its beginning, cut and
// elided: laying out all of it froze every repaint. The list and the label
// keep the whole text.
TEST(LongTexts, AreShownCutButKeptWhole) {
    const std::string huge = "D\xE9"
                             "but " +
                             std::string(8 << 20, 'x');
    TListBox list(nullptr);
    list.Items().Add(huge);
    ListBoxView* view = WidgetOf<ListBoxView>(list);
    const QString row = view->model()->index(0, 0).data().toString();
    EXPECT_LT(row.size(), 2000);
    EXPECT_TRUE(row.startsWith(QStringLiteral("Début xxx")));
    EXPECT_TRUE(row.endsWith(QChar(0x2026)));
    EXPECT_EQ(list.Items().Get(0), huge);

    TLabel label(nullptr, huge, 0, 0);
    const QString shown = WidgetOf<LabelWidget>(label)->text();
    EXPECT_LT(shown.size(), 5000);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    EXPECT_EQ(label.Caption(), huge);
}

} // namespace
