/*
 * Shows the way to one folder and its sub-folders as rows, and moves elsewhere on Enter or a
 * double click. Moves go through SetDirectory, which settles on a folder that opens, stores it,
 * rebuilds the rows and then tells OnDirectoryChange if the folder differs. A row carries its path
 * and depth as item data: the delegate turns the depth into an indent, and EntryPath reads the
 * path back.
 */
#include "TDirectoryListBox.h"

#include "AnsiQt.h"
#include "platform/core/Folders.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringDecoder>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int PathRole = Qt::UserRole;
constexpr int LevelRole = Qt::UserRole + 1;
constexpr int IndentPerLevel = 8;

// Draws each entry shifted right by its depth, at the list's item height.
class IndentDelegate final : public QStyledItemDelegate {
public:
    IndentDelegate(QObject* parent, const int& height)
        : QStyledItemDelegate(parent), height_(height) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem shifted(option);
        // Only the left edge moves, so the right edge stays within the list: an entry at level 3
        // starts 24 pixels in.
        shifted.rect.setLeft(option.rect.left() + Indent(index));
        QStyledItemDelegate::paint(painter, shifted, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        return {size.width() + Indent(index), height_};
    }

private:
    static int Indent(const QModelIndex& index) {
        return index.data(LevelRole).toInt() * IndentPerLevel;
    }
    // Refers to the list's own itemHeight_, so a new height needs only a new layout, not a new
    // delegate.
    const int& height_;
};

// Starting a listing proves that the path exists, is a folder and may be read, all at once; the
// error code keeps a refusal from throwing.
bool CanOpen(const std::string& folder) {
    std::error_code error;
    fs::directory_iterator listing(folder, error);
    return !error;
}

// The folder's sub-folders (links to folders included, hidden ones not),
// sorted as a person reads them: letter case aside, then by bytes.
std::vector<std::string> SubFolderNames(const std::string& folder) {
    std::vector<std::pair<QString, std::string>> found;
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    // A failed step ends the loop, and the names found so far are still returned.
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        std::string name = entry->path().filename().string();
        // Kept apart from the loop's error, so an entry whose type can't be read is skipped
        // without ending the listing.
        std::error_code typeError;
        if (name.empty() || name[0] == '.' || !entry->is_directory(typeError)) {
            continue;
        }
        // std::move is only a cast here; the name is still whole when FolderNameForDisplay reads
        // it, whichever argument is evaluated first.
        found.emplace_back(FolderNameForDisplay(name), std::move(name));
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        const int order = a.first.compare(b.first, Qt::CaseInsensitive);
        // "Data" and "data" tie when case is aside; the bytes then put "Data" first, so the order
        // doesn't depend on how the disk lists them.
        return order != 0 ? order < 0 : a.second < b.second;
    });
    std::vector<std::string> names;
    names.reserve(found.size());
    for (auto& [shown, name] : found) {
        names.push_back(std::move(name));
    }
    return names;
}

} // namespace

std::string NormalizeFolder(const std::string& path) {
    if (path.empty()) {
        return {};
    }
    fs::path absolute(path);
    if (absolute.is_relative()) {
        std::error_code error;
        absolute = fs::current_path(error) / absolute;
        if (error) {
            return {};
        }
    }
    // lexically_normal keeps a trailing separator ("/a/b/.." is "/a/") and
    // a leading "//".
    std::string folder = absolute.lexically_normal().string();
    // The size test keeps the root "/" from becoming empty.
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

std::string OpenableFolder(const std::string& path) {
    std::string folder = NormalizeFolder(path.empty() ? HomeFolder() : path);
    if (folder.empty()) {
        folder = NormalizeFolder(HomeFolder());
    }
    if (folder.empty()) {
        return "/";
    }
    // Climbs one parent at a time, "/a/b" to "/a" to "/". The root ends the loop untested, so it
    // is returned even when it can't be read.
    while (folder != "/" && !CanOpen(folder)) {
        folder = fs::path(folder).parent_path().string();
    }
    return folder;
}

QString FolderNameForDisplay(const std::string& name) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(QByteArrayView(name.data(), qsizetype(name.size())));
    // One bad sequence sends the whole name to the fallback, so a name is not shown half in each
    // encoding.
    return utf8.hasError() ? ToQString(name) : decoded;
}

TDirectoryListBox::TDirectoryListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setIconSize(QSize(16, 16));
    setItemDelegate(new IndentDelegate(this, itemHeight_));
    std::error_code error;
    // If the current folder can't be read the path is empty, which opens the home folder.
    SetDirectory(fs::current_path(error).string());
}

void TDirectoryListBox::SetDirectory(const std::string& folder) {
    std::string opened = OpenableFolder(folder);
    // Compared before the move below empties `opened`. Fill runs even when nothing changed, which
    // is what makes Update a refresh.
    const bool changed = opened != directory_;
    directory_ = std::move(opened);
    Fill();
    // Told last, so a listener that asks the list already finds the new folder and rows.
    if (changed && OnDirectoryChange) {
        OnDirectoryChange(directory_);
    }
}

void TDirectoryListBox::Update() {
    // Passes the field itself by reference; that works because SetDirectory has finished reading
    // its argument before it overwrites directory_.
    SetDirectory(directory_);
}

void TDirectoryListBox::SetItemHeight(int height) {
    itemHeight_ = height;
    doItemsLayout();
}

std::string TDirectoryListBox::EntryPath(int row) const {
    const QListWidgetItem* entry = item(row);
    if (!entry) {
        return {};
    }
    return entry->data(PathRole).toByteArray().toStdString();
}

void TDirectoryListBox::Fill() {
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    auto add = [this](const std::string& path, const QString& text, int level, const QIcon& icon) {
        auto* entry = new QListWidgetItem(icon, text, this);
        // The raw bytes are kept because the shown text may not convert back to the same file
        // name.
        entry->setData(PathRole, QByteArray(path.data(), qsizetype(path.size())));
        entry->setData(LevelRole, level);
    };

    // The path from the root down, one level per part ("/" first).
    fs::path path;
    int level = 0;
    // For "/usr/lib" the parts "/", "usr" and "lib" get levels 0, 1 and 2, which leaves level at 3
    // for the sub-folders.
    for (const fs::path& part : fs::path(directory_)) {
        path /= part;
        add(path.string(), FolderNameForDisplay(part.string()), level++, open);
    }
    // Counted before the sub-folders are added, so it is the row of the opened folder.
    const int opened = count() - 1;

    for (const std::string& name : SubFolderNames(directory_)) {
        add((path / name).string(), FolderNameForDisplay(name), level, closed);
    }
    setCurrentRow(opened);
    scrollToItem(item(opened));
}

void TDirectoryListBox::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && currentRow() >= 0) {
        SetDirectory(EntryPath(currentRow()));
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void TDirectoryListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    const QListWidgetItem* entry = itemAt(event->position().toPoint());
    // Copied before the base class handles the event, since a handler it calls may rebuild the
    // rows and delete the entry.
    const std::string target =
        entry && event->button() == Qt::LeftButton ? EntryPath(row(entry)) : std::string();
    QListWidget::mouseDoubleClickEvent(event);
    // An empty target, from a click beside the entries or another button, must stop here:
    // SetDirectory would take it as the home folder.
    if (!target.empty()) {
        SetDirectory(target);
    }
}

void TDirectoryListBox::showEvent(QShowEvent* event) {
    QListWidget::showEvent(event);
    Update();
}
