#include "CompareString.h"

#include "Ansi.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/unorm2.h>
#include <unicode/uset.h>

#include <array>
#include <bitset>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// A collator for one locale and strength, with what it tells about each
// Windows-1252 character taken alone.
struct AnsiCollation {
    UCollator* collator = nullptr;
    // alone[b]: one collation element with a primary weight (not an
    // expansion), and no contraction or prefix rule can be spelled with
    // such characters only.
    std::array<bool, 256> alone{};
    // startsContraction[a][b]: some contraction begins with the two. A text
    // whose first character is alone gives that character's collation
    // element first, unless its first two characters begin a contraction.
    std::array<std::bitset<256>, 256> startsContraction{};
    // For such characters, equal classes mean equal weights at this strength.
    std::array<char, 256> weightClass{};
    // For a character that is not alone but is, canonically, such a letter
    // followed by accents (é is e and an acute), and starts no contraction:
    // the class of the letter, which gives its first collation element.
    // -1 for the others.
    std::array<int, 256> accentedLetterClass{};

    AnsiCollation() { accentedLetterClass.fill(-1); }
    AnsiCollation(const AnsiCollation&) = delete;
    AnsiCollation& operator=(const AnsiCollation&) = delete;
    ~AnsiCollation() {
        if (collator) {
            ucol_close(collator);
        }
    }
};

namespace {

// The locale the user sorts by: LC_ALL, else LC_COLLATE, else LANG, without
// its encoding or modifier ("fr_FR.UTF-8" is "fr_FR"). C and POSIX are root.
std::string UserCollationLocale() {
    std::string name;
    for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && value[0]) {
            name = value;
            break;
        }
    }
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") {
        return "root";
    }
    return name;
}

UCollator* OpenCollator(const std::string& locale, UCollationStrength strength) {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open(locale.c_str(), &status);
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        collator = ucol_open("root", &status);
        if (U_FAILURE(status)) {
            return nullptr;
        }
    }
    ucol_setStrength(collator, strength);
    return collator;
}

// The character of each byte, by index.
const std::u16string& DecodeTable() {
    static const std::u16string table = [] {
        std::string bytes(256, '\0');
        for (int b = 0; b < 256; ++b) {
            bytes[b] = static_cast<char>(b);
        }
        return AnsiToUtf16(bytes);
    }();
    return table;
}

bool AttributeIs(const UCollator* collator, UColAttribute attribute, UColAttributeValue value) {
    UErrorCode status = U_ZERO_ERROR;
    return ucol_getAttribute(collator, attribute, &status) == value && U_SUCCESS(status);
}

// The bytes whose characters make up `units`, or nothing when one of the
// units is no Windows-1252 character (such a rule never applies to our texts).
std::optional<std::vector<int>> BytesOf(std::u16string_view units) {
    const std::u16string& decoded = DecodeTable();
    std::vector<int> bytes;
    for (const char16_t unit : units) {
        const std::size_t b = decoded.find(unit);
        if (b == std::u16string::npos) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<int>(b));
    }
    return bytes;
}

