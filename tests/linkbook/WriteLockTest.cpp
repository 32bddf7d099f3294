// Writers of one file take turns through the lock file beside it, without a
// test that waits for a clock: the one waiting is told when it starts to.
#include "platform/core/WriteLock.h"

#include "platform/testing/TestFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using State = FileWriteLock::State;

TEST(WriteLockTest, OneWriterAtATimeTheNextWaitsItsTurn) {
    const std::string path = TestFolder() + "/dodev.dat";
    auto first = std::make_unique<FileWriteLock>(path, 0ms);
    ASSERT_EQ(first->Result(), State::Held);
    EXPECT_EQ(first->LockPath(), WriteLockPathOf(path));
    EXPECT_TRUE(std::filesystem::is_regular_file(first->LockPath()));

    // Held: a writer that may not wait is turned away at once.
    EXPECT_EQ(FileWriteLock(path, 0ms).Result(), State::Busy);

    // One that may wait gets it once the first lets go.
    int waits = 0;
    const FileWriteLock second(path, 30s, [&] {
        ++waits;
        first.reset();
    });
    EXPECT_EQ(second.Result(), State::Held);
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(FileWriteLock(path, 0ms).Result(), State::Busy);
}

TEST(WriteLockTest, WritersInOtherThreadsTakeTurnsToo) {
    const std::string path = TestFolder() + "/dodev.dat";
    auto first = std::make_unique<FileWriteLock>(path, 0ms);
    ASSERT_EQ(first->Result(), State::Held);
    State got = State::Unlocked;
    std::thread other([&] { got = FileWriteLock(path, 0ms).Result(); });
    other.join();
    EXPECT_EQ(got, State::Busy);
    first.reset();
    std::thread again([&] { got = FileWriteLock(path, 0ms).Result(); });
    again.join();
    EXPECT_EQ(got, State::Held);
}

TEST(WriteLockTest, NoLockWhereNoLockFileCanBeMade) {
    const std::string folder = TestFolder();
    const FileWriteLock missing(folder + "/absent/dodev.dat", 0ms);
    EXPECT_EQ(missing.Result(), State::Unlocked);
    const FileWriteLock unnamed("", 0ms);
    EXPECT_EQ(unnamed.Result(), State::Unlocked);
    EXPECT_EQ(Entries(folder), std::vector<std::string>{});
}

} // namespace
