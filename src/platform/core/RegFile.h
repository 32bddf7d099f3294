#pragma once
// A .reg file in memory: the machine's registry off Windows. REGEDIT4 files
// and regedit's "Version 5.00" exports (UTF-16LE with a byte-order mark, or
// UTF-8) are read, and written back in their own form. Key paths carry their
// root ("HKEY_LOCAL_MACHINE\SOFTWARE\X"); keys and value names compare
// without regard to case. What is not changed is written back byte for byte,
// comments and blank lines included.
#include "RegFileEncoding.h"
#include "WinTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RegValue {
    DWORD type = REG_NONE;
    std::string data; // as the registry holds it: a REG_SZ text ends with its NUL
};

// Why bytes are no .reg file this program can keep, and where.
struct RegParseProblem {
    enum class Kind {
        Header,          // the first line is neither header
        Utf16WithoutBom, // UTF-16 text without its byte-order mark
        Section,         // a [key] line that names no key
        OutsideSection,  // a value before any [key]
        Quoting,         // a quoted name or text not closed, or a stray '\'
        Data,            // a value's data not understood
        UnfinishedHex,   // a hex list whose last line ends with '\'
        Line,            // a line that is none of comment, key or value
    };
    Kind kind = Kind::Header;
    int line = 1; // the physical line, from 1
};

class RegFile {
public:
    // "REGEDIT4" and a blank line, no key.
    RegFile();

    // Nothing when the bytes are not a .reg file this program can keep;
    // `problem` then says why. A UTF-16 file's lone last byte (cut short) is
    // kept last, where it breaks nothing.
    static std::optional<RegFile> Parse(std::string_view bytes, RegParseProblem* problem = nullptr);

    // The file's bytes.
    std::string Text() const;

    // A key exists when it has a section, or a section lies below it.
    bool HasKey(std::string_view key) const;
    // Adds an empty section at the end unless the key has its own.
    void AddKey(std::string_view key);

    // The value as a reader sees it: the last one of that name in the key's
    // sections. Nothing when missing. An empty name is the default value (@).
    std::optional<RegValue> FindValue(std::string_view key, std::string_view name) const;
    // Replaces the value in place, or appends it to the key's last section
    // (made when missing). False when the name cannot be written in the format.
    bool SetValue(std::string_view key, std::string_view name, const RegValue& value);

    // Every value as a reader sees it, in file order (a later one of the same
    // key and name hides an earlier one).
    struct Entry {
        std::string key;
        std::string name;
        RegValue value;
    };
    std::vector<Entry> Entries() const;

private:
    struct Line {
        enum class Kind { Other, Section, Value };
        Kind kind = Kind::Other;
        std::string raw;  // bytes as read, line end included; rebuilt when dirty
        std::string text; // raw as ANSI text
        std::string key;  // Section: the key path
        std::string name; // Value: its name, "" for @
        RegValue value;
        bool dirty = false;
    };

    Line PlainLine(std::string text) const;
    std::string FormatValue(const Line& line) const;
    // Gives `line` a line end when it lacks one (the file's last line).
    void EndLine(Line& line) const;
    // Where lines are added at the end: before a UTF-16 file's lone last byte.
    std::size_t End() const { return lines_.size() - (oddByte_ ? 1 : 0); }

    std::vector<Line> lines_;
    std::string eol_ = "\n";
    RegEncoding encoding_ = RegEncoding::Ansi;
    bool unicodeData_ = false; // Version 5.00: text kept in hex is UTF-16LE
    bool oddByte_ = false;     // the last line is a UTF-16 file's lone last byte
};

// Windows' case-blind comparison of key and value names.
bool SameRegName(std::string_view a, std::string_view b);
