/*
 * Turns the bytes of a .reg file into a list of lines, looks up and edits keys and values on that
 * list, and writes it back. Parse splits and decodes the bytes, checks the header, then sorts what
 * follows into sections, values and other lines; the first line it cannot keep fails the whole
 * file. A line holds its raw bytes beside its decoded text, and Text writes the raw bytes unless
 * SetValue marked the line dirty, when FormatValue builds it anew. A value belongs to the nearest
 * section above it, so lookups walk the list from the top and the order of lines carries meaning.
 */
#include "RegFile.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace {

// Upper case of each Windows-1252 byte, as the registry folds names.
constexpr std::array<unsigned char, 256> MakeUpperTable() {
    std::array<unsigned char, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        table[b] = static_cast<unsigned char>(b);
    }
    for (unsigned b = 'a'; b <= 'z'; ++b) {
        table[b] = static_cast<unsigned char>(b - 0x20);
    }
    // The accented small letters lie 0x20 above their capitals: 0xE9 (é) becomes 0xC9 (É). 0xDF
    // (ß) lies below the range and stays itself.
    for (unsigned b = 0xE0; b <= 0xFE; ++b) {
        if (b != 0xF7) { // the division sign has no capital
            table[b] = static_cast<unsigned char>(b - 0x20);
        }
    }
    // These four pairs are not 0x20 apart, so the loops above do not reach them.
    table[0x9A] = 0x8A; // š Š
    table[0x9C] = 0x8C; // œ Œ
    table[0x9E] = 0x8E; // ž Ž
    table[0xFF] = 0x9F; // ÿ Ÿ
    return table;
}

constexpr auto UpperTable = MakeUpperTable();

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The result is a view into the same bytes, so those must outlive it. A text of blanks alone gives
// an empty view.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// A physical line without its line end.
std::string_view Content(std::string_view raw) {
    // A CR goes only together with the LF after it: a lone CR at the end stays in the content.
    if (!raw.empty() && raw.back() == '\n') {
        raw.remove_suffix(1);
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
        }
    }
    return raw;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The size test comes first because SameRegName finds texts of unequal length different; s is cut
// to the prefix's length for it.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && SameRegName(s.substr(0, prefix.size()), prefix);
}

// A key path as a section may name it: a root HKEY_..., no empty part, not
// a deletion ("[-...]").
bool ValidKeyPath(std::string_view key) {
    if (!StartsWithNoCase(key, "HKEY_")) {
        return false;
    }
    // Each part between backslashes must have a length: HKEY_X\A has parts of 6 and 1 bytes and
    // passes, while a doubled or a trailing backslash leaves a part of 0 and fails.
    std::size_t start = 0;
    while (true) {
        const std::size_t end = key.find('\\', start);
        const std::size_t length = (end == std::string_view::npos ? key.size() : end) - start;
        if (length == 0) {
            return false;
        }
        if (end == std::string_view::npos) {
            return true;
        }
        start = end + 1;
    }
}

// A quoted text from `pos` (on the opening quote), with \\ and \" escaped.
// Leaves `pos` after the closing quote.
std::optional<std::string> ParseQuoted(std::string_view s, std::size_t& pos) {
    if (pos >= s.size() || s[pos] != '"') {
        return std::nullopt;
    }
    std::string out;
    for (++pos; pos < s.size(); ++pos) {
        const char c = s[pos];
        if (c == '"') {
            ++pos;
            return out;
        }
        // A backslash may stand only before another backslash or a quote. It is stepped over here
        // and the character after it is added below, so that an escaped quote does not end the
        // text.
        if (c == '\\') {
            if (pos + 1 >= s.size() || (s[pos + 1] != '\\' && s[pos + 1] != '"')) {
                return std::nullopt;
            }
            ++pos;
        }
        out += s[pos];
    }
    // The text ran out before its closing quote.
    return std::nullopt;
}

// The reverse of ParseQuoted: a\b becomes "a\\b", quotes included.
std::string Quote(std::string_view s) {
    std::string out = "\"";
    for (const char c : s) {
        if (c == '\\' || c == '"') {
            out += '\\';
        }
        out += c;
    }
    return out + '"';
}

