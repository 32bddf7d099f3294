/*
 * Presents a ListBoxView to QAccessible as a list with one child per item. The factory makes the
 * interface of the list, and that one makes a child's interface when its row is first asked for,
 * keeping the registered id by row. A child holds no text of its own: it reads the view anew on
 * each call, so a replaced item needs no notice here.
 */
#include "ListBoxAccessible.h"

#include "AnsiQt.h"
#include "ListBoxView.h"

#include <QAbstractItemModel>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace {

// One name of the list, told by its row.
class AccessibleName final : public QAccessibleInterface {
public:
    AccessibleName(ListBoxView* list, int row) : list_(list), row_(row) {}

    // The pointer turns null when the view is destroyed, and the count catches a row beyond the
    // end of a shortened list. The methods that read the item or its place ask this first.
    bool isValid() const override { return list_ && row_ < list_->Items().Count(); }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(list_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid()) {
            return {};
        }
        return ToQString(list_->Items().Get(row_));
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect inView = InView();
        return {list_->viewport()->mapToGlobal(inView.topLeft()), inView.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.selectable = true;
        state.focusable = true;
        // Only the current row is reported as selected, and it has the focus only while the list
        // box itself does.
        if (isValid() && list_->ItemIndex() == row_) {
            state.selected = true;
            state.focused = list_->hasFocus();
        }
        // A row scrolled out of view stays a child of the list and is merely marked as invisible.
        if (isValid() && !list_->viewport()->rect().intersects(InView())) {
            state.invisible = true;
        }
        return state;
    }

private:
    // The row's place in the list's viewport.
    QRect InView() const { return list_->visualRect(list_->model()->index(row_, 0)); }

    QPointer<ListBoxView> list_;
    int row_;
};

// The list box itself; its names' interfaces are kept while the rows stay
// where they are, and dropped by any insertion, removal or reset.
class AccessibleListBox final : public QAccessibleWidget {
public:
    explicit AccessibleListBox(ListBoxView* list)
        : QAccessibleWidget(list, QAccessible::List), list_(list) {
        QAbstractItemModel* model = list->model();
        // Names are dropped, not renumbered: after row 2 is removed, a name kept for row 5 would
        // read the item that was at row 6.
        const auto forget = [this] { ForgetNames(); };
        QObject::connect(model, &QAbstractItemModel::rowsInserted, list, forget);
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, list, forget);
        QObject::connect(model, &QAbstractItemModel::modelReset, list, forget);
    }
    ~AccessibleListBox() override { ForgetNames(); }

    int childCount() const override { return list_->Items().Count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        auto known = names_.constFind(index);
        if (known != names_.constEnd()) {
            return QAccessible::accessibleInterface(*known);
        }
        auto* name = new AccessibleName(list_, index);
        // Registration hands the interface to QAccessible, which is why only its id is kept and
        // ForgetNames deletes through that id.
        names_.insert(index, QAccessible::registerAccessibleInterface(name));
        return name;
    }
    // Searches the names already handed out, not all the items; an interface that child() did not
    // make gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (auto it = names_.constBegin(); it != names_.constEnd(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == child) {
                return it.key();
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // indexOf positions are those of the viewport, so the screen point is converted first. A
        // point on no row gives nullptr.
        const QPoint at = list_->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = list_->indexAt(at);
        return index.isValid() ? child(index.row()) : nullptr;
    }

private:
    void ForgetNames() {
        for (const QAccessible::Id id : std::as_const(names_)) {
            QAccessible::deleteAccessibleInterface(id);
        }
        names_.clear();
    }

    ListBoxView* list_;
    // Mutable because child() is const and still fills it.
    mutable QHash<int, QAccessible::Id> names_;
};

} // namespace

QAccessibleInterface* ListBoxAccessibleFactory(const QString&, QObject* object) {
    if (auto* list = dynamic_cast<ListBoxView*>(object)) {
        return new AccessibleListBox(list);
    }
    // With nullptr QAccessible goes on to the other installed factories.
    return nullptr;
}
