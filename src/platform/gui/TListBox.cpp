#include "TListBox.h"

#include "AnsiQt.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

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

TListBox::TListBox(QWidget* parent) : QListView(parent), items_(this) {
    setModel(&items_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setItemDelegate(new FixedHeightDelegate(this, itemHeight_));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    // Deleting the selected item leaves nothing selected; the view would
    // otherwise move the selection to a neighbour.
    connect(&items_, &QAbstractItemModel::rowsRemoved, this, [this] {
        if (removingSelected_) {
            selectionModel()->clearSelection();
            removingSelected_ = false;
        }
    });
}

int TListBox::ItemIndex() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TListBox::SetItemIndex(int index) {
    if (index < 0 || index >= items_.Count()) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex item = items_.index(index);
    selectionModel()->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
    scrollTo(item);
}

void TListBox::rowsAboutToBeRemoved(const QModelIndex& parent, int first, int last) {
    const int selected = ItemIndex();
    removingSelected_ = selected >= first && selected <= last;
    QListView::rowsAboutToBeRemoved(parent, first, last);
}

void TListBox::SetItemHeight(int height) {
    itemHeight_ = height;
    doItemsLayout();
}

void TListBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        // Right and middle presses never move the selection.
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
    if (indexAt(event->position().toPoint()).isValid() && OnClick) {
        OnClick();
    }
}

void TListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QListView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && OnDblClick) {
        OnDblClick();
    }
}

void TListBox::keyPressEvent(QKeyEvent* event) {
    const int before = ItemIndex();
    QListView::keyPressEvent(event);
    if (ItemIndex() != before && OnClick) {
        OnClick();
    }
}

void TListBox::contextMenuEvent(QContextMenuEvent* event) {
    if (OnContextPopup) {
        OnContextPopup(event->globalPos());
    }
    event->accept();
}
