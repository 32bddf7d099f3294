#pragma once
// Two writers' books merged instead of one side lost. Each side is compared
// with the book both started from (the base) as a list of links: a link the
// side holds as it was is kept, one whose URL changed (its name and
// description still telling it) is changed, one missing is deleted, and the
// side's other links are additions.
//
// The merge keeps every addition of either side, deletes what either side
// deleted, takes a change made on one side, and keeps both versions of a
// link changed differently on both sides; a link deleted on one side and
// changed on the other keeps its change (nothing typed is lost). The result
// follows the file's order (its additions where it put them), then the
// book's links the file no longer has but the book changed, then the book's
// additions in its order. The same three books always give the same result.
#include "platform/core/TStrings.h"

#include <string_view>
#include <vector>

// A book's links as its three lists hold them.
struct ListesDeLiens {
    const TStrings& Nom;
    const TStrings& Url;
    const TStrings& Description;
    int Count() const { return Nom.Count(); }
};

// A link of the merge, its texts in one of the three books' lists.
struct LienVu {
    std::string_view Nom;
    std::string_view Url;
    std::string_view Description;
    bool operator==(const LienVu&) const = default;
};

// `fichier`: the other writer's book, as on disk; `livre`: this one's. The
// views stay valid as long as the lists are left as they are.
std::vector<LienVu> FusionnerLivres(const ListesDeLiens& base, const ListesDeLiens& fichier,
                                    const ListesDeLiens& livre);
