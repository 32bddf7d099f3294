#include "TListBox.h"

#include "AnsiQt.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QToolTip>

// ---- items ----

int ListBoxItems::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : items_.Count();
}

QVariant ListBoxItems::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= Count()) {
        return {};
    }
    return ToQString(items_.Get(index.row()));
}

int ListBoxItems::Count() const {
    return items_.Count();
}

std::string_view ListBoxItems::Get(int index) const {
    return items_.Get(index);
}

void ListBoxItems::Add(std::string_view text) {
    if (updating_) {
        items_.Add(text);
        return;
    }
    beginInsertRows({}, Count(), Count());
    items_.Add(text);
    endInsertRows();
}

void ListBoxItems::Put(int index, std::string_view text) {
    items_.Put(index, text);
    if (!updating_) {
        const QModelIndex changed = this->index(index);
        emit dataChanged(changed, changed);
    }
}

void ListBoxItems::Delete(int index) {
    (void)items_.Get(index); // out of range throws before the view hears of it
    if (!updating_) {
        beginRemoveRows({}, index, index);
    }
    items_.Delete(index);
    if (!updating_) {
        endRemoveRows();
    }
}

void ListBoxItems::Clear() {
    if (!updating_) {
        beginResetModel();
    }
    items_.Clear();
    if (!updating_) {
        endResetModel();
    }
}

void ListBoxItems::BeginUpdate() {
    if (updating_++ == 0) {
        beginResetModel();
    }
}

void ListBoxItems::EndUpdate() {
    if (updating_ > 0 && --updating_ == 0) {
        endResetModel();
    }
}

void ListBoxItems::Reserve(int count) {
    items_.Reserve(count);
}

// ---- list box ----

namespace {

class FixedHeightDelegate final : public QStyledItemDelegate {
public:
    FixedHeightDelegate(QObject* parent, const int& height)
        : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(height_);
        return size;
    }

private:
    const int& height_;
};

} // namespace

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

TListBox::TListBox(QWidget* parent) : QListView(parent), items_(this) {
    setModel(&items_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setItemDelegate(new FixedHeightDelegate(this, itemHeight_));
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
    // Deleting the selected item leaves nothing selected, and no item marked
    // as current either; the view would otherwise move the selection to a
    // neighbour.
    connect(&items_, &QAbstractItemModel::rowsRemoved, this, [this] {
        if (removingSelected_) {
            selectionModel()->clear();
            removingSelected_ = false;
        }
        --quiet_; // raised in rowsAboutToBeRemoved
    });
}

int TListBox::ItemIndex() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TListBox::SetItemIndex(int index) {
    Nested quiet(quiet_);
    if (index < 0 || index >= items_.Count()) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex item = items_.index(index);
    selectionModel()->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
    scrollTo(item);
}

void TListBox::SelectByUser(int index) {
    {
        Nested quiet(quiet_);
        const QModelIndex item = items_.index(index);
        selectionModel()->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
        scrollTo(item);
    }
    if (OnClick) {
        OnClick();
    }
}

void TListBox::rowsAboutToBeRemoved(const QModelIndex& parent, int first, int last) {
    // The view and the selection model move the selection while rows go;
    // none of that is the user's doing, until the removal is over.
    ++quiet_;
    const int selected = ItemIndex();
    removingSelected_ = selected >= first && selected <= last;
    QListView::rowsAboutToBeRemoved(parent, first, last);
}

void TListBox::SetItemHeight(int height) {
    itemHeight_ = height;
    doItemsLayout();
}

QItemSelectionModel::SelectionFlags TListBox::selectionCommand(const QModelIndex& index,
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

void TListBox::mousePressEvent(QMouseEvent* event) {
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
        QListView::mousePressEvent(event);
    }
    // Every press on a name counts, also on the one already selected.
    if (ItemIndex() != -1 && OnClick) {
        OnClick();
    }
}

void TListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    {
        Nested quiet(quiet_);
        QListView::mouseDoubleClickEvent(event);
    }
    if (event->button() == Qt::LeftButton && OnDblClick) {
        OnDblClick();
    }
}

void TListBox::keyPressEvent(QKeyEvent* event) {
    const bool plain = event->modifiers() == Qt::NoModifier;
    if (event->key() == Qt::Key_Delete && plain) {
        event->accept();
        if (OnDeleteKey) {
            OnDeleteKey();
        }
        return;
    }
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        event->accept();
        if (OnContextPopup) {
            OnContextPopup(KeyboardPopupPosition());
        }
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
    QListView::keyPressEvent(event);
}

QPoint TListBox::KeyboardPopupPosition() const {
    const int selected = ItemIndex();
    const QRect item = selected == -1
                           ? QRect()
                           : visualRect(items_.index(selected)).intersected(viewport()->rect());
    const QPoint local = item.isValid() ? item.bottomLeft() : QPoint(0, 0);
    return viewport()->mapToGlobal(local);
}

void TListBox::contextMenuEvent(QContextMenuEvent* event) {
    if (OnContextPopup) {
        OnContextPopup(event->reason() == QContextMenuEvent::Keyboard ? KeyboardPopupPosition()
                                                                      : event->globalPos());
    }
    event->accept();
}

bool TListBox::viewportEvent(QEvent* event) {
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
    return QListView::viewportEvent(event);
}
