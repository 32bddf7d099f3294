#include "AttachedIndex.h"

#include "Cherche_Dans_ListBox.h"
#include "platform/core/MessageLoop.h"

#include <map>
#include <utility>

namespace {

// Below this many names a scan is quicker than building an index.
constexpr int IndexedFrom = 4096;

std::map<const TStrings*, const AttachedIndex*>& Attached() {
    static std::map<const TStrings*, const AttachedIndex*> attached;
    return attached;
}

} // namespace

AttachedIndex::AttachedIndex(TStrings& names)
    : names_(names), self_(std::make_shared<const AttachedIndex*>(this)) {
    names_.Attach(*this);
    Attached()[&names_] = this;
}

AttachedIndex::~AttachedIndex() {
    names_.Detach(*this);
    Attached().erase(&names_);
}

const AttachedIndex* AttachedIndex::Of(const TStrings& names) {
    const auto found = Attached().find(&names);
    return found == Attached().end() ? nullptr : found->second;
}

template <typename Change> void AttachedIndex::InStep(Change change) {
    if (build_) {
        // The names the build has read may move: it starts over once the
        // change is made.
        Drop();
        restartBuild_ = true;
        return;
    }
    if (!index_) {
        return;
    }
    try {
        change(*index_);
    } catch (...) {
        index_.reset();
    }
}

void AttachedIndex::Changed() {
    if (std::exchange(restartBuild_, false)) {
        StartBuild();
    }
}

void AttachedIndex::Added(int) {
    InStep([](NameIndex& index) { index.Added(); });
    Changed();
}

void AttachedIndex::Removing(int position) {
    InStep([position](NameIndex& index) { index.Removing(position); });
}

void AttachedIndex::Replacing(int position) {
    InStep([position](NameIndex& index) { index.Replacing(position); });
}

void AttachedIndex::Removed(int) {
    Changed();
}

void AttachedIndex::Replaced(int position) {
    InStep([position](NameIndex& index) { index.Replaced(position); });
    Changed();
}

void AttachedIndex::Resetting() {
    Drop();
}

void AttachedIndex::Reset() {
    Drop();
    if (names_.Count() >= IndexedFrom) {
        // A book was just filled in: its names paint first, then the index
        // is built while the window waits for the user.
        StartBuild();
    }
}

void AttachedIndex::Drop() const {
    restartBuild_ = false;
    index_.reset();
    // A slice already asked for sees that its build is gone.
    build_.reset();
}

void AttachedIndex::StartBuild() const {
    if (build_ || names_.Updating()) {
        return;
    }
    build_ = std::make_unique<IndexBuild>(names_);
    RunWhenIdle([alive = std::weak_ptr<const AttachedIndex*>(self_), build = ++builds_] {
        const auto self = alive.lock();
        // Dropped, or dropped and started again: this chain of slices ends.
        if (!self || !(*self)->build_ || (*self)->builds_ != build) {
            return true;
        }
        return (*self)->BuildStep();
    });
}

bool AttachedIndex::BuildStep() const {
    try {
        if (!build_->Step()) {
            return false;
        }
        index_.emplace(names_);
        index_->Adopt(*build_);
    } catch (...) {
        // Out of memory: the search goes on scanning.
        index_.reset();
    }
    build_.reset();
    return true;
}

int AttachedIndex::FirstBeginningWith(std::string_view text) const {
    if (!index_ && !names_.Updating() && names_.Count() >= IndexedFrom) {
        // Where no message loop runs the build is done here and now.
        StartBuild();
    }
    if (!index_ || names_.Updating()) {
        // Until the index is ready, the scan answers at once.
        return ScanFirstBeginningWith(text, names_, names_.Count());
    }
    return index_->FirstBeginningWith(text);
}

std::size_t AttachedIndex::IndexBytes() const {
    return index_ ? index_->MemoryBytes() : 0;
}