// "xx,xx,..." with any blanks; a last empty item (a trailing comma) is allowed.
std::optional<std::string> ParseHexList(std::string_view list) {
    std::string out;
    // No items at all is a valid list: "hex:" alone is a value of no bytes.
    if (TrimBlanks(list).empty()) {
        return out;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = list.find(',', start);
        const bool last = comma == std::string_view::npos;
        const std::string_view item =
            TrimBlanks(list.substr(start, last ? list.npos : comma - start));
        // A trailing comma passes only after at least one byte: "01," gives one byte, while ","
        // and "01,,02" fail.
        if (item.empty() && last && !out.empty()) {
            return out;
        }
        if (item.empty() || item.size() > 2) {
            return std::nullopt;
        }
        int byte = 0;
        // One digit is enough: "f" is 15, and "1f" is 1 * 16 + 15 = 31.
        for (const char c : item) {
            const int digit = HexDigit(c);
            if (digit < 0) {
                return std::nullopt;
            }
            byte = byte * 16 + digit;
        }
        out += static_cast<char>(byte);
        if (last) {
            return out;
        }
        start = comma + 1;
    }
}

bool IsTextType(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// The data after '=': "text", dword:, hex:, hex(n):. With unicodeData, text
// types in hex are UTF-16LE, as regedit 5.00 writes them. `quoting` tells a
// quoted text that is not well formed.
std::optional<RegValue> ParseData(std::string_view data, bool unicodeData, bool& quoting) {
    RegValue value;
    if (!data.empty() && data.front() == '"') {
        std::size_t pos = 0;
        auto text = ParseQuoted(data, pos);
        // Set only when the quoted text itself is malformed. Anything but blanks after the closing
        // quote fails too, but leaves this false, so that Parse reports Data and not Quoting.
        quoting = !text;
        if (!text || !TrimBlanks(data.substr(pos)).empty()) {
            return std::nullopt;
        }
        value.type = REG_SZ;
        // FormatValue looks for this NUL at the end before it writes a value as quoted text again.
        value.data = std::move(*text) + '\0';
        return value;
    }
    if (StartsWithNoCase(data, "dword:")) {
        const std::string_view digits = TrimBlanks(data.substr(6));
        // Eight hex digits fill 32 bits exactly, so the number below cannot overflow. Fewer count
        // as if led by zeros: "dword:1f" is 31.
        if (digits.empty() || digits.size() > 8) {
            return std::nullopt;
        }
        std::uint32_t number = 0;
        for (const char c : digits) {
            const int digit = HexDigit(c);
            if (digit < 0) {
                return std::nullopt;
            }
            number = number * 16 + static_cast<std::uint32_t>(digit);
        }
        value.type = REG_DWORD;
        // The lowest byte goes first, whatever the machine's own order: 0x00000102 is kept as 02
        // 01 00 00.
        for (int i = 0; i < 4; ++i) {
            value.data += static_cast<char>((number >> (8 * i)) & 0xFF);
        }
        return value;
    }
    if (StartsWithNoCase(data, "hex")) {
        std::size_t pos = 3;
        value.type = REG_BINARY;
        if (pos < data.size() && data[pos] == '(') {
            const std::size_t close = data.find(')', pos);
            // Between the parentheses stand one to eight hex digits, which fit the type's 32 bits.
            // For "hex(2):" pos is 3 and close is 5, so 5 - 3 - 1 = 1 digit.
            if (close == std::string_view::npos || close == pos + 1 || close - pos - 1 > 8) {
                return std::nullopt;
            }
            value.type = 0;
            for (std::size_t i = pos + 1; i < close; ++i) {
                const int digit = HexDigit(data[i]);
                if (digit < 0) {
                    return std::nullopt;
                }
                value.type = value.type * 16 + static_cast<DWORD>(digit);
            }
            pos = close + 1;
        }
        if (pos >= data.size() || data[pos] != ':') {
            return std::nullopt;
        }
        auto bytes = ParseHexList(data.substr(pos + 1));
        if (!bytes) {
            return std::nullopt;
        }
        // In memory text is ANSI whichever version the file has. FormatValue converts back under
        // the same condition, so the two must change together.
        value.data =
            unicodeData && IsTextType(value.type) ? AnsiFromUtf16Bytes(*bytes) : std::move(*bytes);
        return value;
    }
    return std::nullopt; // "-" (deletion) and anything else
}

// `column` is where the list starts on its first line, after the name and type already written; it
// decides where that line breaks.
std::string HexList(const std::string& data, std::size_t column, const std::string& eol) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < data.size(); ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        out += Digits[byte >> 4];
        out += Digits[byte & 0xF];
        column += 2;
        if (i + 1 < data.size()) {
            out += ',';
            ++column;
            // The test runs only when another byte follows, so a continued line is never empty.
            // Each byte with its comma takes three columns: a continued line starts at 2 and
            // breaks after 25 bytes, at 2 + 75 = 77.
            if (column > 76) { // regedit's width: continue on the next line
                out += "\\" + eol + "  ";
                column = 2;
            }
        }
    }
    return out;
}

} // namespace

