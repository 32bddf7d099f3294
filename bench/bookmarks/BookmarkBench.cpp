// Times importing a bookmark file against loading a data file of the same
// links, and prints a Markdown table.
//
//   bookmark_bench [folder]   (default: a fresh folder in the temporary folder)
//
// For 10k and 100k links (names about 30 bytes, URLs 60, descriptions 80, as
// in the link book benchmark) it writes the data file and two bookmark files
// of the same links: the one ExporterLiens writes, and the same as a browser
// writes it (ADD_DATE and LAST_MODIFIED on every link, a folder every 100
// links). Then, in turn within each round:
//   load     LoadFromFile + RemplirListes into fresh lists (the window's load);
//   import   ImporterFavoris into fresh empty lists (read, parse, convert,
//            append);
//   libxml2  libxml2's HTML parser alone over the same bytes with no callback:
//            the floor of any import built on it.
// All run in turn within each round; each figure is the fastest and the
// median of the rounds, and import / libxml2 is taken round by round. The
// files come from the page cache. Between runs the freed heap goes back to
// the system (malloc_trim), so every import meets memory it must be given.
#include "bookmarks/BookmarkExport.h"
#include "bookmarks/BookmarkImport.h"
#include "common/BenchBook.h"
#include "common/Rounds.h"
#include "linkbook/LinkBook.h"
#include "linkbook/RunTimeValues.h"
#include "platform/core/TStringList.h"
#include "platform/testing/RecordingServices.h"

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// A text as the benchmarks' books have it, with no blank at either end nor
// two in a row: the import tidies those, and the links must come back equal.
std::string TidyText(std::mt19937& random, std::size_t length, const char* prefix = "") {
    std::string text = RandomText(random, length, prefix);
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(
        std::unique(text.begin(), text.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
        text.end());
    return text;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The exported file as a browser would write it: dates on every link and the
// links in folders of 100.
std::string BrowserStyle(const std::string& exported) {
    std::string out;
    out.reserve(exported.size() * 3 / 2);
    std::size_t pos = 0;
    int links = 0;
    bool inFolder = false;
    while (pos < exported.size()) {
        std::size_t end = exported.find("\r\n", pos);
        std::string line = exported.substr(pos, end - pos);
        pos = end + 2;
        if (line.starts_with("    <DT><A ")) {
            if (links % 100 == 0) {
                if (inFolder) {
                    out += "    </DL><p>\n";
                }
                out += "    <DT><H3 ADD_DATE=\"1700000000\" LAST_MODIFIED=\"1700000000\">Dossier " +
                       std::to_string(links / 100) + "</H3>\n    <DL><p>\n";
                inFolder = true;
            }
            ++links;
            const std::size_t quote = line.find('"', line.find("HREF=\"") + 6);
            line.insert(quote + 1, " ADD_DATE=\"1700000123\" LAST_MODIFIED=\"1700000456\"");
            out += "    " + line + "\n";
        } else if (line.starts_with("    <DD>")) {
            out += "    " + line + "\n";
        } else {
            if (line == "</DL><p>" && inFolder) {
                out += "    </DL><p>\n";
            }
            out += line + "\n";
        }
    }
    return out;
}

// The parser's own pass as the import makes it, with no callback at all.
void BareParse(const std::string& bytes) {
    htmlParserCtxtPtr parser =
        htmlCreateMemoryParserCtxt(bytes.data(), static_cast<int>(bytes.size()));
    *parser->sax = htmlSAXHandler{};
    parser->charset = XML_CHAR_ENCODING_UTF8;
    htmlCtxtUseOptions(parser, HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR |
                                   HTML_PARSE_NOWARNING);
    htmlParseDocument(parser);
    htmlFreeParserCtxt(parser);
}

struct Row {
    int links;
    const char* kind;
    double dataMegabytes, fileMegabytes;
    Samples load, import, bare;
};

struct FreshBook {
    TStringList nom, url, description, temp;
    TLinkBook lists{nom, url, description, temp};
};

std::vector<Row> Measure(const std::string& folder, int links) {
    std::mt19937 random(static_cast<unsigned>(links));
    FreshBook source;
    for (int i = 0; i < links; ++i) {
        source.nom.Add(TidyText(random, 30));
        source.url.Add(TidyText(random, 60, "http://www."));
        source.description.Add(TidyText(random, 80));
    }
    const std::string dataFile = folder + "/dodev.dat";
    source.lists.FichierDodev = dataFile;
    RecordingServices services;
    source.lists.SauverListes();
    const std::string exported = folder + "/export.html";
    const std::string browser = folder + "/browser.html";
    ExporterLiens(source.lists, exported);
    WriteAll(browser, BrowserStyle(ReadAll(exported)));
    const double dataMegabytes = static_cast<double>(ReadAll(dataFile).size()) / 1e6;

    const int rounds = links >= 100'000 ? 9 : 21;
    std::unique_ptr<FreshBook> book;
    auto fresh = [&] { book = std::make_unique<FreshBook>(); };
    auto check = [&] {
        if (book->nom.Count() != links ||
            book->description.Get(links - 1) != source.description.Get(links - 1) ||
            book->url.Get(links / 2) != source.url.Get(links / 2)) {
            std::fprintf(stderr, "the links did not come through\n");
            std::exit(1);
        }
        book.reset();
        ::malloc_trim(0);
    };
    auto trim = [] { ::malloc_trim(0); };
    auto none = [] {};
    Timed load{fresh,
               [&] {
                   book->temp.LoadFromFile(dataFile);
                   book->lists.RemplirListes();
               },
               check};
    // Every operation in turn within each round, so a busy machine slows
    // them alike.
    struct Kind {
        const char* name;
        std::string path, bytes;
        Timed import{nullptr, nullptr, nullptr};
        Timed bare{nullptr, nullptr, nullptr};
    };
    std::vector<Kind> kinds;
    kinds.push_back({"ExporterLiens", exported, ReadAll(exported)});
    kinds.push_back({"browser", browser, ReadAll(browser)});
    std::vector<Timed*> operations = {&load};
    for (Kind& kind : kinds) {
        kind.import = {fresh, [&] { ImporterFavoris(kind.path, book->lists); }, check};
        kind.bare = {none, [&] { BareParse(kind.bytes); }, trim};
        operations.push_back(&kind.import);
        operations.push_back(&kind.bare);
    }
    RunRounds(rounds, operations);

    std::vector<Row> rows;
    for (const Kind& kind : kinds) {
        rows.push_back({links, kind.name, dataMegabytes,
                        static_cast<double>(kind.bytes.size()) / 1e6, load.samples,
                        kind.import.samples, kind.bare.samples});
    }
    return rows;
}

} // namespace

int main(int argc, char* argv[]) {
    std::string folder;
    if (argc > 1) {
        folder = argv[1];
        std::filesystem::create_directories(folder);
    } else {
        std::string pattern = (std::filesystem::temp_directory_path() / "bookmark-bench-XXXXXX");
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            return 1;
        }
        folder = pattern;
    }
    std::printf("load average %s; min / median of the rounds\n\n", LoadAverage().c_str());
    std::printf("| links | bookmark file | data file (MB) | bookmark file (MB) | load (ms) | "
                "import (ms) | libxml2 alone (ms) | import / libxml2 |\n"
                "|---:|---|---:|---:|---:|---:|---:|---:|\n");
    for (const int links : {10'000, 100'000}) {
        for (const Row& row : Measure(folder, links)) {
            std::printf("| %dk | %s | %.1f | %.1f | %s | %s | %s | %s |\n", row.links / 1000,
                        row.kind, row.dataMegabytes, row.fileMegabytes,
                        MinMedian(row.load).c_str(), MinMedian(row.import, 1).c_str(),
                        MinMedian(row.bare, 1).c_str(),
                        RatioMinMedian(row.import, row.bare).c_str());
            std::fflush(stdout);
        }
    }
    if (argc <= 1) {
        std::filesystem::remove_all(folder);
    }
    return 0;
}
