#pragma once
// The two books the kill test's writers save in turn: book 0 holds `links`
// links, book 1 one more, with other texts, so that each file tells which
// book it is.
#include "platform/core/TStringList.h"

#include <array>
#include <string>

// Name, URL and description of link i of a book.
inline std::array<std::string, 3> KillLink(int i, int variant) {
    const std::string n = std::to_string(i);
    const std::string tag = variant == 0 ? "ancien" : "nouveau";
    return {"Lien " + n, "www.site" + n + ".example/" + tag, tag + " \xE9t\xE9"};
}

inline int KillLinkCount(int links, int variant) {
    return links + variant;
}

struct KillBook {
    TStringList nom, url, description;
};

inline void FillKillBook(KillBook& book, int links, int variant) {
    const int count = KillLinkCount(links, variant);
    for (TStringList* list : {&book.nom, &book.url, &book.description}) {
        list->Clear();
        list->Reserve(count);
    }
    for (int i = 0; i < count; ++i) {
        const auto link = KillLink(i, variant);
        book.nom.Add(link[0]);
        book.url.Add(link[1]);
        book.description.Add(link[2]);
    }
}

// The bytes of the data file holding book `variant`.
inline std::string KillBookBytes(int links, int variant) {
    std::string bytes;
    for (int i = 0; i < KillLinkCount(links, variant); ++i) {
        for (const std::string& text : KillLink(i, variant)) {
            bytes += text;
            bytes += "\r\n";
        }
    }
    return bytes;
}
