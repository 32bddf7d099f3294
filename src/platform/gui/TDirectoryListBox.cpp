#include "TDirectoryListBox.h"

#include "AnsiQt.h"
#include "TDriveComboBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringDecoder>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <string_view>
#include <unistd.h>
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
    const int& height_;
};

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) {
        return home;
    }
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir ? user->pw_dir : "";
}

bool CanOpen(const std::string& folder) {
    std::error_code error;
    fs::directory_iterator listing(folder, error);
    return !error;
}

std::string ParentOf(const std::string& folder) {
    const auto slash = folder.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : folder.substr(0, slash);
}

// The folder's sub-folders (links to folders included, hidden ones not),
// sorted as a person reads them: letter case aside, then by bytes.
std::vector<std::string> SubFolderNames(const std::string& folder) {
    std::vector<std::pair<QString, std::string>> found;
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        std::string name = entry->path().filename().string();
        std::error_code typeError;
        if (name.empty() || name[0] == '.' || !entry->is_directory(typeError)) {
            continue;
        }
        found.emplace_back(FolderNameForDisplay(name), std::move(name));
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        const int order = a.first.compare(b.first, Qt::CaseInsensitive);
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
    std::string absolute = path;
    if (path[0] != '/') {
        std::error_code error;
        const fs::path current = fs::current_path(error);
        if (error) {
            return {};
        }
        absolute = current.string() + '/' + path;
    }
    std::vector<std::string_view> parts;
    std::string_view rest(absolute);
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
    }
    if (parts.empty()) {
        return "/";
    }
    std::string folder;
    for (const std::string_view part : parts) {
        folder += '/';
        folder += part;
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
    while (folder != "/" && !CanOpen(folder)) {
        folder = ParentOf(folder);
    }
    return folder;
}

QString FolderNameForDisplay(const std::string& name) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(QByteArrayView(name.data(), qsizetype(name.size())));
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
    SetDirectory(fs::current_path(error).string());
}

TDirectoryListBox::~TDirectoryListBox() {
    if (driveCombo_ && driveCombo_->dirList_ == this) {
        driveCombo_->dirList_ = nullptr;
    }
}

void TDirectoryListBox::SetDirectory(const std::string& folder) {
    std::string opened = OpenableFolder(folder);
    const bool changed = opened != directory_;
    directory_ = std::move(opened);
    Fill();
    if (changed && driveCombo_) {
        driveCombo_->DirectoryChanged(directory_);
    }
}

void TDirectoryListBox::Update() {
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
        entry->setData(PathRole, QByteArray(path.data(), qsizetype(path.size())));
        entry->setData(LevelRole, level);
    };

    add("/", QStringLiteral("/"), 0, open);
    std::string path;
    int level = 0;
    std::string_view rest = std::string_view(directory_).substr(1);
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string name(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        path += '/' + name;
        add(path, FolderNameForDisplay(name), ++level, open);
    }
    const int opened = count() - 1;

    const std::string prefix = directory_ == "/" ? "/" : directory_ + '/';
    for (const std::string& name : SubFolderNames(directory_)) {
        add(prefix + name, FolderNameForDisplay(name), level + 1, closed);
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
    const std::string target =
        entry && event->button() == Qt::LeftButton ? EntryPath(row(entry)) : std::string();
    QListWidget::mouseDoubleClickEvent(event);
    if (!target.empty()) {
        SetDirectory(target);
    }
}

void TDirectoryListBox::showEvent(QShowEvent* event) {
    QListWidget::showEvent(event);
    Update();
}
