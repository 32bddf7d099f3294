#pragma once
// An index of a list's names attached to the list: it hears every change the
// list announces and keeps in step, so that ChercheDansListBox on that list
// answers from it instead of scanning. After a bulk change of enough names it
// is built again in slices while the message loop is idle, once the list has
// painted; until it is ready, and for short lists, the search scans.
#include "IndexBuild.h"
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
    // True while the index is being built.
    bool Building() const { return build_ != nullptr; }

    // The index attached to `names`, or nullptr.
    static const AttachedIndex* Of(const TStrings& names);

private:
    void Added(int index) override;
    void Removing(int index) override;
    void Removed(int index) override;
    void Replacing(int index) override;
    void Replaced(int index) override;
    void Resetting() override;
    void Reset() override;

    // Starts a build in the message loop's idle time, unless one runs.
    void StartBuild() const;
    // One slice of the build; true when there is nothing more to do.
    bool BuildStep() const;
    void Drop() const;
    // After a change that stopped a build: the build starts over.
    void Changed();
    // Runs a change of the index, when there is one; drops the index when
    // the change fails (the next search builds it again). A build under way
    // starts over: the names it has read may have moved.
    template <typename Change> void InStep(Change change);

    TStrings& names_;
    mutable std::optional<NameIndex> index_;
    mutable std::unique_ptr<IndexBuild> build_;
    // Counts the builds started: a slice asked for later belongs to one.
    mutable unsigned builds_ = 0;
    mutable bool restartBuild_ = false;
    // Lets a slice asked for later see whether this index is still there.
    std::shared_ptr<const AttachedIndex*> self_;
};
