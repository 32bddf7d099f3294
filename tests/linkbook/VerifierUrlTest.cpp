/*
 * Runs two text helpers over tables of addresses: one completes what a user typed into a full
 * address, the other decides whether an address may open without a question. A table row pairs an
 * input with its expected result, and a failing row prints its input. The tests share no state and
 * touch no file or window.
 */
#include "linkbook/VerifierUrl.h"
#include "linkbook/UrlScheme.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(VerifierUrlTest, AddsHttpUnlessTheAddressNamesItsOwnScheme) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "http://"},
        {"http://a.example", "http://a.example"},
        {"HTTP://A.EXAMPLE", "HTTP://A.EXAMPLE"},
        {"hTtP://a.example", "hTtP://a.example"},
        {"http://", "http://"},
        {"www.a.example/x", "http://www.a.example/x"},
        {"https://a.example", "https://a.example"},
        {"HTTPS://A.example", "HTTPS://A.example"},
        {"ftp://a.example", "ftp://a.example"},
        {"svn+ssh://a.example/r", "svn+ssh://a.example/r"},
        {"mailto:kyo@a.example", "mailto:kyo@a.example"},
        {"MailTo:kyo@a.example", "MailTo:kyo@a.example"},
        {"exemple.example", "http://exemple.example"},
        {"localhost:8080/x", "http://localhost:8080/x"},
        {"news:comp.lang", "http://news:comp.lang"},
        {"1http://a", "http://1http://a"},
        {"c:\\x\\dodev.dat", "http://c:\\x\\dodev.dat"},
        {"://a.example", "http://://a.example"},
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

TEST(UrlSchemeTest, OnlyWebAndMailAddressesOpenWithoutAsking) {
    const std::pair<std::string, bool> cases[] = {
        {"http://a.example", true},
        {"HTTPS://a.example", true},
        {"ftp://a.example", true},
        {"mailto:kyo@a.example", true},
        {"www.a.example", true},
        {"WWW.a.example/x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<b>x</b>", false},
        {"smb://serveur/partage", false},
        {"/etc/passwd", false},
        {"dodev.dat", false},
        {"exemple.example", false},
        {"", false},
        {"http", false},
        {" http://a.example", false},
    };
    for (const auto& [address, atOnce] : cases) {
        EXPECT_EQ(OpensWithoutAsking(address), atOnce) << address;
    }
    EXPECT_EQ(SchemeOf("HtTpS://x"), "https");
    // A drive letter reads as a scheme, so a non-empty result does not mean a web address.
    EXPECT_EQ(SchemeOf("c:\\x"), "c");
    EXPECT_EQ(SchemeOf("a b:c"), "");
}

} // namespace
