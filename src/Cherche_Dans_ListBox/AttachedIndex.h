#pragma once
// An index of a list's names attached to the list: it hears every change the
// list announces and keeps in step, so that ChercheDansListBox on that list
// answers from it instead of scanning. After a bulk change of enough names it
// is built again once the events waiting now are handled (the list painted);
// until then, and for short lists, the search scans.
#include "NameIndex.h"
#include "platform/core/TStrings.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

class AttachedIndex final : private IStringsObserver {
public:
    explicit AttachedIndex(TStrings& names);
    ~AttachedIndex();
    AttachedIndex(const AttachedIndex&) = delete;
    AttachedIndex& operator=(const AttachedIndex&) = delete;

    // What ChercheDansListBox(text, names) gives, index or scan.
    int FirstBeginningWith(std::string_view text) const;

    // What the index holds; 0 while there is none.
    std::size_t IndexBytes() const;

    // The index attached to `names`, or nullptr.
    static const AttachedIndex* Of(const TStrings& names);

private:
    void Added(int index) override;
    void Removing(int index) override;
    void Replacing(int index) override;
    void Replaced(int index) override;
    void Resetting() override;
    void Reset() override;

    void Build() const;
    // Runs a change of the index, when there is one; drops the index when
    // the change fails (the next search builds it again).
    template <typename Change> void InStep(Change change);

    TStrings& names_;
    mutable std::optional<NameIndex> index_;
    // Lets a build asked for later see whether this index is still there.
    std::shared_ptr<const AttachedIndex*> self_;
};
