#pragma once
// A list box whose items are ANSI texts, as Windows draws one: every row
// ItemHeight pixels high, scrolled a whole row at a time. Nothing is laid
// out per row: a row's place follows from its index, and only the rows in
// view are painted, so adding or removing a name costs the same in a list
// of ten names or of millions.
#include "ListBoxModel.h"

#include <QAbstractItemView>
#include <functional>

class QKeyEvent;

class ListBoxView : public QAbstractItemView {
public:
    explicit ListBoxView(TStrings& items);

    const TStrings& Items() const { return items_; }
    ListBoxModel& Model() { return model_; }

    // The selected index, or -1. Setting it from code raises no event and
    // scrolls the item into view; -1 removes the selection.
    int ItemIndex() const;
    void SetItemIndex(int index);

    void SetItemHeight(int height);
    int ItemHeight() const { return itemHeight_; }
    // The first row in view.
    int TopIndex() const;

    // A mouse click on an item (also the selected one) or any change of the
    // selection the user makes: a press dragged over other items, the keys.
    // Never for a change made by code.
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
    // A right click anywhere in the list (where in the viewport), the Menu
    // key or Shift+F10 (keyboard). The selection is left as it was.
    std::function<void(QPoint at, bool keyboard)> OnContextPopup;
    // A key the list does not handle itself; true when the handler took it.
    std::function<bool(const QKeyEvent& event)> OnKey;
    // The row under viewport height y, which may lie past the last item.
    int RowAt(int y) const;
    // Where a popup opened from the keyboard goes: under the selected item.
    QPoint KeyboardPopupPosition() const;

    // ---- the item view's geometry ----
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;

    void rowsInserted(const QModelIndex& parent, int first, int last) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int first, int last) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    // Rows wholly in view (at least one).
    int VisibleRows() const;
    // Selects `index` as the user does: OnClick follows.
    void SelectByUser(int index);

    TStrings& items_;
    ListBoxModel model_;
    int itemHeight_ = 13;
    bool removingSelected_ = false;
    int quiet_ = 0; // > 0 while a change must not raise OnClick
};
