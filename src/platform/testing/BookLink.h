#pragma once
// One link of a book as tests write and compare it, printed readably when a
// comparison fails.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

struct Link {
    std::string nom, url, description;
    bool operator==(const Link&) const = default;
};

inline void PrintTo(const Link& link, std::ostream* out) {
    *out << "{" << testing::PrintToString(link.nom) << ", " << testing::PrintToString(link.url)
         << ", " << testing::PrintToString(link.description) << "}";
}
