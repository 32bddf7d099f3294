#include "ListBoxView.h"

#include "ListBoxAccessible.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>

namespace {

// Counts a nesting level up for as long as it lives.
class Nested {
public:
    explicit Nested(int& level) : level_(level) { ++level_; }
    ~Nested() { --level_; }
    Nested(const Nested&) = delete;
    Nested& operator=(const Nested&) = delete;

private:
    int& level_;
};

} // namespace

ListBoxView::ListBoxView(TStrings& items) : items_(items), model_(items, this) {
    setModel(&model_);
    static const bool accessible = (QAccessible::installFactory(ListBoxAccessibleFactory), true);
    (void)accessible;
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    // A list box marks only its selected item: no tint under the pointer.
    viewport()->setAttribute(Qt::WA_Hover, false);
    setMouseTracking(false);

    // Every change of the selection the user makes shows in OnClick, however
    // it was made (a press dragged over the names, the keys, the wheel).
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (quiet_ == 0 && ItemIndex() != -1 && OnClick) {
            OnClick();
        }
    });
    // The scroll bar follows a load (or a preview) at once, not at the
    // view's delayed layout: the window paints it before the loop runs.
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
        updateGeometries();
        viewport()->update();
    });
    // Deleting the selected item leaves nothing selected, and no item marked
    // as current either; the view would otherwise move the selection to a
    // neighbour.
    connect(&model_, &QAbstractItemModel::rowsRemoved, this, [this] {
        if (removingSelected_) {
            selectionModel()->clear();
            removingSelected_ = false;
        }
        --quiet_; // raised in rowsAboutToBeRemoved
        updateGeometries();
        viewport()->update();
    });
}

int ListBoxView::ItemIndex() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void ListBoxView::SetItemIndex(int index) {
    Nested quiet(quiet_);
    if (index < 0 || index >= items_.Count()) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex item = model_.index(index);
    selectionModel()->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
    scrollTo(item);
}

void ListBoxView::SelectByUser(int index) {
    {
        Nested quiet(quiet_);
        const QModelIndex item = model_.index(index);
        selectionModel()->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
        scrollTo(item);
    }
    if (OnClick) {
        OnClick();
    }
}

void ListBoxView::SetItemHeight(int height) {
    itemHeight_ = std::max(1, height);
    updateGeometries();
    viewport()->update();
}

// ---- geometry: row r stands (r - TopIndex()) * ItemHeight below the top ----

int ListBoxView::TopIndex() const {
    return verticalScrollBar()->value();
}

int ListBoxView::VisibleRows() const {
    return std::max(1, viewport()->height() / itemHeight_);
}

int ListBoxView::RowAt(int y) const {
    return TopIndex() + (y < 0 ? -1 : y / itemHeight_);
}

QRect ListBoxView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != &model_ || index.row() >= model_.rowCount()) {
        return {};
    }
    return {0, (index.row() - TopIndex()) * itemHeight_, viewport()->width(), itemHeight_};
}

QModelIndex ListBoxView::indexAt(const QPoint& point) const {
    const int row = RowAt(point.y());
    if (row < 0 || row >= model_.rowCount() || point.x() < 0 || point.x() >= viewport()->width()) {
        return {};
    }
    return model_.index(row);
}

void ListBoxView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid() || index.row() >= model_.rowCount()) {
        return;
    }
    const int row = index.row();
    const int top = TopIndex();
    const int rows = VisibleRows();
    int newTop = top;
    switch (hint) {
    case PositionAtTop:
        newTop = row;
        break;
    case PositionAtBottom:
        newTop = row - rows + 1;
        break;
    case PositionAtCenter:
        newTop = row - (rows - 1) / 2;
        break;
    case EnsureVisible:
        if (row < top) {
            newTop = row;
        } else if (row >= top + rows) {
            newTop = row - rows + 1;
        }
        break;
    }
    verticalScrollBar()->setValue(newTop); // the scroll bar keeps it in range
}

int ListBoxView::horizontalOffset() const {
    return 0;
}

int ListBoxView::verticalOffset() const {
    return TopIndex() * itemHeight_;
}

bool ListBoxView::isIndexHidden(const QModelIndex& /*index*/) const {
    return false;
}

QModelIndex ListBoxView::moveCursor(CursorAction action, Qt::KeyboardModifiers /*modifiers*/) {
    const int count = items_.Count();
    if (count == 0) {
        return {};
    }
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        return model_.index(0);
    }
    const int row = current.row();
    const int page = std::max(1, VisibleRows() - 1);
    int to = row;
    switch (action) {
    case MoveUp:
    case MovePrevious:
        to = row - 1;
        break;
    case MoveDown:
    case MoveNext:
        to = row + 1;
        break;
    case MovePageUp:
        to = row - page;
        break;
    case MovePageDown:
        to = row + page;
        break;
    case MoveHome:
        to = 0;
        break;
    case MoveEnd:
        to = count - 1;
        break;
    case MoveLeft:
    case MoveRight:
        break;
    }
    return model_.index(std::clamp(to, 0, count - 1));
}

void ListBoxView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    const int count = items_.Count();
    const int first = std::max(0, RowAt(rect.top()));
    const int last = std::min(count - 1, RowAt(rect.bottom()));
    QItemSelection selection;
    if (first <= last && rect.right() >= 0 && rect.left() < viewport()->width()) {
        selection.select(model_.index(first), model_.index(last));
    }
    selectionModel()->select(selection, command);
}

