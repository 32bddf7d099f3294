#include "Fusion.h"

#include <map>
#include <optional>
#include <tuple>

namespace {

LienVu Vu(const ListesDeLiens& liens, int i) {
    return {liens.Nom.Get(i), liens.Url.Get(i), liens.Description.Get(i)};
}

// What became of each base link on one side, and which of the side's links
// are its own additions.
struct Correspondance {
    // For each base link: the side's link standing for it, or none (deleted).
    std::vector<std::optional<int>> depuisBase;
    // For each of the side's links: the base link it stands for, or none.
    std::vector<std::optional<int>> versBase;
};

// Pairs the k-th occurrence on one side with the k-th in the base: first
// links equal in every text, then those whose name and description are equal
// (a changed URL). Duplicates thus pair in order.
Correspondance Apparier(const ListesDeLiens& base, const ListesDeLiens& cote) {
    Correspondance c{std::vector<std::optional<int>>(static_cast<std::size_t>(base.Count())),
                     std::vector<std::optional<int>>(static_cast<std::size_t>(cote.Count()))};
    auto pass = [&](auto cle) {
        std::map<decltype(cle(LienVu{})), std::vector<int>> libres;
        for (int b = base.Count(); b-- > 0;) {
            if (!c.depuisBase[static_cast<std::size_t>(b)]) {
                libres[cle(Vu(base, b))].push_back(b); // the first on top
            }
        }
        for (int i = 0; i < cote.Count(); ++i) {
            auto& vers = c.versBase[static_cast<std::size_t>(i)];
            if (vers) {
                continue;
            }
            const auto found = libres.find(cle(Vu(cote, i)));
            if (found == libres.end() || found->second.empty()) {
                continue;
            }
            const int b = found->second.back();
            found->second.pop_back();
            c.depuisBase[static_cast<std::size_t>(b)] = i;
            vers = b;
        }
    };
    pass([](const LienVu& l) { return std::tuple{l.Nom, l.Url, l.Description}; });
    pass([](const LienVu& l) { return std::pair{l.Nom, l.Description}; });
    return c;
}

} // namespace

std::vector<LienVu> FusionnerLivres(const ListesDeLiens& base, const ListesDeLiens& fichier,
                                    const ListesDeLiens& livre) {
    const Correspondance f = Apparier(base, fichier);
    const Correspondance l = Apparier(base, livre);
    auto dansLivre = [&](int b) { return l.depuisBase[static_cast<std::size_t>(b)]; };
    std::vector<LienVu> fusion;
    fusion.reserve(static_cast<std::size_t>(fichier.Count() + livre.Count()));

    for (int i = 0; i < fichier.Count(); ++i) {
        const LienVu lienFichier = Vu(fichier, i);
        const std::optional<int> b = f.versBase[static_cast<std::size_t>(i)];
        if (!b) {
            fusion.push_back(lienFichier); // the file's addition, where it put it
            continue;
        }
        const LienVu lienBase = Vu(base, *b);
        const bool changeDansFichier = lienFichier != lienBase;
        if (!dansLivre(*b)) {
            // Deleted in the book: gone, unless the file changed it.
            if (changeDansFichier) {
                fusion.push_back(lienFichier);
            }
            continue;
        }
        const LienVu lienLivre = Vu(livre, *dansLivre(*b));
        if (lienLivre == lienBase || lienLivre == lienFichier) {
            fusion.push_back(lienFichier);
        } else if (!changeDansFichier) {
            fusion.push_back(lienLivre);
        } else {
            fusion.push_back(lienFichier); // changed differently: both kept
            fusion.push_back(lienLivre);
        }
    }
    // Deleted in the file, changed in the book: the change is kept.
    for (int b = 0; b < base.Count(); ++b) {
        if (!f.depuisBase[static_cast<std::size_t>(b)] && dansLivre(b)) {
            const LienVu lienLivre = Vu(livre, *dansLivre(b));
            if (lienLivre != Vu(base, b)) {
                fusion.push_back(lienLivre);
            }
        }
    }
    for (int i = 0; i < livre.Count(); ++i) {
        if (!l.versBase[static_cast<std::size_t>(i)]) {
            fusion.push_back(Vu(livre, i));
        }
    }
    return fusion;
}
