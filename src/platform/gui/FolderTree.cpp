// What the folder tree does the same way on every system.
#include "FolderTree.h"

#include "platform/core/PathText.h"
#include "platform/core/Utf8.h"

#include <algorithm>

std::string FolderNameForDisplay(std::string_view name) {
    return PathForDisplay(name);
}

void SortFolderNames(std::vector<std::string>& names) {
    struct Keyed {
        std::u32string key;
        std::string name;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(names.size());
    for (std::string& name : names) {
        // Each key is made once, not at every comparison. The braces evaluate left to right, so
        // the name is read for its key before it is moved away.
        keyed.push_back({SmallLetters(FolderNameForDisplay(name)), std::move(name)});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        // Names differing only in case have equal keys; their bytes then decide, so "A" comes
        // before "a".
        return a.key != b.key ? a.key < b.key : a.name < b.name;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        names[i] = std::move(keyed[i].name);
    }
}
