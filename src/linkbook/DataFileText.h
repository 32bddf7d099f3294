#pragma once
// The texts of a data file as the book holds them. A file this program wrote
// is Windows-1252 and is taken byte for byte; one a text editor saved as
// UTF-8 begins with its byte-order mark, and its lines become book texts as
// pasted text does (addresses as addresses). The next save writes them back
// in Windows-1252, as every save does.
#include "platform/core/TStringList.h"

#include <cstdint>
#include <string_view>

enum class TexteDuFichier {
    Ansi,         // taken as it is
    Utf8,         // converted, every character kept
    Utf8Approche, // converted, some characters replaced: Windows-1252 lacks them
};

// True when a file's first line begins with UTF-8's byte-order mark.
bool CommenceParMarqueUtf8(std::string_view firstLine);

// Converts `lines`, the lines of a data file of `fileSize` bytes, when they
// are UTF-8 with the byte-order mark, and tells which they were. A file that
// holds the mark alone is an empty book.
TexteDuFichier LignesEnTextesDuLivre(TStringList& lines, std::uint64_t fileSize);
