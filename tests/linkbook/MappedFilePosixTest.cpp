// A large book is mapped from its file, under a lease: whatever another
// writer then does to the file, the bytes read stay those of the read.
#include "platform/core/Files.h"
#include "platform/core/MappedFile.h"
#include "platform/core/TStringList.h"
#include "platform/testing/TempHome.h"
#include "platform/testing/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

// Past the size from which a file is mapped; every line tells its number.
std::string LargeText() {
    std::string text;
    for (int i = 0; text.size() < 3 * MappedFileThreshold; ++i) {
        text += "Nom du lien numéro " + std::to_string(i) + "\r\n";
    }
    return text;
}

void RunShell(const std::string& command) {
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

struct Writer {
    const char* what;
    std::function<void(const std::string& path)> write;
    std::string fileAfter;
};

TEST(MappedFileTest, WritersInPlaceGetTheFileAndTheReadBytesStay) {
    const std::string path = TestFolder() + "/large.dat";
    const std::string text = LargeText();
    const Writer writers[] = {
        {"this process truncates and writes",
         [](const std::string& file) {
             const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC);
             ASSERT_GE(fd, 0);
             ASSERT_EQ(::write(fd, "court\r\n", 7), 7);
             ::close(fd);
         },
         "court\r\n"},
        {"another program rewrites the start in place",
         [](const std::string& file) {
             RunShell("printf 'XXXXXXXX' | dd of='" + file + "' conv=notrunc status=none");
         },
         "XXXXXXXX" + text.substr(8)},
        {"another program empties it", [](const std::string& file) { RunShell(": > '" + file + "'"); },
         ""},
    };
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.what);
        WriteFileBytes(path, text);
        const WholeFile whole = ReadWholeFile(path);
        if (MappingStateOf(whole) == MappingState::NotMapped) {
            GTEST_SKIP() << "this file system grants no lease: large files are copied";
        }
        writer.write(path);
        EXPECT_EQ(MappingStateOf(whole), MappingState::Copied);
        EXPECT_TRUE(whole.View() == text); // not EXPECT_EQ: megabytes in a failure
        EXPECT_EQ(ReadFileBytes(path), writer.fileAfter);
    }
}

// The lines of a book point into the mapping: a writer emptying the file
// leaves every line readable and as it was.
TEST(MappedFileTest, ABooksLinesOutliveTheFileEmptied) {
    const std::string path = TestFolder() + "/book.dat";
    const std::string text = LargeText();
    WriteFileBytes(path, text);
    TStringList lines;
    lines.LoadFromFile(path);
    RunShell(": > '" + path + "'");
    EXPECT_EQ(JoinLines(lines.Lines()), text);
}

// Someone writing the file as it is read: no lease, a copy of the bytes.
TEST(MappedFileTest, AFileOpenForWritingIsCopied) {
    const std::string path = TestFolder() + "/open.dat";
    const std::string text = LargeText();
    WriteFileBytes(path, text);
    const int writing = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(writing, 0);
    const WholeFile whole = ReadWholeFile(path);
    EXPECT_EQ(MappingStateOf(whole), MappingState::NotMapped);
    EXPECT_TRUE(whole.View() == text);
    ::close(writing);
}

} // namespace
