// A data file of any bytes goes through start-up's read into the lists, an
// edit and a save: the lists are what the line division makes of the bytes,
// the file written is the lists byte for byte and reads back as the same
// lists, the file replaced is kept (whole, when it was read only in part).
#include "../FuzzCheck.h"
#include "../FuzzFolder.h"
#include "linkbook/LinkBook.h"
#include "platform/core/Services.h"
#include "platform/core/TStringList.h"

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

// The book the design's line division makes of `bytes`.
std::vector<Link> Expected(std::string_view bytes) {
    const std::vector<std::string> lines = SplitLines(bytes);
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
    const bool complete = input.find('\0') == std::string_view::npos;

    Book book;
    book.lists.FichierDodev = file;
    book.lists.ChargerFichierDemarrage();
    std::vector<Link> links = Expected(input);
    FUZZ_CHECK(book.Links() == links);
    FUZZ_CHECK(book.temp.Count() == 0);
    FUZZ_CHECK((book.lists.FichierNonLu == file) == !complete);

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

    FUZZ_CHECK(ReadAll(file) == FileOf(links));
    FUZZ_CHECK(book.lists.ListeModifiee.empty() && book.lists.FichierNonLu.empty());
    // Read in part: the whole file kept aside; read whole: kept as backup.
    FUZZ_CHECK(ReadAll(file + (complete ? ".bak" : ".nonlu")) == input);

    Book again;
    again.lists.FichierDodev = file;
    again.lists.ChargerFichierDemarrage();
    FUZZ_CHECK(again.Links() == links);
    return 0;
}
