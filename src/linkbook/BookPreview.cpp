#include "BookPreview.h"

#include "DataFileText.h"
#include "platform/core/Files.h"
#include "platform/core/LineSplit.h"

#include <algorithm>
#include <climits>

namespace {

// Enough for a window's rows of names with their addresses and descriptions,
// little enough to cost nothing against reading the book.
constexpr std::size_t Glance = 64 * 1024;

} // namespace

DebutDuLivre LireDebutDuLivre(const std::string& chemin, int noms) {
    DebutDuLivre debut;
    FileHead head;
    if (noms <= 0 || !ReadFileHead(chemin, Glance, DebutDuLivreTailleMinimale, head) ||
        CommenceParMarqueUtf8(head.bytes)) {
        return debut;
    }
    const std::string_view bytes = head.bytes;
    // Only lines whose end was read count, unless the text ends here (a NUL,
    // or a file that shrank since): then every line does, and the count of
    // links is exact.
    std::vector<std::string_view> lines;
    std::size_t ended = 0; // bytes up to the last line end read
    const std::size_t text = ForEachLine(bytes, [&](const char* begin, const char* end) {
        lines.emplace_back(begin, static_cast<std::size_t>(end - begin));
        if (end < bytes.data() + bytes.size()) {
            ended = static_cast<std::size_t>(end - bytes.data()) + 1;
        }
    });
    const bool whole = text < bytes.size() || bytes.size() < Glance;
    if (!whole && !lines.empty() && ended < bytes.size()) {
        lines.pop_back(); // cut by the end of the glance
    }
    const std::size_t links = (lines.size() + 2) / 3;
    for (std::size_t i = 0; i < lines.size() && debut.noms.size() < static_cast<std::size_t>(noms);
         i += 3) {
        debut.noms.emplace_back(lines[i]);
    }
    if (whole) {
        debut.liens = static_cast<int>(links);
    } else if (const std::size_t complete = lines.size() / 3; complete > 0) {
        // The bytes of the links read whole, up to the next line's start.
        const std::size_t used =
            3 * complete < lines.size()
                ? static_cast<std::size_t>(lines[3 * complete].data() - bytes.data())
                : ended;
        const double estimate = static_cast<double>(head.size) * static_cast<double>(complete) /
                                static_cast<double>(std::max<std::size_t>(used, 1));
        debut.liens = static_cast<int>(std::min(estimate, static_cast<double>(INT_MAX)));
    }
    debut.liens = std::max(debut.liens, static_cast<int>(debut.noms.size()));
    return debut;
}
