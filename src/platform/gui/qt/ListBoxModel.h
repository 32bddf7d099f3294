#pragma once
// What the list box's view shows: the items of a string list, heard through
// the changes the list announces. Nothing is copied: a row's text is made
// when it is painted.
#include "platform/core/TStrings.h"

#include <QAbstractListModel>
#include <string>
#include <vector>

class ListBoxModel final : public QAbstractListModel, private IStringsObserver {
public:
    explicit ListBoxModel(TStrings& items, QObject* parent = nullptr);
    ~ListBoxModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The row's text; of a text too long to lay out, its beginning and an
    // ellipsis (the file keeps the whole text).
    QVariant data(const QModelIndex& index, int role) const override;

    // Rows shown in place of the items until these next change (see
    // TListBox::ShowPreview).
    void ShowPreview(std::vector<std::string> rows, int count);
    // True when a preview was shown; the items are shown again.
    bool EndPreview();
    bool ShowingPreview() const { return previewCount_ >= 0; }

private:
    void Added(int index) override;
    void Removing(int index) override;
    void Removed(int index) override;
    void Replaced(int index) override;
    void Resetting() override;
    void Reset() override;

    TStrings& items_;
    std::vector<std::string> preview_;
    int previewCount_ = -1; // no preview
};
