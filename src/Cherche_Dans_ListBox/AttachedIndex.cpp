#include "AttachedIndex.h"

#include "Cherche_Dans_ListBox.h"
#include "platform/core/MessageLoop.h"

#include <map>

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
    if (!index_) {
        return;
    }
    try {
        change(*index_);
    } catch (...) {
        index_.reset();
    }
}

void AttachedIndex::Added(int) {
    InStep([](NameIndex& index) { index.Added(); });
}

void AttachedIndex::Removing(int position) {
    InStep([position](NameIndex& index) { index.Removing(position); });
}

void AttachedIndex::Replacing(int position) {
    InStep([position](NameIndex& index) { index.Replacing(position); });
}

void AttachedIndex::Replaced(int position) {
    InStep([position](NameIndex& index) { index.Replaced(position); });
}

void AttachedIndex::Resetting() {
    index_.reset();
}

void AttachedIndex::Reset() {
    index_.reset();
    if (names_.Count() >= IndexedFrom) {
        // A book was just filled in: the index is built once the list has
        // painted, so that the first keystroke finds it ready.
        PostToMessageLoop([alive = std::weak_ptr<const AttachedIndex*>(self_)] {
            if (const auto self = alive.lock()) {
                (*self)->Build();
            }
        });
    }
}

void AttachedIndex::Build() const {
    if (index_ || names_.Updating()) {
        return;
    }
    index_.emplace(names_);
    index_->Rebuild();
}

int AttachedIndex::FirstBeginningWith(std::string_view text) const {
    if (names_.Updating() || (!index_ && names_.Count() < IndexedFrom)) {
        return ScanFirstBeginningWith(text, names_, names_.Count());
    }
    Build();
    return index_->FirstBeginningWith(text);
}

std::size_t AttachedIndex::IndexBytes() const {
    return index_ ? index_->MemoryBytes() : 0;
}
