#pragma once
// The items of a list box: ANSI texts in a string list, which is also the
// program's TStrings and the model the list box shows, so a million names
// cost nothing until shown. The search gets an index of the items, built
// after a bulk fill (or at its first call) and kept in step with every
// change after it.
#include "Cherche_Dans_ListBox/Cherche_Dans_ListBox.h"
#include "Cherche_Dans_ListBox/NameIndex.h"
#include "platform/core/TStringList.h"

#include <QAbstractListModel>
#include <functional>
#include <optional>
#include <string_view>

class ListBoxItems final : public QAbstractListModel, public TStrings, public SearchableItems {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    int Count() const override;
    std::string_view Get(int index) const override;
    void Add(std::string_view text) override;
    // Shares the source's bytes when it can, as a plain string list does.
    void AddLineOf(const TStringList& source, int index) override;
    void Put(int index, std::string_view text) override;
    void Delete(int index) override;
    void Clear() override;
    // Between the two the view hears nothing; EndUpdate resets it once.
    void BeginUpdate() override;
    void EndUpdate() override;
    void Reserve(int count) override;

    int FirstBeginningWith(std::string_view text) const override;

    // What the index holds, 0 before the first search.
    std::size_t IndexBytes() const;

private:
    void BuildIndex() const;
    // Runs a change of the index, when there is one; drops the index when
    // the change fails.
    void InStep(const std::function<void(NameIndex&)>& change);

    TStringList items_;
    // Built for enough items after a bulk fill or by the first search;
    // dropped by bulk changes.
    mutable std::optional<NameIndex> index_;
    int updating_ = 0;
};
