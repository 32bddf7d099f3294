/*
 * Turns a data file's lines into book texts in place when the first line starts with the UTF-8
 * mark. The converted lines gather in a second list that replaces the caller's only at the end, so
 * an exception part-way leaves the originals intact.
 */
#include "DataFileText.h"

#include "BookText.h"
#include "platform/core/Utf8.h"

#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view MarqueUtf8 = "\xEF\xBB\xBF";

} // namespace

bool CommenceParMarqueUtf8(std::string_view firstLine) {
    return firstLine.starts_with(MarqueUtf8);
}

TexteDuFichier LignesEnTextesDuLivre(TStringList& lines, std::uint64_t fileSize) {
    const int count = lines.Count();
    if (count == 0 || !CommenceParMarqueUtf8(lines.Get(0))) {
        return TexteDuFichier::Ansi;
    }
    // Only a file of exactly 3 bytes is emptied; a longer one whose single line is the mark
    // becomes one empty line.
    if (count == 1 && lines.Get(0) == MarqueUtf8 && fileSize == MarqueUtf8.size()) {
        lines.Clear();
        return TexteDuFichier::Utf8;
    }
    bool approche = false;
    TStringList converted;
    converted.Reserve(count);
    for (int i = 0; i < count; ++i) {
        std::string_view line = lines.Get(i);
        if (i == 0) {
            line.remove_prefix(MarqueUtf8.size());
        }
        // Every third line, from the second, is a link's address.
        if (i % 3 == 1) {
            converted.Add(BookUrlFromUtf8(line));
            approche = approche || !IsValidUtf8(line);
        } else {
            const std::string text = BookTextFromUtf8(line);
            // Converting back shows whether a character was replaced.
            approche = approche || Utf8FromBookText(text) != line;
            converted.Add(text);
        }
    }
    lines = std::move(converted);
    return approche ? TexteDuFichier::Utf8Approche : TexteDuFichier::Utf8;
}
