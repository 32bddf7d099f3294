#include "ListBoxModel.h"

#include "AnsiQt.h"

#include <algorithm>
#include <string_view>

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
    if (parent.isValid()) {
        return 0;
    }
    return ShowingPreview() ? previewCount_ : items_.Count();
}

QVariant ListBoxModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const auto row = static_cast<std::size_t>(index.row());
    std::string_view text;
    if (!ShowingPreview()) {
        text = items_.Get(index.row());
    } else if (row < preview_.size()) {
        text = preview_[row];
    }
    if (text.size() > LongestShown) {
        return ToQString(text.substr(0, LongestShown)) + QChar(0x2026);
    }
    return ToQString(text);
}

void ListBoxModel::ShowPreview(std::vector<std::string> rows, int count) {
    beginResetModel();
    preview_ = std::move(rows);
    previewCount_ = std::max(count, static_cast<int>(preview_.size()));
    endResetModel();
}

bool ListBoxModel::EndPreview() {
    if (!ShowingPreview()) {
        return false;
    }
    beginResetModel();
    preview_ = {};
    previewCount_ = -1;
    endResetModel();
    return true;
}

// An append is heard once it is done: the rows are told in one step.
void ListBoxModel::Added(int index) {
    if (EndPreview()) {
        return; // the reset showed the new item already
    }
    beginInsertRows({}, index, index);
    endInsertRows();
}

void ListBoxModel::Removing(int index) {
    EndPreview();
    beginRemoveRows({}, index, index);
}

void ListBoxModel::Removed(int) {
    endRemoveRows();
}

void ListBoxModel::Replaced(int index) {
    if (EndPreview()) {
        return;
    }
    const QModelIndex changed = this->index(index);
    emit dataChanged(changed, changed);
}

void ListBoxModel::Resetting() {
    beginResetModel();
    preview_ = {};
    previewCount_ = -1;
}

void ListBoxModel::Reset() {
    endResetModel();
}
