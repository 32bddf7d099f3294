#include "TListBox.h"

#include "AnsiQt.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <stdexcept>

// ---- items ----

int ListBoxItems::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant ListBoxItems::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= Count()) {
        return {};
    }
    return ToQString(items_[static_cast<size_t>(index.row())]);
}

int ListBoxItems::Count() const { return static_cast<int>(items_.size()); }

void ListBoxItems::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) {
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    }
}

const std::string& ListBoxItems::Get(int index) const {
    CheckIndex(index);
    return items_[static_cast<size_t>(index)];
}

void ListBoxItems::Add(std::string text) {
    if (updating_) {
        items_.push_back(std::move(text));
        return;
    }
    beginInsertRows({}, Count(), Count());
    items_.push_back(std::move(text));
    endInsertRows();
}

void ListBoxItems::Put(int index, std::string text) {
    CheckIndex(index);
    items_[static_cast<size_t>(index)] = std::move(text);
    if (!updating_) {
        const QModelIndex changed = this->index(index);
        emit dataChanged(changed, changed);
    }
}

void ListBoxItems::Delete(int index) {
    CheckIndex(index);
    if (!updating_) {
        beginRemoveRows({}, index, index);
    }
    items_.erase(items_.begin() + index);
    if (!updating_) {
        endRemoveRows();
    }
}

void ListBoxItems::Clear() {
    if (!updating_) {
        beginResetModel();
    }
    items_.clear();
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
        Compact();
        endResetModel();
    }
}

void ListBoxItems::Compact() {
    // Texts moved in from a file's lines lie scattered among the other lines;
    // copied side by side they make the search's pass over all names a
    // straight read through memory.
    std::vector<std::string> packed;
    packed.reserve(items_.size());
    for (const std::string& item : items_) {
        packed.emplace_back(item);
    }
    items_.swap(packed);
}

void ListBoxItems::Reserve(int count) { items_.reserve(static_cast<size_t>(count)); }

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
