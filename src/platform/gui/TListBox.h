#pragma once
// A list box whose items are ANSI texts. The items live in a model that is
// also the program's TStrings, so a million names cost nothing until shown.
#include "platform/core/TStringList.h"

#include <QAbstractListModel>
#include <QListView>
#include <functional>
#include <string>

class ListBoxItems final : public QAbstractListModel, public TStrings {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    int Count() const override;
    std::string_view Get(int index) const override;
    void Add(std::string_view text) override;
    void Put(int index, std::string_view text) override;
    void Delete(int index) override;
    void Clear() override;
    void BeginUpdate() override;
    void EndUpdate() override;
    void Reserve(int count) override;

private:
    TStringList items_;
    int updating_ = 0;
};

class TListBox : public QListView {
public:
    explicit TListBox(QWidget* parent);

    TStrings& Items() { return items_; }
    const TStrings& Items() const { return items_; }

    // The selected index, or -1. Setting it from code raises no event and
    // scrolls the item into view; -1 removes the selection.
    int ItemIndex() const;
    void SetItemIndex(int index);

    void SetItemHeight(int height);

    // A mouse click on an item (also the selected one) or any change of the
    // selection the user makes: a press dragged over other items, the keys.
    // Never for a change made by code.
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
    // A right click anywhere in the list, the Menu key or Shift+F10, with the
    // screen position to open at. The selection is left as it was.
    std::function<void(const QPoint&)> OnContextPopup;
    // The Delete key.
    std::function<void()> OnDeleteKey;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int first, int last) override;

private:
    // Selects `index` as the user does: OnClick follows.
    void SelectByUser(int index);
    // Where a popup opened from the keyboard goes: under the selected item.
    QPoint KeyboardPopupPosition() const;

    ListBoxItems items_;
    int itemHeight_ = 13;
    bool removingSelected_ = false;
    int quiet_ = 0; // > 0 while a change must not raise OnClick
};
