/*
 * Presents a string list to a Qt view as a flat model and finds items by their beginning. A single
 * change is announced to the view around the moment it is made, while a batch between BeginUpdate
 * and EndUpdate is one model reset. A search index over the same items is optional: single changes
 * keep it in step, batches and Clear drop it, and it is built again after a large batch or by a
 * search that needs it. Batches nest, so each BeginUpdate needs its EndUpdate.
 */
#include "ListBoxItems.h"

#include "AnsiQt.h"

namespace {

// Below this many items a scan is quicker than building an index.
constexpr int IndexedFrom = 4096;

} // namespace

int ListBoxItems::rowCount(const QModelIndex& parent) const {
    // A list has no rows below its rows, so a valid parent has none.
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

void ListBoxItems::InStep(const std::function<void(NameIndex&)>& change) {
    if (!index_) {
        return;
    }
    // The index only speeds up searching, so a failure to keep it in step costs the index and not
    // the change to the items.
    try {
        change(*index_);
    } catch (...) {
        index_.reset(); // the next search builds it again
    }
}

void ListBoxItems::Add(std::string_view text) {
    // Within a batch the view waits for the reset to end and there is no index, so only the items
    // change.
    if (updating_) {
        items_.Add(text);
        return;
    }
    // Announced before the item is added, so Count is still the new row's position: with 3 items,
    // row 3.
    beginInsertRows({}, Count(), Count());
    items_.Add(text);
    InStep([](NameIndex& index) { index.Added(); });
    endInsertRows();
}

void ListBoxItems::AddLineOf(const TStringList& source, int index) {
    if (updating_) {
        items_.AddLineOf(source, index);
        return;
    }
    beginInsertRows({}, Count(), Count());
    items_.AddLineOf(source, index);
    InStep([](NameIndex& names) { names.Added(); });
    endInsertRows();
}

void ListBoxItems::Put(int index, std::string_view text) {
    (void)items_.Get(index); // out of range throws, nothing changed
    // Told once while the old text is still in place and again when the new one is.
    InStep([index](NameIndex& names) { names.Replacing(index); });
    items_.Put(index, text);
    InStep([index](NameIndex& names) { names.Replaced(index); });
    if (!updating_) {
        const QModelIndex changed = this->index(index);
        emit dataChanged(changed, changed);
    }
}

void ListBoxItems::Delete(int index) {
    (void)items_.Get(index); // out of range throws before the view hears of it
    // Told before the deletion, while the item can still be read at its row.
    InStep([index](NameIndex& names) { names.Removing(index); });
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
    index_.reset();
    items_.Clear();
    if (!updating_) {
        endResetModel();
    }
}

void ListBoxItems::BeginUpdate() {
    // Only the outermost batch starts the reset.
    if (updating_++ == 0) {
        index_.reset();
        beginResetModel();
    }
}

void ListBoxItems::EndUpdate() {
    // An EndUpdate without its BeginUpdate does nothing.
    if (updating_ > 0 && --updating_ == 0) {
        endResetModel();
        if (Count() >= IndexedFrom) {
            // A book was just filled in: the index is built once the list
            // has painted, so that the first keystroke finds it ready.
            QMetaObject::invokeMethod(
                this, [this] { BuildIndex(); }, Qt::QueuedConnection);
        }
    }
}

void ListBoxItems::BuildIndex() const {
    // The queued call may come after a search has built the index, or when another batch has
    // begun.
    if (index_ || updating_) {
        return;
    }
    index_.emplace(items_);
    index_->Rebuild();
}

void ListBoxItems::Reserve(int count) {
    items_.Reserve(count);
}

int ListBoxItems::FirstBeginningWith(std::string_view text) const {
    // With no index, 4095 items are scanned and 4096 get one. An index already built is used even
    // if the list has since become shorter.
    if (updating_ || (!index_ && Count() < IndexedFrom)) {
        return ScanFirstBeginningWith(text, items_, Count());
    }
    BuildIndex();
    return index_->FirstBeginningWith(text);
}

std::size_t ListBoxItems::IndexBytes() const {
    return index_ ? index_->MemoryBytes() : 0;
}
