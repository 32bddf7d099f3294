#pragma once
// A fresh book for each test: four empty lists, run-time values reset, the
// beeps and pauses recorded, and a folder of the test's own for its files.
#include "linkbook/LinkBook.h"
#include "platform/core/TStringList.h"
#include "platform/testing/ErrorMessage.h"
#include "platform/testing/RecordingServices.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include <ostream>
#include <string>
#include <vector>

struct Link {
    std::string nom, url, description;
    bool operator==(const Link&) const = default;
};

inline void PrintTo(const Link& link, std::ostream* out) {
    *out << "{" << testing::PrintToString(link.nom) << ", " << testing::PrintToString(link.url)
         << ", " << testing::PrintToString(link.description) << "}";
}

// Holds the file size limit low, so that writes past it fail with EFBIG,
// also for root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int);
};

// A folder under the test HOME named after the running test, empty.
std::string TestFolder();

class BookTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void SetBook(const std::vector<Link>& links);
    std::vector<Link> Book() const;

    TStringList nom, url, description, temp;
    LinkLists lists{nom, url, description, temp};
    RecordingServices services;
    std::string folder;
};