QRegion ListBoxView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const int top = TopIndex();
    const int bottom = top + VisibleRows(); // one more: a part row may show
    for (const QItemSelectionRange& range : selection) {
        const int first = std::max(range.top(), top);
        const int last = std::min(range.bottom(), bottom);
        if (first <= last) {
            region += QRect(0, (first - top) * itemHeight_, viewport()->width(),
                            (last - first + 1) * itemHeight_);
        }
    }
    return region;
}

void ListBoxView::updateGeometries() {
    QScrollBar* bar = verticalScrollBar();
    const int rows = VisibleRows();
    bar->setSingleStep(1);
    bar->setPageStep(rows);
    bar->setRange(0, std::max(0, model_.rowCount() - rows));
    horizontalScrollBar()->setRange(0, 0);
    QAbstractItemView::updateGeometries();
}

void ListBoxView::scrollContentsBy(int /*dx*/, int /*dy*/) {
    viewport()->update(); // a whole page of rows is little to paint
}

void ListBoxView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const int count = model_.rowCount();
    const int top = TopIndex();
    const int first = std::max(top, RowAt(event->rect().top()));
    const int last = std::min(count - 1, RowAt(event->rect().bottom()));
    const QModelIndex current = currentIndex();
    const bool focused = hasFocus();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model_.index(row);
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = visualRect(index);
        option.decorationPosition = QStyleOptionViewItem::Left;
        if (selectionModel()->isSelected(index)) {
            option.state |= QStyle::State_Selected;
        }
        if (focused && index == current) {
            option.state |= QStyle::State_HasFocus;
        }
        option.state &= ~QStyle::State_MouseOver;
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

// ---- the model's changes ----

void ListBoxView::rowsInserted(const QModelIndex& parent, int first, int last) {
    QAbstractItemView::rowsInserted(parent, first, last);
    updateGeometries();
    if (first < TopIndex() + VisibleRows() + 1) {
        viewport()->update();
    }
}

void ListBoxView::rowsAboutToBeRemoved(const QModelIndex& parent, int first, int last) {
    // The view and the selection model move the selection while rows go;
    // none of that is the user's doing, until the removal is over.
    ++quiet_;
    const int selected = ItemIndex();
    removingSelected_ = selected >= first && selected <= last;
    // Nothing is selected after the removal: the rows in view stay put
    // instead of following the current item the view moves to a neighbour.
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    QAbstractItemView::rowsAboutToBeRemoved(parent, first, last);
    setAutoScroll(scrolls);
}

// ---- the user's input ----

QItemSelectionModel::SelectionFlags ListBoxView::selectionCommand(const QModelIndex& index,
                                                                  const QEvent* event) const {
    // One item is always the selected one: Ctrl+click or Ctrl+Space never
    // leave the list without a selection, and the marked item is the
    // selected one.
    if (!index.isValid()) {
        return QItemSelectionModel::NoUpdate;
    }
    if (event && event->type() == QEvent::MouseButtonPress &&
        static_cast<const QMouseEvent*>(event)->button() != Qt::LeftButton) {
        return QItemSelectionModel::NoUpdate;
    }
    return QItemSelectionModel::ClearAndSelect;
}

void ListBoxView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        // Right and middle presses never move the selection.
        event->accept();
        return;
    }
    if (!indexAt(event->position().toPoint()).isValid()) {
        // Below the last name: that name is chosen, as a list box does.
        event->accept();
        if (items_.Count() > 0) {
            SelectByUser(items_.Count() - 1);
        }
        return;
    }
    {
        Nested quiet(quiet_);
        QAbstractItemView::mousePressEvent(event);
    }
    // Every press on a name counts, also on the one already selected.
    if (ItemIndex() != -1 && OnClick) {
        OnClick();
    }
}

void ListBoxView::mouseDoubleClickEvent(QMouseEvent* event) {
    {
        Nested quiet(quiet_);
        QAbstractItemView::mouseDoubleClickEvent(event);
    }
    if (event->button() == Qt::LeftButton && OnDblClick) {
        OnDblClick();
    }
}

void ListBoxView::keyPressEvent(QKeyEvent* event) {
    const bool plain = event->modifiers() == Qt::NoModifier;
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        event->accept();
        if (OnContextPopup) {
            OnContextPopup({}, true);
        }
        return;
    }
    if (OnKey && OnKey(*event)) {
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) && plain &&
        ItemIndex() == -1 && items_.Count() > 0) {
        // Nothing selected yet: the first arrow selects the marked item (the
        // first one when the list was just entered), it does not skip it.
        const QModelIndex current = currentIndex();
        event->accept();
        SelectByUser(current.isValid() ? current.row() : 0);
        return;
    }
    QAbstractItemView::keyPressEvent(event);
}

QPoint ListBoxView::KeyboardPopupPosition() const {
    const int selected = ItemIndex();
    const QRect item = selected == -1
                           ? QRect()
                           : visualRect(model_.index(selected)).intersected(viewport()->rect());
    const QPoint local = item.isValid() ? item.bottomLeft() : QPoint(0, 0);
    return viewport()->mapToGlobal(local);
}

void ListBoxView::contextMenuEvent(QContextMenuEvent* event) {
    if (OnContextPopup) {
        const bool keyboard = event->reason() == QContextMenuEvent::Keyboard;
        OnContextPopup(keyboard ? QPoint() : viewport()->mapFromGlobal(event->globalPos()),
                       keyboard);
    }
    event->accept();
}

bool ListBoxView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // A name too wide for the list shows whole in a tooltip.
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString text = index.data().toString();
        const int room = viewport()->width() - 4;
        if (index.isValid() && fontMetrics().horizontalAdvance(text) > room) {
            QToolTip::showText(help->globalPos(), text, viewport(), visualRect(index));
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QAbstractItemView::viewportEvent(event);
}
