#pragma once
// Bringing a browser's bookmark file into the book.
#include "linkbook/LinkBook.h"

#include <string>
#include <string_view>

// Appends the links of the bookmark file at `path` to the end of the book
// (TLinkBook::NouveauxLiens), skipping each one whose URL (same text) the book held before
// the import, and sets ListeModifiee when it added any. On any error the book is left exactly as
// it was. Throws EFOpenError
// ("Cannot open file %s"), EFichierNonFavoris or EFichierFavorisTropGrand.
ImportResult ImporterFavoris(const std::string& path, TLinkBook& book);

// The same from bytes in memory; `source` names them in error messages.
ImportResult ImporterFavorisTexte(std::string_view bytes, const std::string& source,
                                  TLinkBook& book);
