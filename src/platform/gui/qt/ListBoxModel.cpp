#include "ListBoxModel.h"

#include "AnsiQt.h"

namespace {

// Past this many bytes a row shows the beginning of its text: laying out
// megabytes at every repaint would freeze the window.
constexpr std::size_t LongestShown = 1024;

} // namespace

ListBoxModel::ListBoxModel(TStrings& items, QObject* parent)
    : QAbstractListModel(parent), items_(items) {
    items_.Attach(*this);
}

ListBoxModel::~ListBoxModel() {
    items_.Detach(*this);
}

int ListBoxModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : items_.Count();
}

QVariant ListBoxModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= items_.Count()) {
        return {};
    }
    const std::string_view text = items_.Get(index.row());
    if (text.size() > LongestShown) {
        return ToQString(text.substr(0, LongestShown)) + QChar(0x2026);
    }
    return ToQString(text);
}

// An append is heard once it is done: the rows are told in one step.
void ListBoxModel::Added(int index) {
    beginInsertRows({}, index, index);
    endInsertRows();
}

void ListBoxModel::Removing(int index) {
    beginRemoveRows({}, index, index);
}

void ListBoxModel::Removed(int) {
    endRemoveRows();
}

void ListBoxModel::Replaced(int index) {
    const QModelIndex changed = this->index(index);
    emit dataChanged(changed, changed);
}

void ListBoxModel::Resetting() {
    beginResetModel();
}

void ListBoxModel::Reset() {
    endResetModel();
}
