/*
 * Tells the attached observers about a list's changes and folds a bulk change into a single pair
 * of calls. Lists report each change through the Announce methods, which stay silent while
 * updating_ is above zero. BeginUpdate and EndUpdate move that counter and speak only at the
 * outermost level, so updates may nest.
 */
#include "TStrings.h"

#include "TStringList.h"

#include <algorithm>

void TStrings::AddLineOf(const TStringList& source, int index) {
    Add(source.Get(index));
}

void TStrings::BeginUpdate() {
    // Calls Announce directly because the counter is already 1 here, and AnnounceResetting would
    // stay silent.
    if (updating_++ == 0) {
        Announce([](IStringsObserver& o) { o.Resetting(); });
    }
}

void TStrings::EndUpdate() {
    // The count is back at zero before Reset goes out, so a change an observer makes in Reset is
    // announced normally. An EndUpdate without a BeginUpdate does nothing.
    if (updating_ > 0 && --updating_ == 0) {
        Announce([](IStringsObserver& o) { o.Reset(); });
    }
}

void TStrings::Attach(IStringsObserver& observer) {
    if (std::find(observers_.begin(), observers_.end(), &observer) == observers_.end()) {
        observers_.push_back(&observer);
    }
}

void TStrings::Detach(IStringsObserver& observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer),
                     observers_.end());
}

template <typename Call> void TStrings::Announce(Call call) {
    // A copy: an observer may attach or detach another while it is told.
    const std::vector<IStringsObserver*> observers = observers_;
    for (IStringsObserver* observer : observers) {
        call(*observer);
    }
}

void TStrings::AnnounceAdded(int index) {
    if (!observers_.empty() && updating_ == 0) {
        Announce([index](IStringsObserver& o) { o.Added(index); });
    }
}

void TStrings::AnnounceRemoving(int index) {
    if (!observers_.empty() && updating_ == 0) {
        Announce([index](IStringsObserver& o) { o.Removing(index); });
    }
}

void TStrings::AnnounceRemoved(int index) {
    if (!observers_.empty() && updating_ == 0) {
        Announce([index](IStringsObserver& o) { o.Removed(index); });
    }
}

void TStrings::AnnounceReplacing(int index) {
    if (!observers_.empty() && updating_ == 0) {
        Announce([index](IStringsObserver& o) { o.Replacing(index); });
    }
}

void TStrings::AnnounceReplaced(int index) {
    if (!observers_.empty() && updating_ == 0) {
        Announce([index](IStringsObserver& o) { o.Replaced(index); });
    }
}

// Silent inside an update: the Clear that Assign runs under TStringsUpdate adds no second
// Resetting.
void TStrings::AnnounceResetting() {
    if (!observers_.empty() && updating_ == 0) {
        Announce([](IStringsObserver& o) { o.Resetting(); });
    }
}

void TStrings::AnnounceReset() {
    if (!observers_.empty() && updating_ == 0) {
        Announce([](IStringsObserver& o) { o.Reset(); });
    }
}