bool IsAsciiAlnum(int b) {
    return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

// Finds the characters that collate alone: not an expansion, a primary
// weight of their own, and no contraction (or prefix rule) can be spelled
// with them only. A text of them maps to one collation element per character,
// so two such texts are equal exactly when they have the same length and
// equal elements position by position; the sort key of the single character
// tells its element apart from any other. Windows-1252 texts hold no
// combining marks (they are always in FCD form), so ICU sees their
// characters as they are and matches contractions on adjacent characters.
void ClassifyCharacters(AnsiCollation& collation) {
    const UCollator* collator = collation.collator;
    // Numeric ordering, a case level or normalisation would weigh characters
    // in context: no shortcut then.
    if (!AttributeIs(collator, UCOL_NUMERIC_COLLATION, UCOL_OFF) ||
        !AttributeIs(collator, UCOL_CASE_LEVEL, UCOL_OFF) ||
        !AttributeIs(collator, UCOL_NORMALIZATION_MODE, UCOL_OFF)) {
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    USet* contractions = uset_openEmpty();
    USet* expansions = uset_openEmpty();
    ucol_getContractionsAndExpansions(collator, contractions, expansions, true, &status);
    const std::u16string& decoded = DecodeTable();

    std::array<bool, 256> alone{};
    for (int b = 0; b < 256 && U_SUCCESS(status); ++b) {
        alone[b] = !uset_contains(expansions, decoded[b]);
    }
    std::vector<std::vector<int>> spellable; // contractions made of our characters
    std::array<bool, 256> startsAny{};       // the first character of some contraction
    const int32_t items = U_SUCCESS(status) ? uset_getItemCount(contractions) : 0;
    for (int32_t i = 0; i < items; ++i) {
        UChar32 start = 0;
        UChar32 end = 0;
        UChar text[64];
        UErrorCode itemStatus = U_ZERO_ERROR;
        const int32_t length = uset_getItem(contractions, i, &start, &end, text, 64, &itemStatus);
        if (U_FAILURE(itemStatus)) {
            alone.fill(false); // cannot be inspected: trust nothing
            break;
        }
        if (length == 0) { // single characters: treat them as taken
            for (int b = 0; b < 256; ++b) {
                if (decoded[b] >= start && decoded[b] <= end) {
                    alone[b] = false;
                    startsAny[b] = true;
                }
            }
        } else if (auto bytes = BytesOf(std::u16string_view(text, length)); !bytes) {
            if (const auto first = BytesOf(std::u16string_view(text, 1))) {
                startsAny[first->front()] = true;
            }
        } else {
            startsAny[bytes->front()] = true;
            if (bytes->size() >= 2) {
                collation.startsContraction[(*bytes)[0]][(*bytes)[1]] = true;
            }
            spellable.push_back(std::move(*bytes));
        }
    }
    uset_close(contractions);
    uset_close(expansions);

    // Sort keys: primary part, then 01 and the lower levels. An empty primary
    // part is an ignorable or a lone accent: out too.
    std::array<std::string, 256> keys;
    for (int b = 0; b < 256; ++b) {
        if (!alone[b]) {
            continue;
        }
        uint8_t key[64];
        const int32_t length = ucol_getSortKey(collator, &decoded[b], 1, key, sizeof key);
        if (length <= 0 || length > static_cast<int32_t>(sizeof key) || key[0] <= 1) {
            alone[b] = false;
            continue;
        }
        keys[b].assign(reinterpret_cast<const char*>(key), static_cast<std::size_t>(length));
    }
    // A contraction needs all its characters: one of them taken out is enough
    // to keep it out of reach. Rather a sign than a letter or digit ("l" with
    // the middle dot loses the dot), else its last character (Danish "aa").
    for (const bool lettersToo : {false, true}) {
        for (const auto& bytes : spellable) {
            bool reachable = true;
            for (const int b : bytes) {
                reachable = reachable && alone[b];
            }
            if (!reachable) {
                continue;
            }
            int out = lettersToo ? bytes.back() : -1;
            for (const int b : bytes) {
                if (!IsAsciiAlnum(b)) {
                    out = b;
                }
            }
            if (out >= 0) {
                alone[out] = false;
            }
        }
    }

    std::map<std::string, char> classes;
    for (int b = 0; b < 256; ++b) {
        if (alone[b]) {
            const auto found = classes.emplace(keys[b], static_cast<char>(classes.size())).first;
            collation.alone[b] = true;
            collation.weightClass[b] = found->second;
        }
    }

    // ICU collates canonically equivalent texts alike, so "é" begins as
    // "e" + acute does: with e's own element, as long as no contraction
    // starts with e or with é.
    const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
    for (int b = 0; b < 256 && U_SUCCESS(status); ++b) {
        if (collation.alone[b] || startsAny[b]) {
            continue;
        }
        UChar decomposition[8];
        UErrorCode decomposeStatus = U_ZERO_ERROR;
        const int32_t length =
            unorm2_getDecomposition(nfd, decoded[b], decomposition, 8, &decomposeStatus);
        if (U_FAILURE(decomposeStatus) || length < 2) {
            continue;
        }
        const auto letter = BytesOf(std::u16string_view(decomposition, 1));
        if (!letter || !collation.alone[letter->front()] || startsAny[letter->front()]) {
            continue;
        }
        bool accentsOnly = true;
        for (int32_t i = 1; i < length; ++i) {
            accentsOnly = accentsOnly && u_getCombiningClass(decomposition[i]) != 0;
        }
        if (accentsOnly) {
            collation.accentedLetterClass[b] =
                static_cast<unsigned char>(collation.weightClass[letter->front()]);
        }
    }
}

// Collators live for the whole run, one per locale and strength: they are
// used at every keystroke of the search.
const AnsiCollation* CollationFor(bool ignoreCase) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<AnsiCollation>> cache;
    const std::string locale = UserCollationLocale();
    const std::string cacheKey = locale + (ignoreCase ? "/2" : "/3");
    std::lock_guard lock(mutex);
    auto& entry = cache[cacheKey];
    if (!entry) {
        entry = std::make_unique<AnsiCollation>();
        entry->collator = OpenCollator(locale, ignoreCase ? UCOL_SECONDARY : UCOL_TERTIARY);
        if (entry->collator && ignoreCase) {
            ClassifyCharacters(*entry);
        }
    }
    return entry.get();
}

bool SameCollated(const AnsiCollation& collation, std::u16string_view a, std::u16string_view b) {
    return collation.collator &&
           ucol_strcoll(collation.collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                        static_cast<int32_t>(b.size())) == UCOL_EQUAL;
}

} // namespace

