// The name index gives what the plain scan gives, on books and texts chosen
// to hit the comparison's odd spellings, through appends, removals,
// replacements and rebuilds.
#include "Cherche_Dans_ListBox/NameIndex.h"
#include "Cherche_Dans_ListBox/Cherche_Dans_ListBox.h"
#include "Cherche_Dans_ListBox/IndexBuild.h"
#include "Cherche_Dans_ListBox/LiveIds.h"
#include "Cherche_Dans_ListBox/NameKey.h"
#include "platform/core/CompareString.h"
#include "platform/core/TStringList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include <random>
#include <string>
#include <vector>

namespace {

bool SameText(std::string_view a, std::string_view b) {
    a = a.empty() ? "" : a;
    b = b.empty() ? "" : b;
    return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(),
                          static_cast<int>(a.size()), b.data(),
                          static_cast<int>(b.size())) == CSTR_EQUAL;
}

// The index reads bytes as the comparison does: texts are equal exactly when
// their keys are.
TEST(NameKey, ReadsEveryByteAsTheComparisonDoes) {
    for (int a = 0; a < 256; ++a) {
        const std::string x(1, static_cast<char>(a));
        EXPECT_EQ(NameKey::Of(x).empty(), SameText(x, "")) << a;
        for (int b = 0; b < 256; ++b) {
            const std::string y(1, static_cast<char>(b));
            ASSERT_EQ(NameKey::Of(x) == NameKey::Of(y), SameText(x, y)) << a << " " << b;
        }
        for (char c = 'a'; c <= 'z'; ++c) {
            for (char d = 'a'; d <= 'z'; ++d) {
                const std::string two{c, d};
                ASSERT_EQ(NameKey::Of(x) == NameKey::Of(two), SameText(x, two)) << a << " " << two;
            }
        }
    }
}

TEST(NameKey, OrdersAndCutsAsItsKeys) {
    EXPECT_EQ(NameKey::Of("\xC6sop Stra\xDF"
                          "e"),
              "aesop strasse");
    EXPECT_EQ(NameKey::Of(std::string("co\xAD-op\0x", 8)), "co-opx");
    EXPECT_LT(NameKey::ComparePrefix("ab", "abc"), 0);
    EXPECT_EQ(NameKey::ComparePrefix("\xE6zz", "ae"), 0);
    EXPECT_GT(NameKey::ComparePrefix("b", "ae"), 0);
    EXPECT_EQ(NameKey::Compare("\xDF", "ss"), 0);
    EXPECT_GT(NameKey::Compare("\xDF"
                               "a",
                               "ss"),
              0);
    EXPECT_LT(NameKey::CompareNames("oe", "\x9C"
                                          "f"),
              0);
    EXPECT_EQ(NameKey::Head("\x8C"
                            "uvre"),
              NameKey::Head("OEUVRE"));
    EXPECT_LT(NameKey::Head("abcdefg"), NameKey::Head("abcdefga"));
}