bool SameRegName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    // Folding maps one byte to one byte, which is why unequal lengths could be turned away before
    // any byte is compared.
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (UpperTable[static_cast<unsigned char>(a[i])] !=
            UpperTable[static_cast<unsigned char>(b[i])]) {
            return false;
        }
    }
    return true;
}

RegFile::RegFile() {
    // The members' defaults are already in place here, so a new file has LF line ends and ANSI
    // bytes.
    lines_.push_back(PlainLine(std::string(RegEdit4Header) + eol_));
    lines_.push_back(PlainLine(eol_));
}

RegFile::Line RegFile::PlainLine(std::string text) const {
    Line line;
    // The raw bytes are made first, since the next line moves the text away.
    line.raw = EncodeRegText(text, encoding_);
    line.text = std::move(text);
    return line;
}

std::optional<RegFile> RegFile::Parse(std::string_view bytes, RegParseProblem* problem) {
    using Kind = RegParseProblem::Kind;
    // Lines are counted from 0 here and from 1 in the problem. A caller that passes no `problem`
    // just gets nothing back.
    auto fail = [problem](Kind kind, std::size_t line) -> std::optional<RegFile> {
        if (problem) {
            *problem = {kind, static_cast<int>(line + 1)};
        }
        return std::nullopt;
    };
    RegFile file;
    // The constructor's two lines must go, or the file would have a second header.
    file.lines_.clear();
    file.encoding_ = DetectRegEncoding(bytes);
    // A lone last byte is no UTF-16 character: it stays at the very end, and
    // what is added goes before it, in step with the rest.
    std::string_view oddByte;
    if (file.encoding_ == RegEncoding::Utf16Le && bytes.size() % 2 != 0) {
        oddByte = bytes.substr(bytes.size() - 1);
        bytes.remove_suffix(1);
    }
    const std::vector<std::string_view> physical = SplitRegLines(bytes, file.encoding_);
    // Runs in step with `physical`: text[i] is physical[i] decoded, which lets each line keep both
    // forms.
    std::vector<std::string> text;
    text.reserve(physical.size());
    for (const std::string_view raw : physical) {
        text.push_back(DecodeRegLine(raw, file.encoding_));
    }
    const std::string_view header = text.empty() ? "" : TrimBlanks(Content(text[0]));
    if (header != RegEdit4Header && header != RegEdit5Header) {
        // An ASCII character in UTF-16LE has a zero second byte: a file that starts with 'R' as 52
        // 00 is reported as lacking its mark, not as having a wrong header.
        const bool utf16 = bytes.size() >= 2 && bytes[0] != '\0' && bytes[1] == '\0';
        return fail(utf16 ? Kind::Utf16WithoutBom : Kind::Header, 0);
    }
    file.unicodeData_ = header == RegEdit5Header;
    const std::string_view first = text[0];
    // The header's line end is the one given to every line added or rewritten later; without a CR
    // LF there, it is LF.
    file.eol_ = first.size() >= 2 && first.substr(first.size() - 2) == "\r\n" ? "\r\n" : "\n";
    file.lines_.push_back(
        {Line::Kind::Other, std::string(physical[0]), text[0], {}, {}, {}, false});

    bool inSection = false;
    for (std::size_t i = 1; i < physical.size(); ++i) {
        // A hex list moves `i` on, so the first line's index is kept for reporting a problem.
        const std::size_t start = i;
        const std::string_view content = TrimBlanks(Content(text[i]));
        Line line;
        line.raw = std::string(physical[i]);
        line.text = text[i];
        if (content.empty() || content.front() == ';') {
            line.kind = Line::Kind::Other;
        } else if (content.front() == '[') {
            // The test for ']' comes first: a lone "[" fails it, so size() - 2 cannot wrap below
            // zero.
            if (content.back() != ']' || !ValidKeyPath(content.substr(1, content.size() - 2))) {
                return fail(Kind::Section, start);
            }
            line.kind = Line::Kind::Section;
            line.key = std::string(content.substr(1, content.size() - 2));
            inSection = true;
        } else if (content.front() == '"' || content.front() == '@') {
            if (!inSection) {
                return fail(Kind::OutsideSection, start);
            }
            line.kind = Line::Kind::Value;
            std::size_t pos = 0;
            if (content.front() == '@') {
                pos = 1;
            } else {
                auto name = ParseQuoted(content, pos);
                if (!name) {
                    return fail(Kind::Quoting, start);
                }
                // In memory an empty name means @, so a quoted empty name could not be told from
                // it and is refused.
                if (name->empty()) {
                    return fail(Kind::Data, start);
                }
                line.name = std::move(*name);
            }
            while (pos < content.size() && IsBlank(content[pos])) {
                ++pos;
            }
            if (pos >= content.size() || content[pos] != '=') {
                return fail(Kind::Data, start);
            }
            std::string data(TrimBlanks(content.substr(pos + 1)));
            // A hex list goes on over the next lines while a line ends with '\'.
            if (StartsWithNoCase(data, "hex")) {
                // Taking lines here also keeps the outer loop from reading them again. `raw` and
                // `text` gather them whole, so an unchanged value is written as it was, while
                // `data` loses the backslashes and indents: "hex:01,\" and "  02" join to
                // "hex:01,02".
                while (!data.empty() && data.back() == '\\') {
                    data.pop_back();
                    if (++i >= physical.size()) {
                        return fail(Kind::UnfinishedHex, start);
                    }
                    line.raw += physical[i];
                    line.text += text[i];
                    data += TrimBlanks(Content(text[i]));
                }
            }
            bool quoting = false;
            auto value = ParseData(data, file.unicodeData_, quoting);
            if (!value) {
                return fail(quoting ? Kind::Quoting : Kind::Data, start);
            }
            line.value = std::move(*value);
        } else {
            return fail(Kind::Line, start);
        }
        file.lines_.push_back(std::move(line));
    }
    // The byte is not decoded, so the line's text stays empty. Setting oddByte_ makes End() point
    // before it.
    if (!oddByte.empty()) {
        Line last;
        last.raw = std::string(oddByte);
        file.lines_.push_back(std::move(last));
        file.oddByte_ = true;
    }
    return file;
}