int CompareStringA(LCID /*locale*/, DWORD flags, const char* text1, int length1, const char* text2,
                   int length2) {
    if (!text1 || !text2 || length1 < -1 || length2 < -1) {
        return 0;
    }
    const AnsiCollation* collation = CollationFor((flags & NORM_IGNORECASE) != 0);
    if (!collation->collator) {
        return 0;
    }
    const std::u16string a =
        AnsiToUtf16(std::string_view(text1, length1 < 0 ? std::strlen(text1) : length1));
    const std::u16string b =
        AnsiToUtf16(std::string_view(text2, length2 < 0 ? std::strlen(text2) : length2));
    switch (ucol_strcoll(collation->collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                         static_cast<int32_t>(b.size()))) {
    case UCOL_LESS:
        return CSTR_LESS_THAN;
    case UCOL_EQUAL:
        return CSTR_EQUAL;
    case UCOL_GREATER:
        return CSTR_GREATER_THAN;
    }
    return 0;
}

bool AnsiSameTextCollated(std::string_view a, std::string_view b) {
    return SameCollated(*CollationFor(true), AnsiToUtf16(a), AnsiToUtf16(b));
}

bool AnsiComparesAlone(char c) {
    return CollationFor(true)->alone[static_cast<unsigned char>(c)];
}

namespace {

// The class of the text's first collation element, when it is known from
// its first characters; -1 otherwise.
int FirstClass(const AnsiCollation& collation, std::string_view text) {
    const auto first = static_cast<unsigned char>(text[0]);
    if (!collation.alone[first]) {
        return collation.accentedLetterClass[first];
    }
    if (text.size() >= 2 &&
        collation.startsContraction[first][static_cast<unsigned char>(text[1])]) {
        return -1;
    }
    return static_cast<unsigned char>(collation.weightClass[first]);
}

} // namespace

AnsiSameTextMatcher::AnsiSameTextMatcher(std::string_view text)
    : collation_(CollationFor(true)), text_(text), text16_(AnsiToUtf16(text)) {
    const AnsiCollation& collation = *collation_;
    textAlone_ = true;
    for (const char c : text_) {
        const auto b = static_cast<unsigned char>(c);
        textAlone_ = textAlone_ && collation.alone[b];
        textClasses_ += collation.weightClass[b];
    }
    textFirstClass_ = text_.empty() ? -1 : FirstClass(collation, text_);
}

bool AnsiSameTextMatcher::Matches(std::string_view other) {
    const AnsiCollation& collation = *collation_;
    const auto* weightClass = collation.weightClass.data();
    // Different first collation elements: the texts differ.
    if (textFirstClass_ >= 0 && !other.empty()) {
        const int otherFirstClass = FirstClass(collation, other);
        if (otherFirstClass >= 0 && otherFirstClass != textFirstClass_) {
            return false;
        }
    }
    if (textAlone_) {
        const auto* alone = collation.alone.data();
        bool otherAlone = true;
        bool same = other.size() == text_.size();
        for (std::size_t i = 0; i < other.size(); ++i) {
            const auto o = static_cast<unsigned char>(other[i]);
            if (!alone[o]) {
                otherAlone = false;
                break;
            }
            if (weightClass[o] != textClasses_[i]) {
                // Every character so far stands alone, so the weights so far
                // are theirs; when the next one stands alone too it cannot
                // join this one into a contraction: the texts differ here.
                if (i + 1 == other.size() || alone[static_cast<unsigned char>(other[i + 1])]) {
                    return false;
                }
                same = false;
            }
        }
        if (otherAlone) {
            return same;
        }
    }
    // Decoded into a buffer kept from call to call: no allocation per item.
    const std::u16string& decode = DecodeTable();
    buffer_.resize(other.size());
    for (std::size_t i = 0; i < other.size(); ++i) {
        buffer_[i] = decode[static_cast<unsigned char>(other[i])];
    }
    return SameCollated(collation, text16_, buffer_);
}
