#pragma once
// The book the command line works on: the window's four lists and its save.
#include "linkbook/LinkBook.h"
#include "platform/core/TStringList.h"

#include <optional>
#include <string>

// The data file as the window finds it: `file` when given, else the settings
// value "sauvegarde" (read without creating the key), else the default.
// `fromSystem` tells whether the path is a file name as the system has it
// (given, or the default built from HOME) rather than a settings text.
std::string DataFilePath(const std::optional<std::string>& file, bool& fromSystem);

enum class WhenMissing { Fail, StartEmpty };

// The book on plain lists, with the window's reading and saving.
class CliBook {
public:
    TStringList ListNom, ListUrl, ListDescription, ListTemp;
    TLinkBook Book{ListNom, ListUrl, ListDescription, ListTemp};

    // Reads the data file at `path` and makes it the one saved to. With no
    // file there, fails with "Cannot open file %s" or starts an empty book.
    void Load(const std::string& path, WhenMissing whenMissing);
};
