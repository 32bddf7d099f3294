// Opening an address through the desktop's opener, xdg-open: what it is
// given, and its failure (no browser) reported when it comes.
#include "platform/gui/Application.h"
#include "platform/gui/qt/QtServices.h"
#include "platform/testing/TempHome.h"

#include <QFile>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// An xdg-open of our own, first on PATH: records its arguments and ends
// with `code`.
class FakeOpener : public ::testing::Test {
protected:
    void SetUp() override { path_ = qgetenv("PATH"); }
    void TearDown() override {
        qputenv("PATH", path_);
        Application().OnOpenFailed = nullptr;
    }
    void Install(int code) {
        const std::string bin = TestHome() + "/bin";
        std::filesystem::create_directories(bin);
        WriteFileBytes(bin + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" >>\"" + Log() +
                                              "\"\nexit " + std::to_string(code) + "\n");
        std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
        qputenv("PATH", QByteArray::fromStdString(bin) + ":" + path_);
        std::filesystem::remove(Log());
    }
    std::string Log() const { return TestHome() + "/opened"; }
    QByteArray path_;
};

TEST_F(FakeOpener, TheAddressReachesXdgOpenAsOneArgument) {
    Install(0);
    QtServices services;
    std::vector<std::string> failed;
    Application().OnOpenFailed = [&](const std::string& file) { failed.push_back(file); };
    EXPECT_TRUE(services.OpenInShell(nullptr, "open", "www.exemple.example/a b;$(x)", 1));
    QTRY_VERIFY_WITH_TIMEOUT(ReadFileBytes(Log()) != "", 5000);
    EXPECT_EQ(ReadFileBytes(Log()), "http://www.exemple.example/a%20b;$(x)\n");
    QTest::qWait(100);
    EXPECT_TRUE(failed.empty());
}

TEST_F(FakeOpener, AnOpenerThatFindsNoBrowserIsReported) {
    Install(3); // what xdg-open ends with when no method opens the address
    QtServices services;
    std::vector<std::string> failed;
    Application().OnOpenFailed = [&](const std::string& file) { failed.push_back(file); };
    EXPECT_TRUE(services.OpenInShell(nullptr, "open", "https://exemple.example/", 1));
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), std::size_t{1}, 5000);
    EXPECT_EQ(failed[0], "https://exemple.example/");
}

} // namespace
