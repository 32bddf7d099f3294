// The drive box and the folder list on Qt's widgets: they show what the
// platform's classes hold and hand the user's choices back to them.
#include "QtPeer.h"
#include "platform/gui/FileCtrl.h"
#include "platform/gui/FolderTree.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <filesystem>

namespace {

// The first role after UserRole, holding an entry's depth beside its text and icon.
constexpr int LevelRole = Qt::UserRole + 1;
constexpr int IndentPerLevel = 8;

// Draws each entry shifted right by its depth, at the list's item height.
class IndentDelegate final : public QStyledItemDelegate {
public:
    IndentDelegate(QObject* parent, const TDirectoryListBox& list)
        : QStyledItemDelegate(parent), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem shifted(option);
        // Only the left edge moves: an entry at level 3 starts 3 * 8 = 24 pixels further in and
        // has that much less room for its text.
        shifted.rect.setLeft(option.rect.left() + Indent(index));
        QStyledItemDelegate::paint(painter, shifted, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The height is read from the list at each call, so the delegate needs no notice of a
        // change, but the view must lay its rows out again.
        return {size.width() + Indent(index), list_.ItemHeight()};
    }

private:
    static int Indent(const QModelIndex& index) {
        return index.data(LevelRole).toInt() * IndentPerLevel;
    }
    const TDirectoryListBox& list_;
};

class FolderListWidget final : public QListWidget {
public:
    // Both callbacks are called without a check for empty, so they must be set before the widget
    // is shown or used.
    std::function<void(int row)> onOpen;
    std::function<void()> onShow;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Key_Return is the main key, Key_Enter the one on the keypad.
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && currentRow() >= 0) {
            event->accept();
            onOpen(currentRow());
            return;
        }
        QListWidget::keyPressEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        const QListWidgetItem* entry = itemAt(event->position().toPoint());
        // The entry is turned into a row number before the base class runs, because its signals
        // could lead to a refill that deletes the item. Other buttons and the space below the
        // entries give -1, which opens nothing.
        const int target = entry && event->button() == Qt::LeftButton ? row(entry) : -1;
        QListWidget::mouseDoubleClickEvent(event);
        if (target >= 0) {
            onOpen(target);
        }
    }
    void showEvent(QShowEvent* event) override {
        QListWidget::showEvent(event);
        onShow();
    }
};

class DriveBoxWidget final : public QComboBox {
public:
    std::function<void()> onPopup;

protected:
    // The list is read again each time it opens: a disk plugged in meanwhile
    // shows up.
    void showPopup() override {
        // Runs before the base class opens the list, so the popup is built from the fresh entries.
        onPopup();
        QComboBox::showPopup();
    }
};

FolderListWidget* ListOf(const TDirectoryListBox& list) {
    // The cast holds because the constructor gives every such control a FolderListWidget.
    return static_cast<FolderListWidget*>(WidgetOf(list));
}

DriveBoxWidget* BoxOf(const TDriveComboBox& box) {
    return static_cast<DriveBoxWidget*>(WidgetOf(box));
}

} // namespace

TDirectoryListBox::TDirectoryListBox(TWinControl* parent) {
    auto* list = new FolderListWidget;
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformItemSizes(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setIconSize(QSize(16, 16));
    list->setItemDelegate(new IndentDelegate(list, *this));
    list->onOpen = [this](int row) { SetDirectory(EntryPath(row)); };
    list->onShow = [this] { Update(); };
    // The callbacks are in place before this, and the peer before SetParent: attaching can show
    // the widget, which runs onShow and so Update, and filling the list goes through the peer.
    SetPeer(std::make_unique<TControlPeer>(list));
    SetParent(parent);
    std::error_code error;
    // With an error code, current_path does not throw; if it fails, the path passed on is empty.
    SetDirectory(std::filesystem::current_path(error).string());
}

void TDirectoryListBox::SetItemHeight(int height) {
    itemHeight_ = height;
    // The view keeps the row heights it has worked out, so a new height shows only after a fresh
    // layout.
    ListOf(*this)->doItemsLayout();
}

int TDirectoryListBox::ItemIndex() const {
    return ListOf(*this)->currentRow();
}

void TDirectoryListBox::ShowEntries(int current) {
    FolderListWidget* list = ListOf(*this);
    // Clearing deletes the old items. The new ones are added in the order of entries_, so a row
    // number is also an index into entries_.
    list->clear();
    const QIcon open = list->style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = list->style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (const Entry& entry : entries_) {
        // Giving the list as parent appends the item and hands over its ownership.
        auto* item = new QListWidgetItem(entry.opened ? open : closed,
                                         QString::fromStdString(entry.text), list);
        item->setData(LevelRole, entry.level);
    }
    list->setCurrentRow(current);
    list->scrollToItem(list->item(current));
}

TDriveComboBox::TDriveComboBox(TWinControl* parent) {
    auto* box = new DriveBoxWidget;
    box->onPopup = [this] { Update(); };
    // activated reports only the user's choices, so setCurrentIndex in Select does not come back
    // here as another SetDrive.
    QObject::connect(box, &QComboBox::activated, box, [this](int index) {
        // With three drives, 0 to 2 pass. The check for a negative index comes first, since the
        // cast would turn -1 into a huge number.
        if (index >= 0 && static_cast<std::size_t>(index) < drives_.size()) {
            SetDrive(drives_[static_cast<std::size_t>(index)]);
        }
    });
    SetPeer(std::make_unique<TControlPeer>(box));
    SetParent(parent);
    // Comes after SetPeer, because showing the drives needs the widget.
    Update();
}

void TDriveComboBox::ShowDrives() {
    DriveBoxWidget* box = BoxOf(*this);
    // This also drops the box's current entry, while selected_ keeps its value until Select sets
    // both again.
    box->clear();
    for (const std::string& drive : drives_) {
        box->addItem(QString::fromStdString(FolderNameForDisplay(drive)));
    }
}

void TDriveComboBox::Select(int index) {
    selected_ = index;
    // An index of -1 leaves the box with no entry chosen.
    BoxOf(*this)->setCurrentIndex(index);
}
