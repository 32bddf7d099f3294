#pragma once
// Four fresh lists in a book of their own, and helpers to set and read
// the book as a list of links.
#include "linkbook/LinkBook.h"
#include "platform/core/TStringList.h"
#include "platform/testing/BookLink.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

struct BookLists {
    TStringList nom, url, description, temp;
    TLinkBook lists{nom, url, description, temp};

    BookLists() = default;
    explicit BookLists(const std::vector<Link>& links) { Set(links); }
    BookLists(const BookLists&) = delete;
    BookLists& operator=(const BookLists&) = delete;

    void Set(const std::vector<Link>& links) {
        for (TStringList* list : {&nom, &url, &description}) {
            list->Clear();
        }
        for (const Link& link : links) {
            nom.Add(link.nom);
            url.Add(link.url);
            description.Add(link.description);
        }
    }

    std::vector<Link> Links() const {
        EXPECT_EQ(nom.Count(), url.Count());
        EXPECT_EQ(nom.Count(), description.Count());
        std::vector<Link> links;
        for (int i = 0; i < nom.Count(); ++i) {
            links.push_back({std::string(nom.Get(i)), std::string(url.Get(i)),
                             std::string(description.Get(i))});
        }
        return links;
    }
};

// The bytes of a fixture file of tests/bookmarks/data.
std::string Fixture(const std::string& name);
std::string FixturePath(const std::string& name);
