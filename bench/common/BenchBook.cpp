/*
 * Generates reproducible book data for the benchmarks: MakeBookText writes each link as three
 * CRLF-ended lines, taking the name from RandomText or SharedBeginningName. The generator is
 * seeded with the link count, so equal sizes give equal books.
 */
#include "BenchBook.h"

#include <cstdio>

std::string RandomText(std::mt19937& random, std::size_t length, const char* prefix) {
    static const std::string alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                        "0123456789 ./-_:?=&\xE0\xE9\xE8\xEA\xE7\xF4\xC9";
    std::uniform_int_distribution<std::size_t> size(length * 3 / 4, length * 5 / 4);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text = prefix;
    const std::size_t n = size(random);
    while (text.size() < n) {
        text += alphabet[pick(random)];
    }
    return text;
}

std::string SharedBeginningName(int i) {
    char name[40];
    std::snprintf(name, sizeof name, "Nom du lien num\xE9ro %07d", i + 1);
    return name;
}

std::string MakeBookText(int links, Names names) {
    std::mt19937 random(static_cast<unsigned>(links));
    std::string text;
    // 30 + 60 + 80 bytes on average plus three CRLFs make 176, so 180 rarely needs regrowth.
    text.reserve(static_cast<std::size_t>(links) * 180);
    for (int i = 0; i < links; ++i) {
        text += names == Names::Random ? RandomText(random, 30) : SharedBeginningName(i);
        text += "\r\n";
        text += RandomText(random, 60, "http://www.");
        text += "\r\n";
        text += RandomText(random, 80);
        text += "\r\n";
    }
    return text;
}
