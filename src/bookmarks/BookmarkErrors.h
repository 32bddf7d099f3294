#pragma once
// Why a bookmark file could not be imported. Messages are Windows-1252, like
// every platform message; the path is kept as given.
#include "platform/core/Exceptions.h"

#include <string>

// Readable, but neither the Netscape bookmark DOCTYPE nor a link in a
// bookmark list: a text, a picture, an ordinary web page.
class EFichierNonFavoris : public EPlatformError {
public:
    explicit EFichierNonFavoris(const std::string& path)
        : EPlatformError("Le fichier " + path + " n'est pas un fichier de favoris") {}
};

// Larger than the HTML parser takes in one piece (2 GiB).
class EFichierFavorisTropGrand : public EPlatformError {
public:
    explicit EFichierFavorisTropGrand(const std::string& path)
        : EPlatformError("Le fichier " + path + " est trop grand pour \xEAtre import\xE9") {}
};

// An export aimed at the data file in use would replace the book with HTML.
class EExportSurFichierDodev : public EPlatformError {
public:
    explicit EExportSurFichierDodev(const std::string& path)
        : EPlatformError("Impossible d'exporter dans " + path + " : c'est le fichier des liens") {}
};