TEST(LiveIds, PositionsFollowRemovalsAndAppends) {
    std::mt19937 random(7);
    LiveIds ids;
    ids.Reset(70000); // more than two super blocks
    std::vector<std::uint32_t> model(70000);
    for (std::uint32_t i = 0; i < model.size(); ++i) {
        model[i] = i;
    }
    for (int step = 0; step < 20000; ++step) {
        if (random() % 3 == 0) {
            model.push_back(ids.Append());
        } else if (!model.empty()) {
            const auto at = random() % model.size();
            ids.Remove(model[at]);
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
    ASSERT_EQ(ids.Count(), static_cast<int>(model.size()));
    for (std::size_t i = 0; i < model.size(); i += 97) {
        ASSERT_EQ(ids.IdAt(static_cast<int>(i)), model[i]) << i;
        ASSERT_EQ(ids.PositionOf(model[i]), static_cast<int>(i)) << i;
    }
    EXPECT_EQ(ids.IdAt(static_cast<int>(model.size()) - 1), model.back());
    EXPECT_THROW(ids.IdAt(ids.Count()), std::out_of_range);
}

// Names and texts from a small alphabet, so that they share beginnings, with
// every byte the comparison reads oddly: case pairs, accents, the soft
// hyphen, NUL, the letters read as two and the two letters they read as.
const char Alphabet[] = {'a',    'A',    'e',    'E',    'o',    's',    'S',    't',    'h',
                         'H',    ' ',    '-',    '\xE9', '\xC9', '\xAD', '\0',   '\xE6', '\xC6',
                         '\x9C', '\x8C', '\xDF', '\xFE', '\xDE', '^',    '\x88', '\x01'};

std::string RandomName(std::mt19937& random, std::size_t longest) {
    std::string name(random() % (longest + 1), ' ');
    for (char& c : name) {
        c = Alphabet[random() % sizeof Alphabet];
    }
    return name;
}

// A text to look for: mostly the beginning of a name, retyped with other
// spellings; sometimes anything.
std::string RandomText(std::mt19937& random, const TStringList& names) {
    if (names.Count() == 0 || random() % 4 == 0) {
        return RandomName(random, 6);
    }
    std::string text(names.Get(static_cast<int>(random() % names.Count())));
    text.resize(random() % (text.size() + 2));
    for (char& c : text) {
        switch (random() % 8) {
        case 0:
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            break;
        case 1:
            c = Alphabet[random() % sizeof Alphabet];
            break;
        default:
            break;
        }
    }
    return text;
}

class IndexedBook {
public:
    IndexedBook() : index(names) {}
    void ExpectSameAnswers(std::mt19937& random, int texts) {
        for (int i = 0; i < texts; ++i) {
            const std::string text = RandomText(random, names);
            ASSERT_EQ(index.FirstBeginningWith(text), ChercheDansListBox(text, names))
                << ::testing::PrintToString(text) << " in " << names.Count() << " names";
        }
    }
    TStringList names;
    NameIndex index;
};

TEST(NameIndex, AnswersAsThePlainScanOverRandomBooksAndEdits) {
    std::mt19937 random(2024);
    for (int book = 0; book < 60; ++book) {
        IndexedBook b;
        const int count = static_cast<int>(random() % (book < 50 ? 60 : 3000));
        // Some books' names share their first eight letters, or more.
        const std::string stem = book % 4 == 1 ? "Tht\xDE"
                                                 "aaaa"
                                               : "";
        for (int i = 0; i < count; ++i) {
            b.names.Add(stem + RandomName(random, book % 3 == 0 ? 3 : 10));
        }
        b.index.Rebuild();
        b.ExpectSameAnswers(random, 200);
        for (int edit = 0; edit < 300; ++edit) {
            const int n = b.names.Count();
            switch (random() % 4) {
            case 0:
                b.names.Add(RandomName(random, 10));
                b.index.Added();
                break;
            case 1:
                if (n > 0) {
                    const int at = static_cast<int>(random() % n);
                    b.index.Removing(at);
                    b.names.Delete(at);
                }
                break;
            case 2:
                if (n > 0) {
                    const int at = static_cast<int>(random() % n);
                    b.index.Replacing(at);
                    b.names.Put(at, RandomName(random, 10));
                    b.index.Replaced(at);
                }
                break;
            default:
                b.ExpectSameAnswers(random, 5);
                break;
            }
        }
        b.ExpectSameAnswers(random, 200);
    }
}

// The build sorts keys as bytes, eight units at a time; its two orders are
// those of the names' whole keys, then of their positions, whatever the
// names share: long beginnings, accents, ligatures read as two letters,
// case, soft hyphens, empty names and duplicates.
TEST(IndexBuild, OrdersAsTheWholeKeysThenTheList) {
    const std::vector<std::string> tricky = {"Nom du lien num\xE9ro 0000010",
                                             "nom du lien num\xE9ro 0000001",
                                             "NOM DU LIEN NUM\xC9RO 0000001",
                                             "Nom du lien num\xE9ro 000000",
                                             "Nom du lien num\xE9ro",
                                             "Nom du lien nume\xADro 1",
                                             "Nom du lien numero 1",
                                             "",
                                             "",
                                             "a",
                                             "A",
                                             "\xC6",
                                             "ae",
                                             "\xE6",
                                             "aeb",
                                             "\xC6\xE6\xC6\xE6\xC6\xE6\xC6\xE6x",
                                             "aeaeaeaeaeaeaeaex",
                                             "\x8Cuvres compl\xE8tes, tome 1",
                                             "oeuvres compl\xE8tes, tome 1",
                                             "Stra\xDF"
                                             "e",
                                             "strasse",
                                             std::string("a\0b", 3),
                                             "ab",
                                             "\xAD",
                                             "\xAD\xAD",
                                             "12345678",
                                             "123456789",
                                             "12345678\xAD",
                                             "\xFF",
                                             "\x9F",
                                             "\xE9t\xE9",
                                             "\xC9T\xC9",
                                             "et\xE9"};
    std::mt19937 random(7);
    TStringList names;
    // Enough names, and long enough runs of equal units, for the radix
    // passes as well as the small sorts.
    for (int round = 0; round < 40; ++round) {
        for (const std::string& name : tricky) {
            names.Add(random() % 2 ? name : name + RandomName(random, 3));
        }
    }
    for (int i = 0; i < 3000; ++i) {
        names.Add("Nom du lien num\xE9ro " + std::to_string(random() % 500));
    }
    IndexBuild build(names);
    int steps = 0;
    while (!build.Step()) {
        ++steps;
    }
    EXPECT_GT(steps, 0);
    EXPECT_TRUE(build.Done());

    std::vector<std::uint32_t> regular, irregular;
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(names.Count()); ++i) {
        (NameKey::IsIrregular(names.Get(static_cast<int>(i))) ? irregular : regular).push_back(i);
    }
    auto byKey = [&names](std::uint32_t a, std::uint32_t b) {
        return NameKey::CompareNames(names.Get(static_cast<int>(a)),
                                     names.Get(static_cast<int>(b))) < 0;
    };
    std::stable_sort(regular.begin(), regular.end(), byKey);
    std::stable_sort(irregular.begin(), irregular.end(), byKey);
    EXPECT_EQ(build.Regular(), regular);
    EXPECT_EQ(build.Irregular(), irregular);

    // And the index made of it answers as the scan does.
    NameIndex index(names);
    index.Rebuild();
    for (const std::string& name : tricky) {
        for (std::size_t size = 0; size <= name.size(); ++size) {
            const std::string text = name.substr(0, size);
            EXPECT_EQ(index.FirstBeginningWith(text),
                      ScanFirstBeginningWith(text, names, names.Count()))
                << ::testing::PrintToString(text);
        }
    }

    TStringList none;
    IndexBuild empty(none);
    EXPECT_TRUE(empty.Step());
}

// What Windows finds (windows/compare.md), and the two-letter spellings
// where the bytes a text covers and the letters it reads as differ.
TEST(NameIndex, FindsWhatTheComparisonFinds) {
    struct Case {
        std::vector<std::string> names;
        std::string text;
        int expected;
    };
    const Case cases[] = {
        {{"\x8Cuvre", "oeuvres"}, "oeuvre", 0},
        {{"Orange", "\x8Cuvres compl\xE8tes"}, "oe", 1}, // two letters find the ligature
        {{"\x8Cuvres", "orge"}, "o", 1},                 // no whole byte of "Œ" reads as "o"
        {{"x", "oeil", "\x9C"}, "\x9C", 1},              // the ligature typed finds two letters
        {{"Strasse", "Stra\xDF"
                     "e"},
         "stra\xDF",
         0},
        {{"m\xB2", "m2 immo"}, "m2", 1},
        {{"Le Monde\xA0: actu", "le monde : x"}, "le monde :", 1},
        {{"co-op", "cool"}, "coo", 1},
        {{"b", "co\xADop", "cool"}, "coo", 1}, // a soft hyphen in a name is not read
        {{"\xADz", "a", ""}, "\xAD", 0},       // the soft hyphen alone reads as nothing
        {{"b", "a\xAD"}, "a\xAD", 1},
        {{"xa", "aeb", "\xE6"}, "\xE6", 1},
        {{"\xC6x", "ae"}, "a", 1}, // "Æ" reads as "ae": "a" ends inside it
        {{"a\x00z", "az"}, std::string("a\0", 2), 0},
        {{"x"}, "", 0},
        {{}, "", -1},
    };
    for (const Case& c : cases) {
        IndexedBook b;
        for (const std::string& name : c.names) {
            b.names.Add(name);
        }
        b.index.Rebuild();
        EXPECT_EQ(b.index.FirstBeginningWith(c.text), c.expected)
            << ::testing::PrintToString(c.text);
        EXPECT_EQ(ChercheDansListBox(c.text, b.names), c.expected);
    }
}

// Irregular names past what is worth checking one by one: the index scans
// the names before its best answer instead.
TEST(NameIndex, ManyIrregularNamesStillGiveTheFirstMatch) {
    IndexedBook b;
    for (int i = 0; i < 20000; ++i) {
        b.names.Add("\xC6sop " + std::to_string(i)); // Æ: "a" ends inside it
    }
    b.names.Add("aesop");
    b.names.Add("\xE6z");
    b.index.Rebuild();
    EXPECT_EQ(b.index.FirstBeginningWith("a"), 20000);
    EXPECT_EQ(b.index.FirstBeginningWith("ae "), -1);
    EXPECT_EQ(b.index.FirstBeginningWith("aes"), 0); // "Æs" reads as "aes"
    EXPECT_EQ(b.index.FirstBeginningWith("\xE6"), 0);
    EXPECT_EQ(b.index.FirstBeginningWith("\xE6z"), 20001);
    EXPECT_EQ(b.index.FirstBeginningWith("\xC6sop 19999"), 19999);
}

// Removed names leave ids behind; once those outnumber the live ones the
// ids are given out again from 0, and the answers stay the same.
TEST(NameIndex, KeepsItsAnswersAcrossManyRemovals) {
    std::mt19937 random(5);
    IndexedBook b;
    for (int i = 0; i < 6000; ++i) {
        b.names.Add(RandomName(random, 8));
    }
    b.index.Rebuild();
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 5000; ++i) {
            b.names.Add(RandomName(random, 8));
            b.index.Added();
            const int at = static_cast<int>(random() % b.names.Count());
            b.index.Removing(at);
            b.names.Delete(at);
        }
        b.ExpectSameAnswers(random, 300);
    }
}

} // namespace