std::string RegFile::Text() const {
    std::string out;
    for (const Line& line : lines_) {
        out += line.dirty ? EncodeRegText(FormatValue(line), encoding_) : line.raw;
    }
    return out;
}

std::string RegFile::FormatValue(const Line& line) const {
    std::string out = line.name.empty() ? "@=" : Quote(line.name) + "=";
    const std::string& data = line.value.data;
    const DWORD type = line.value.type;
    // Quoted text cannot hold a NUL, CR or LF, so the first of these must be the closing NUL
    // itself. "a" with one NUL is quoted; with two NULs, none, or a line break inside, it is
    // written as hex(1): instead. The view needs its length of 3 because its first character is a
    // NUL.
    if (type == REG_SZ && !data.empty() && data.back() == '\0' &&
        data.find_first_of(std::string_view("\0\r\n", 3)) == data.size() - 1) {
        out += Quote(std::string_view(data).substr(0, data.size() - 1));
    } else if (type == REG_DWORD && data.size() == 4) {
        // Read from the top byte down, 02 01 00 00 gives 0x00000102 and is written as
        // dword:00000102. A REG_DWORD of any other size takes the hex form below, which keeps its
        // bytes.
        std::uint32_t number = 0;
        for (int i = 3; i >= 0; --i) {
            number = (number << 8) | static_cast<unsigned char>(data[i]);
        }
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08x", number);
        out += "dword:";
        out += digits;
    } else {
        if (type == REG_BINARY) {
            out += "hex:";
        } else {
            // The longest prefix, "hex(ffffffff):", takes 14 characters and a NUL, so 16 are
            // enough.
            char prefix[16];
            std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(type));
            out += prefix;
        }
        out += HexList(unicodeData_ && IsTextType(type) ? Utf16BytesFromAnsi(data) : data,
                       out.size(), eol_);
    }
    return out + eol_;
}

void RegFile::EndLine(Line& line) const {
    // A dirty line needs nothing, as FormatValue ends it with eol_ anyway. For the others both
    // forms grow together, so that `raw` still matches `text`.
    if (!line.dirty && (line.text.empty() || line.text.back() != '\n')) {
        line.raw += EncodeRegText(eol_, encoding_);
        line.text += eol_;
    }
}

