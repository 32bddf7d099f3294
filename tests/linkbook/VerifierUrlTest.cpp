#include "linkbook/VerifierUrl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(VerifierUrlTest, AddsTheSchemeUnlessItIsAlreadyThereInAnyCase) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "http://"},
        {"http://a.example", "http://a.example"},
        {"HTTP://A.EXAMPLE", "HTTP://A.EXAMPLE"},
        {"hTtP://a.example", "hTtP://a.example"},
        {"http://", "http://"},
        {"www.a.example/x", "http://www.a.example/x"},
        {"https://a.example", "http://https://a.example"},
        {"ftp://a.example", "http://ftp://a.example"},
        {"mailto:kyo@a.example", "http://mailto:kyo@a.example"},
        {"http:/", "http://http:/"},
        {"http", "http://http"},
        {" http://a.example", "http:// http://a.example"},
        {"http:\\\\a.example", "http://http:\\\\a.example"},
        {"\xE8ttp://a", "http://\xE8ttp://a"},
    };
    for (const auto& [typed, completed] : cases) {
        EXPECT_EQ(VerifierUrl(typed), completed) << typed;
        EXPECT_EQ(VerifierUrl(VerifierUrl(typed)), completed) << "twice: " << typed;
    }
}

} // namespace
