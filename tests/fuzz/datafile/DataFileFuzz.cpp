// A data file of any bytes goes through start-up's read into the lists, an
// edit and a save: the lists are what the line division makes of the bytes
// (as book texts, for a UTF-8 file with its mark), the file written is the
// lists byte for byte and reads back as the same lists, the file replaced is
// kept (whole and aside at once, when it was not read whole).
#include "../FuzzCheck.h"
#include "../FuzzFolder.h"
#include "linkbook/BookText.h"
#include "linkbook/LinkBook.h"
#include "platform/core/Services.h"
#include "platform/core/TStringList.h"
#include "platform/core/Utf8.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Link = std::array<std::string, 3>;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Book {
    TStringList nom, url, description, temp;
    TLinkBook lists{nom, url, description, temp};

    std::vector<Link> Links() const {
        FUZZ_CHECK(nom.Count() == url.Count() && nom.Count() == description.Count());
        std::vector<Link> links;
        for (int i = 0; i < nom.Count(); ++i) {
            links.push_back({std::string(nom.Get(i)), std::string(url.Get(i)),
                             std::string(description.Get(i))});
        }
        return links;
    }
};

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

// The lines of a file a text editor saved as UTF-8 with its mark, as book
// texts; `lossy` when some character had no Windows-1252 byte.
std::vector<std::string> BookLines(std::vector<std::string> lines, std::size_t size, bool& lossy) {
    lossy = false;
    if (lines.empty() || !lines[0].starts_with(Utf8Mark)) {
        return lines;
    }
    if (lines.size() == 1 && lines[0] == Utf8Mark && size == Utf8Mark.size()) {
        return {};
    }
    lines[0].erase(0, Utf8Mark.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string utf8 = lines[i];
        lines[i] = i % 3 == 1 ? BookUrlFromUtf8(utf8) : BookTextFromUtf8(utf8);
        lossy = lossy || (i % 3 == 1 ? !IsValidUtf8(utf8) : Utf8FromBookText(lines[i]) != utf8);
    }
    return lines;
}

// The book the line division makes of `bytes`.
std::vector<Link> Expected(std::string_view bytes, bool& lossy) {
    const std::vector<std::string> lines = BookLines(SplitLines(bytes), bytes.size(), lossy);
    std::vector<Link> links;
    for (std::size_t i = 0; i < lines.size(); i += 3) {
        Link link;
        for (std::size_t f = 0; f < 3; ++f) {
            if (i + f < lines.size()) {
                link[f] = lines[i + f];
            }
        }
        links.push_back(std::move(link));
    }
    return links;
}

std::string FileOf(const std::vector<Link>& links) {
    std::string bytes;
    for (const Link& link : links) {
        for (const std::string& field : link) {
            bytes += field + "\r\n";
        }
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SilentServices quiet;
    SetServices(&quiet);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string folder = FuzzFolder();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::filesystem::remove(entry.path());
    }
    const std::string file = folder + "/dodev.dat";
    WriteAll(file, input);
    bool lossy = false;
    std::vector<Link> links = Expected(input, lossy);
    const bool complete = input.find('\0') == std::string_view::npos && !lossy;

    Book book;
    book.lists.FichierDodev = file;
    book.lists.ChargerFichierDemarrage();
    FUZZ_CHECK(book.Links() == links);
    FUZZ_CHECK(book.temp.Count() == 0);
    FUZZ_CHECK((book.lists.FichierNonLu == file) == !complete);
    // Not read whole: the whole file is kept aside at once.
    FUZZ_CHECK(complete || ReadAll(file + ".nonlu") == input);

    // One edit, chosen by the input: append, delete, change a URL, or none.
    const std::size_t choice = size == 0 ? 0 : static_cast<unsigned char>(input[0]) % 4;
    if (choice == 1) {
        const Link added = {"ajout\xE9", "http://ajout.example/", ""};
        book.nom.Add(added[0]);
        book.url.Add(added[1]);
        book.description.Add(added[2]);
        links.push_back(added);
    } else if (choice == 2 && !links.empty()) {
        const int at = static_cast<int>(size % links.size());
        book.nom.Delete(at);
        book.url.Delete(at);
        book.description.Delete(at);
        links.erase(links.begin() + at);
    } else if (choice == 3 && !links.empty()) {
        const int at = static_cast<int>(size % links.size());
        book.url.Put(at, "http://chang\xE9.example/");
        links[static_cast<std::size_t>(at)][1] = "http://chang\xE9.example/";
    }
    book.lists.ListeModifiee = Oui;
    book.lists.SauverListes();

    const std::string written = FileOf(links);
    FUZZ_CHECK(ReadAll(file) == written);
    FUZZ_CHECK(book.lists.ListeModifiee.empty() && book.lists.FichierNonLu.empty());
    // Read in part: the whole file kept aside, never the backup; read whole:
    // kept as backup.
    FUZZ_CHECK(ReadAll(file + (complete ? ".bak" : ".nonlu")) == input);
    FUZZ_CHECK(complete || !std::filesystem::exists(file + ".bak"));

    // A first name that begins with the UTF-8 mark's bytes reads as UTF-8.
    if (written.starts_with(Utf8Mark)) {
        return 0;
    }
    Book again;
    again.lists.FichierDodev = file;
    again.lists.ChargerFichierDemarrage();
    FUZZ_CHECK(again.Links() == links);
    return 0;
}