bool RegFile::HasKey(std::string_view key) const {
    for (const Line& line : lines_) {
        if (line.kind != Line::Kind::Section) {
            continue;
        }
        const std::string_view k = line.key;
        // The backslash right after the prefix is what makes a key lie below: HKEY_X\AB does not
        // prove that HKEY_X\A exists.
        if (SameRegName(k, key) || (k.size() > key.size() && k[key.size()] == '\\' &&
                                    SameRegName(k.substr(0, key.size()), key))) {
            return true;
        }
    }
    return false;
}

// Only a section of its own counts here. A key that HasKey finds through a section below it still
// gets one.
void RegFile::AddKey(std::string_view key) {
    for (const Line& line : lines_) {
        if (line.kind == Line::Kind::Section && SameRegName(line.key, key)) {
            return;
        }
    }
    // This reference is good only until the first insert below, which may move the lines.
    Line& last = lines_[End() - 1];
    EndLine(last);
    // A blank line sets the new section off unless one is there already. A line that SetValue
    // added has empty text but is no blank line, hence the test for dirty.
    if (!TrimBlanks(Content(last.text)).empty() || last.dirty) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(End()), PlainLine(eol_));
    }
    std::string header = "[";
    header.append(key).append("]").append(eol_);
    Line section = PlainLine(std::move(header));
    section.kind = Line::Kind::Section;
    section.key = std::string(key);
    // End() is asked again because the blank line may have moved it.
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(End()), std::move(section));
}

std::optional<RegValue> RegFile::FindValue(std::string_view key, std::string_view name) const {
    std::optional<RegValue> found;
    bool inKey = false;
    for (const Line& line : lines_) {
        if (line.kind == Line::Kind::Section) {
            // Set anew at each section, so a key split over several sections is searched in all of
            // them, and a later match replaces an earlier one.
            inKey = SameRegName(line.key, key);
        } else if (line.kind == Line::Kind::Value && inKey && SameRegName(line.name, name)) {
            found = line.value;
        }
    }
    return found;
}

bool RegFile::SetValue(std::string_view key, std::string_view name, const RegValue& value) {
    if (name.find_first_of(std::string_view("\0\r\n", 3)) != std::string_view::npos) {
        return false; // a quoted name cannot hold these
    }
    // Ends as the last match, the one FindValue returns; changing an earlier one would not be seen
    // by a reader.
    int existing = -1;
    int lastSection = -1;
    bool inKey = false;
    for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
        const Line& line = lines_[i];
        if (line.kind == Line::Kind::Section) {
            inKey = SameRegName(line.key, key);
            if (inKey) {
                lastSection = i;
            }
        } else if (line.kind == Line::Kind::Value && inKey && SameRegName(line.name, name)) {
            existing = i;
        }
    }
    if (existing >= 0) {
        lines_[existing].value = value;
        lines_[existing].dirty = true;
        return true;
    }
    // AddKey puts the new section last before End(), so its index is End() - 1.
    if (lastSection < 0) {
        AddKey(key);
        lastSection = static_cast<int>(End()) - 1;
    }
    // After the section's last value, ahead of its trailing blanks and comments.
    int insertAt = lastSection + 1;
    // With the section at 3, a value at 4 and a blank line at 5, insertAt becomes 5 and the blank
    // line moves down. Without values the new line goes right under the section.
    for (int i = lastSection + 1;
         i < static_cast<int>(lines_.size()) && lines_[i].kind != Line::Kind::Section; ++i) {
        if (lines_[i].kind == Line::Kind::Value) {
            insertAt = i + 1;
        }
    }
    // The line above may be the file's last and lack a line end; the new value would otherwise be
    // written onto it.
    EndLine(lines_[insertAt - 1]);
    Line line;
    line.kind = Line::Kind::Value;
    line.name = std::string(name);
    line.value = value;
    // `raw` and `text` stay empty: dirty makes Text build the line from its name and value.
    line.dirty = true;
    lines_.insert(lines_.begin() + insertAt, std::move(line));
    return true;
}

std::vector<RegFile::Entry> RegFile::Entries() const {
    std::vector<Entry> entries;
    // Points into lines_, which does not change during the loop; each entry takes its own copy of
    // the key.
    const std::string* key = nullptr;
    for (const Line& line : lines_) {
        if (line.kind == Line::Kind::Section) {
            key = &line.key;
        } else if (line.kind == Line::Kind::Value && key) {
            entries.push_back({*key, line.name, line.value});
        }
    }
    return entries;
}
