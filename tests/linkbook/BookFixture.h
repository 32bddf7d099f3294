#pragma once
// A fresh book for each test: four empty lists, fresh run-time values, the
// beeps and pauses recorded, and a folder of the test's own for its files.
#include "linkbook/LinkBook.h"
#include "platform/core/TStringList.h"
#include "platform/testing/BookLink.h"
#include "platform/testing/ErrorMessage.h"
#include "platform/testing/RecordingServices.h"
#include "platform/testing/TestFolder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

TStringList ListOf(const std::vector<std::string>& lines);

class BookTest : public testing::Test {
protected:
    void SetUp() override;

    void SetBook(const std::vector<Link>& links);
    std::vector<Link> Book() const;

    TStringList nom, url, description, temp;
    TLinkBook book{nom, url, description, temp};
    RecordingServices services;
    std::string folder;
};

// Suites whose tests lie in a file for every system and one for POSIX alone.
class SauverListesTest : public BookTest {};
class UnreadFileTest : public BookTest {};
