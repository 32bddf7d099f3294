/*
 * Checks a registry kept as a .reg text file: which keys open, how values read back, and that a
 * write leaves the rest of the file as it was. Tests plant bytes in the file, act through
 * TRegistry, then compare the returned text or the whole file. An access sets RootKey, calls
 * OpenKey, then reads or writes. The tests share one settings path, taken from the environment, so
 * the fixture empties its folder first and restores the variable after. Later tests set processes
 * and threads writing at once, and feed in version 5.00 exports in three encodings.
 */
#include "platform/core/Exceptions.h"
#include "platform/core/RegFile.h"
#include "platform/core/TRegistry.h"
#include "platform/testing/ErrorMessage.h"
#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string Key = "SOFTWARE\\Zorlaque\\Dodev_Kyo";
// The same key as its header line in the file, where the root is spelled out; this and Key must
// change together.
const std::string Section = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorlaque\\Dodev_Kyo]";

// Gives a test an empty settings folder and shortcuts to the file's raw bytes, so that a result
// can be checked without going through the code under test.
class Registry : public testing::Test {
protected:
    void SetUp() override {
        TestHome();
        // The variable must be set by now, because assigning a null pointer to a std::string is
        // undefined.
        savedConfig_ = std::getenv("XDG_CONFIG_HOME");
        // The whole folder goes, not just the file, so a first write also has to create the
        // folder.
        fs::remove_all(fs::path(RegistryFilePath()).parent_path());
    }
    // Some tests point the variable elsewhere; without this the next test would start from their
    // path.
    void TearDown() override { setenv("XDG_CONFIG_HOME", savedConfig_.c_str(), 1); }

    static std::string File() { return ReadFileBytes(RegistryFilePath()); }
    static bool FileExists() { return fs::exists(RegistryFilePath()); }
    static void SetFile(const std::string& bytes) { WriteFileBytes(RegistryFilePath(), bytes); }

    // Reads `name` with a fresh object, as the program does.
    static std::string Read(const std::string& name) {
        TRegistry reg;
        reg.RootKey = HKEY_LOCAL_MACHINE;
        // The result is not checked: with no key open ReadString gives "", which the caller's
        // comparison then shows.
        reg.OpenKey(Key, false);
        return reg.ReadString(name);
    }
    static void Write(const std::string& name, const std::string& value) {
        TRegistry reg;
        reg.RootKey = HKEY_LOCAL_MACHINE;
        // If the key cannot be opened, WriteString throws, and that fails the calling test.
        reg.OpenKey(Key, true);
        reg.WriteString(name, value);
    }

private:
    std::string savedConfig_;
};

} // namespace

TEST_F(Registry, FileLivesUnderXdgConfigHomeOrHomeConfig) {
    const std::string home = std::getenv("HOME");
    setenv("XDG_CONFIG_HOME", "/some/where", 1);
    EXPECT_EQ(RegistryFilePath(), "/some/where/Zorlaque/Dodev_Kyo.reg");
    // An empty variable counts as unset and falls back to the folder under HOME.
    setenv("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ(RegistryFilePath(), home + "/.config/Zorlaque/Dodev_Kyo.reg");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(RegistryFilePath(), home + "/.config/Zorlaque/Dodev_Kyo.reg");
}

TEST_F(Registry, FirstOpenWithCreationMakesTheFileWithTheEmptyKey) {
    TRegistry reg;
    reg.RootKey = HKEY_LOCAL_MACHINE;
    ASSERT_TRUE(reg.OpenKey(Key, true));
    EXPECT_TRUE(reg.HasOpenKey());
    // The signature, a blank line and the bare header: creating a key writes no value.
    const std::string created = "REGEDIT4\n\n" + Section + "\n";
    EXPECT_EQ(File(), created);
    EXPECT_EQ(reg.ReadString("OnTop"), "");

    // Opening again changes nothing; the other root gets its own section.
    ASSERT_TRUE(reg.OpenKey(Key, true));
    EXPECT_EQ(File(), created);
    reg.RootKey = HKEY_CURRENT_USER;
    // The leading backslash is dropped, so the header is spelled as for the first root. A blank
    // line separates the two sections.
    ASSERT_TRUE(reg.OpenKey("\\" + Key, true));
    EXPECT_EQ(File(), created + "\n[HKEY_CURRENT_USER\\SOFTWARE\\Zorlaque\\Dodev_Kyo]\n");
}

TEST_F(Registry, WithoutCreationOnlyAnExistingKeyOpens) {
    TRegistry reg;
    reg.RootKey = HKEY_LOCAL_MACHINE;
    EXPECT_FALSE(reg.OpenKey(Key, false)); // no file
    EXPECT_FALSE(reg.HasOpenKey());
    // Without an open key, reading is quiet and gives "", while writing throws.
    EXPECT_EQ(reg.ReadString("sauvegarde"), "");
    EXPECT_EQ(MessageOf<ERegistryException>([&] { reg.WriteString("sauvegarde", "/x"); }),
              "Failed to set data for 'sauvegarde'");
    // Neither the refused open nor the failed write may leave a file behind.
    EXPECT_FALSE(FileExists());

    SetFile("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\n\"sauvegarde\"=\"/y\"\n");
    EXPECT_FALSE(reg.OpenKey(Key, false));
    // The section for Other shows that SOFTWARE exists, but says nothing of a sibling below it.
    EXPECT_FALSE(reg.OpenKey("SOFTWARE\\Zorlaque", false));

    // A key is there when it or a key below it has a section; case is ignored.
    SetFile("REGEDIT4\n\n[hkey_local_machine\\software\\zorlaque\\DODEV_KYO\\Sub]\n"
            "[HKEY_LOCAL_MACHINE\\software\\ZORLAQUE\\dodev_kyo]\n\"SAUVEGARDE\"=\"/z\"\n");
    // This key has no section of its own; it opens because a section for a key below it is there.
    EXPECT_TRUE(reg.OpenKey("SOFTWARE\\Zorlaque", false));
    EXPECT_TRUE(reg.OpenKey(Key, false));
    EXPECT_EQ(reg.ReadString("sauvegarde"), "/z");
    // The same path under the other root is a different key, and the file holds none of it.
    reg.RootKey = HKEY_CURRENT_USER;
    EXPECT_FALSE(reg.OpenKey(Key, false));
}

TEST_F(Registry, ClosedOrFailedOpenHoldsNoKey) {
    SetFile("REGEDIT4\n\n" + Section + "\n\"OnTop\"=\"1\"\n");
    TRegistry reg;
    reg.RootKey = HKEY_LOCAL_MACHINE;
    ASSERT_TRUE(reg.OpenKey(Key, false));
    EXPECT_EQ(reg.ReadString("OnTop"), "1");
    reg.CloseKey();
    EXPECT_EQ(reg.ReadString("OnTop"), "");

    ASSERT_TRUE(reg.OpenKey(Key, false));
    EXPECT_FALSE(reg.OpenKey("SOFTWARE\\Missing", false)); // the old key is closed too
    EXPECT_EQ(reg.ReadString("OnTop"), "");
    EXPECT_EQ(MessageOf<ERegistryException>([&] { reg.WriteString("OnTop", "0"); }),
              "Failed to set data for 'OnTop'");
    EXPECT_FALSE(reg.OpenKey("SOFTWARE\\\\Zorlaque", true)); // an empty part names no key
}

TEST_F(Registry, ReadStringFollowsTheValueType) {
    // One key is split over two sections with another key between them, and the last line has no
    // line end. The values cover quoted text and typed hex data, including a list continued over
    // three lines.
    SetFile("REGEDIT4\r\n"
            "\r\n" +
            Section +
            "\r\n"
            "\"OnTop\"=dword:0000000a\r\n"
            "\"Binary\"=hex:41,42\r\n"
            "\"Multi\"=hex(7):41,00,00\r\n"
            "\"Text\"=\"a\\\"b\\\\c\"\r\n"
            "\"Ansi\"=\"\xE9t\xE9 \x80\"\r\n"
            "\"Nul\"=hex(1):41,42,00,43,00\r\n"
            "\"NoNul\"=hex(1):41,42\r\n"
            "\"Expand\"=hex(2):25,50,41,54,48,25,00\r\n"
            "\"EmptyBinary\"=hex:\r\n"
            "\"EmptyDword\"=hex(4):\r\n"
            "\"EmptyText\"=\"\"\r\n"
            "\"Long\"=hex(1):41,42,\\\r\n"
            "  43,\\\r\n"
            "  44,00\r\n"
            "\"Twice\"=\"first\"\r\n"
            "\"twice\"=\"second\"\r\n"
            "@=\"default\"\r\n"
            "\r\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\r\n"
            "\"Elsewhere\"=\"no\"\r\n" +
            Section + "\r\n\"Later\"=\"merged\"");
    struct Case {
        const char* name;
        std::string expected; // or the exception's message
    };
    // Only the two text types, 1 and 2, give text. It ends at the first zero byte, so
    // 41,42,00,43,00 reads "AB", and a missing zero does no harm. %PATH% is not expanded. Data of
    // no bytes reads as "" whatever its type. Of two names that differ only in case the later
    // wins, and both sections of the key are searched.
    const Case cases[] = {
        {"OnTop", "Invalid data type for 'OnTop'"},
        {"Binary", "Invalid data type for 'Binary'"},
        {"Multi", "Invalid data type for 'Multi'"},
        {"Text", "a\"b\\c"},
        {"Ansi", "\xE9t\xE9 \x80"},
        {"Nul", "AB"},
        {"NoNul", "AB"},
        {"Expand", "%PATH%"},
        {"EmptyBinary", ""},
        {"EmptyDword", ""},
        {"EmptyText", ""},
        {"Long", "ABCD"},
        {"TWICE", "second"},
        {"", "default"},
        {"Elsewhere", ""},
        {"Missing", ""},
        {"Later", "merged"},
    };
    TRegistry reg;
    reg.RootKey = HKEY_LOCAL_MACHINE;
    ASSERT_TRUE(reg.OpenKey(Key, false));
    for (const Case& c : cases) {
        std::string got;
        const auto error = ThrownMessage<ERegistryException>([&] { got = reg.ReadString(c.name); });
        // The error holds a message only if the read threw; otherwise the text that was read is
        // compared.
        EXPECT_EQ(error.value_or(got), c.expected) << c.name;
    }
}

TEST_F(Registry, ValuesAreReadFreshAtEachCall) {
    TRegistry reader;
    reader.RootKey = HKEY_LOCAL_MACHINE;
    ASSERT_TRUE(reader.OpenKey(Key, true));
    EXPECT_EQ(reader.ReadString("OnTop"), "");
    Write("OnTop", "1");
    EXPECT_EQ(reader.ReadString("OnTop"), "1");
    // This goes round TRegistry altogether, so a reader that kept values in memory would still
    // answer "1".
    SetFile("REGEDIT4\n\n" + Section + "\n\"OnTop\"=\"0\"\n");
    EXPECT_EQ(reader.ReadString("OnTop"), "0");
}

TEST_F(Registry, UnparsableFileIsNeverOpenedNorRewritten) {
    // The faults include a wrong signature, a value before any section, an open quote, a bad hex
    // digit (4g), a continuation with nothing after it, a dword of nine digits, a backslash that
    // escapes nothing, and a header with no root or no closing bracket. The deletion forms, "=-"
    // and "[-", are refused too.
    const std::string bad[] = {
        "REGEDIT5\n\n" + Section + "\n",
        "Windows Registry Editor Version 4.00\n\n" + Section + "\n",
        "\xFF\xFEW\0i\0n\0\n\0",
        // A Version 5.00 export in UTF-16 that lost its byte-order mark.
        std::string("W\0i\0n\0d\0o\0w\0s\0\r\0\n\0", 18),
        "REGEDIT4\n\"OnTop\"=\"1\"\n" + Section + "\n",
        "REGEDIT4\n\n" + Section + "\n\"OnTop\"=\"1\n",
        "REGEDIT4\n\n" + Section + "\n\"OnTop\"=hex:4g\n",
        "REGEDIT4\n\n" + Section + "\n\"OnTop\"=hex:41,\\\n",
        "REGEDIT4\n\n" + Section + "\n\"OnTop\"=dword:123456789\n",
        "REGEDIT4\n\n" + Section + "\n\"OnTop\"=-\n",
        "REGEDIT4\n\n" + Section + "\n\"On\\Top\"=\"1\"\n",
        "REGEDIT4\n\n" + Section + "\nOnTop=1\n",
        "REGEDIT4\n\n[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorlaque\\Dodev_Kyo]\n",
        "REGEDIT4\n\n[SOFTWARE\\Zorlaque\\Dodev_Kyo]\n",
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorlaque\\Dodev_Kyo\n",
    };
    for (const std::string& bytes : bad) {
        SCOPED_TRACE(bytes);
        EXPECT_FALSE(RegFile::Parse(bytes).has_value());
        SetFile(bytes);
        TRegistry reg;
        reg.RootKey = HKEY_LOCAL_MACHINE;
        // Permission to create must not matter here: making the key would mean replacing contents
        // that could not be understood.
        EXPECT_FALSE(reg.OpenKey(Key, true));
        EXPECT_FALSE(reg.OpenKey(Key, false));
        EXPECT_EQ(reg.ReadString("OnTop"), "");
        EXPECT_EQ(MessageOf<ERegistryException>([&] { reg.WriteString("OnTop", "1"); }),
                  "Failed to set data for 'OnTop'");
        // Compared after the opens and the write have all failed, so none of them may have touched
        // the file.
        EXPECT_EQ(File(), bytes);
    }

    // Spoilt after the key was opened: reads give "", writes fail, bytes stay.
    TRegistry reg;
    reg.RootKey = HKEY_LOCAL_MACHINE;
    SetFile("REGEDIT4\n\n" + Section + "\n\"OnTop\"=\"1\"\n");
    ASSERT_TRUE(reg.OpenKey(Key, false));
    // The key was opened while the file was sound, so this shows that reads and writes parse the
    // file anew.
    SetFile("REGEDIT4\n\n" + Section + "\n\"OnTop\"=\"1\"\ngarbage\n");
    EXPECT_EQ(reg.ReadString("OnTop"), "");
    EXPECT_EQ(MessageOf<ERegistryException>([&] { reg.WriteString("OnTop", "0"); }),
              "Failed to set data for 'OnTop'");
    EXPECT_EQ(File(), "REGEDIT4\n\n" + Section + "\n\"OnTop\"=\"1\"\ngarbage\n");
}

// What a writer that crashed leaves behind: no values, and the next write
// makes it a settings file again.
TEST_F(Registry, AnEmptyFileHoldsNoValuesAndTakesWrites) {
    SetFile("");
    TRegistry reg;
    reg.RootKey = HKEY_LOCAL_MACHINE;
    // An empty file has no section to open, yet unlike an unparsable one it accepts a creating
    // open below.
    EXPECT_FALSE(reg.OpenKey(Key, false));
    EXPECT_EQ(reg.ReadString("OnTop"), "");
    ASSERT_TRUE(reg.OpenKey(Key, true));
    EXPECT_EQ(reg.ReadString("OnTop"), "");
    reg.WriteString("OnTop", "1");
    EXPECT_EQ(File(), "REGEDIT4\n\n" + Section + "\n\"OnTop\"=\"1\"\n");
}

TEST_F(Registry, AWriteKeepsEverythingElseByteForByte) {
    for (const std::string eol : {"\n", "\r\n"}) {
        SCOPED_TRACE(eol == "\n" ? "LF" : "CRLF");
        // The head ends just after the last value of the key and the tail begins with the blank
        // line, so a new value belongs exactly where the two meet.
        const std::string head = "REGEDIT4" + eol + eol + "; kept as it is" + eol +
                                 "[HKEY_CURRENT_USER\\Software\\Someone]" + eol +
                                 "\"Size\"=dword:00000010" + eol + "\"Blob\"=hex:01,02,\\" + eol +
                                 "    03" + eol + eol + Section + eol + "\"OnTop\" = \"0\"" + eol +
                                 "\"Path\"=hex(2):25,48,4f,4d,45,25,00" + eol;
        const std::string tail = eol + ";trailing comment" + eol +
                                 "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorlaque\\Dodev_Kyo\\Sub]" + eol +
                                 "@=\"x\"";
        SetFile(head + tail);
        // Parsing and printing with no change in between must give the same bytes, comments and
        // odd spacing included.
        ASSERT_EQ(RegFile::Parse(head + tail)->Text(), head + tail);

        Write("NEW", "v");
        EXPECT_EQ(File(), head + "\"NEW\"=\"v\"" + eol + tail);
        // The name matches "Path" whatever the case. The value keeps its line and the spelling of
        // its name, but its expandable hex data gives way to plain quoted text.
        Write("path", "p");
        const std::string changed =
            "REGEDIT4" + eol + eol + "; kept as it is" + eol +
            "[HKEY_CURRENT_USER\\Software\\Someone]" + eol + "\"Size\"=dword:00000010" + eol +
            "\"Blob\"=hex:01,02,\\" + eol + "    03" + eol + eol + Section + eol +
            "\"OnTop\" = \"0\"" + eol + "\"Path\"=\"p\"" + eol + "\"NEW\"=\"v\"" + eol + tail;
        EXPECT_EQ(File(), changed);

        // A key with no section yet goes at the end, after a line end and a blank line.
        TRegistry reg;
        reg.RootKey = HKEY_CURRENT_USER;
        ASSERT_TRUE(reg.OpenKey("Software\\New", true));
        reg.WriteString("a", "b");
        // The tail has no final line end, so the first one closes that line and the second makes
        // the blank line.
        EXPECT_EQ(File(), changed + eol + eol + "[HKEY_CURRENT_USER\\Software\\New]" + eol +
                              "\"a\"=\"b\"" + eol);
    }
}

TEST_F(Registry, TextsRoundTripThroughTheFile) {
    std::string everyByte;
    // Zero is left out because a text ends there when read back; the "nul" row covers it.
    for (int b = 1; b < 256; ++b) {
        everyByte += static_cast<char>(b);
    }
    struct Case {
        std::string name;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"quote", "a\"b", "a\"b"},
        {"backslash", "C:\\dodev.dat", "C:\\dodev.dat"},
        {"trailing backslash", "dir\\", "dir\\"},
        {"escaped already", "\\\"", "\\\""},
        {"empty", "", ""},
        {"ansi", "\xC9t\xE9 \x80\x9C\xFF", "\xC9t\xE9 \x80\x9C\xFF"},
        {"crlf", "one\r\ntwo", "one\r\ntwo"},
        {"lf", "\n", "\n"},
        {"cr", "a\rb", "a\rb"},
        {"nul", std::string("be\0fore", 7), "be"},
        {"every byte", everyByte, everyByte},
        {"na\"me\\with", "x", "x"},
        {"", "default", "default"},
    };
    // All the writes come before any read, so a write that spoilt an earlier value would show.
    for (const Case& c : cases) {
        Write(c.name, c.text);
    }
    for (const Case& c : cases) {
        EXPECT_EQ(Read(c.name), c.expected) << c.name;
    }
    const std::string file = File();
    EXPECT_NE(file.find("\"quote\"=\"a\\\"b\""), std::string::npos);
    // A line break cannot stand inside a quoted value, so such text is stored as hex with its
    // closing zero: 0a,00.
    EXPECT_NE(file.find("\"lf\"=hex(1):0a,00"), std::string::npos);
    // All seven bytes are stored, followed by the closing zero, although reading stops after "be".
    EXPECT_NE(file.find("\"nul\"=hex(1):62,65,00,66,6f,72,65,00"), std::string::npos);
    EXPECT_NE(file.find("@=\"default\""), std::string::npos);
    // The long hex list goes on over several lines.
    EXPECT_NE(file.find(",\\\n  "), std::string::npos);
}

TEST_F(Registry, AWriteRecreatesAKeyRemovedSinceItWasOpened) {
    TRegistry reg;
    reg.RootKey = HKEY_LOCAL_MACHINE;
    ASSERT_TRUE(reg.OpenKey(Key, true));
    // The open object still holds the key while its section vanishes from the file; the write must
    // put the section back after the others.
    SetFile("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\n");
    reg.WriteString("OnTop", "1");
    EXPECT_EQ(File(), "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\n\n" + Section +
                          "\n\"OnTop\"=\"1\"\n");

    // Now the folder is gone as well, so the write has to make the folder, the signature and the
    // section again.
    fs::remove_all(fs::path(RegistryFilePath()).parent_path());
    reg.WriteString("OnTop", "0");
    EXPECT_EQ(File(), "REGEDIT4\n\n" + Section + "\n\"OnTop\"=\"0\"\n");
}

TEST_F(Registry, OpenFailsWhenTheFolderOrFileIsUnusable) {
    // A plain file where the folder should be: it cannot be created.
    const std::string config = TestHome() + "/blocked";
    // The settings folder would have this very name.
    WriteFileBytes(config + "/Zorlaque", "not a folder");
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    TRegistry reg;
    reg.RootKey = HKEY_LOCAL_MACHINE;
    EXPECT_FALSE(reg.OpenKey(Key, true));
    EXPECT_FALSE(reg.OpenKey(Key, false));

    // A folder where the file should be: it cannot be read.
    const std::string config2 = TestHome() + "/unreadable";
    fs::create_directories(config2 + "/Zorlaque/Dodev_Kyo.reg");
    setenv("XDG_CONFIG_HOME", config2.c_str(), 1);
    EXPECT_FALSE(reg.OpenKey(Key, true));
    EXPECT_FALSE(reg.OpenKey(Key, false));
    // Both opens were refused, so no key is held and the write must throw.
    EXPECT_EQ(MessageOf<ERegistryException>([&] { reg.WriteString("OnTop", "1"); }),
              "Failed to set data for 'OnTop'");
}

namespace {

constexpr int Writers = 4;
// Four writers with 25 values each make 100 names, plus the shared one.
constexpr int WritesEach = 25;

// Writer 2 stores its value 7 as "w2_7". No two writers use the same name, so a lost write shows
// as a missing value.
std::string WriterValueName(int writer, int n) {
    return "w" + std::to_string(writer) + "_" + std::to_string(n);
}

void WriteMany(int writer) {
    for (int n = 0; n < WritesEach; ++n) {
        // A new object at each turn makes the writers compete for opening and creating the key as
        // well as for writing.
        TRegistry reg;
        reg.RootKey = HKEY_LOCAL_MACHINE;
        if (!reg.OpenKey(Key, true)) {
            throw ERegistryException("open failed");
        }
        reg.WriteString(WriterValueName(writer, n), std::to_string(n));
        reg.WriteString("shared", std::to_string(writer)); // everyone rewrites this one
    }
}

} // namespace

TEST_F(Registry, ConcurrentProcessesLoseNoWrite) {
    std::vector<pid_t> children;
    for (int writer = 0; writer < Writers; ++writer) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int status = 0;
            // An exception must not escape in the child, or it would unwind into the copied test
            // runner; it becomes exit status 1 instead.
            try {
                WriteMany(writer);
            } catch (...) {
                status = 1;
            }
            // Leaves without running exit handlers or flushing the output buffers copied from the
            // parent, which would print their contents twice.
            _exit(status);
        }
        children.push_back(pid);
    }
    // Bounded wait: a writer stuck on the lock must not hang the suite.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (const pid_t pid : children) {
        int status = 0;
        pid_t done = 0;
        // With WNOHANG waitpid gives 0 while the child runs. It is asked before the clock is read,
        // so a child that has already ended is collected even after the deadline.
        while ((done = waitpid(pid, &status, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (done == 0) {
            kill(pid, SIGKILL);
            // The killed child still has to be collected, or it would stay behind as a zombie.
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "writer " << pid << " did not finish";
            continue;
        }
        // The exit code means something only if the child exited by itself, so that is tested
        // first.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer " << pid;
    }
    for (int writer = 0; writer < Writers; ++writer) {
        for (int n = 0; n < WritesEach; ++n) {
            EXPECT_EQ(Read(WriterValueName(writer, n)), std::to_string(n));
        }
    }
    // Any writer may come last, but its number is a single digit, 0 to 3; another length would
    // mean a damaged value.
    EXPECT_EQ(Read("shared").size(), 1u);
    EXPECT_TRUE(RegFile::Parse(File()).has_value());
}

// Threads live in one process, so a lock that only keeps processes apart would not be enough here.
TEST_F(Registry, ConcurrentThreadsLoseNoWrite) {
    std::vector<std::thread> threads;
    // Each thread sets its own int, which needs no lock. A vector<bool> packs neighbours into
    // shared words and would race.
    std::vector<int> failed(Writers, 0);
    for (int writer = 0; writer < Writers; ++writer) {
        threads.emplace_back([writer, &failed] {
            // An exception that left a thread's function would end the whole program.
            try {
                WriteMany(writer);
            } catch (...) {
                failed[writer] = 1;
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    for (int writer = 0; writer < Writers; ++writer) {
        EXPECT_EQ(failed[writer], 0) << writer;
        for (int n = 0; n < WritesEach; ++n) {
            EXPECT_EQ(Read(WriterValueName(writer, n)), std::to_string(n));
        }
    }
}

namespace {

// A regedit 5.00 export as Windows writes it, with text the code page lacks
// in another key.
const std::u16string Export = u"Windows Registry Editor Version 5.00\r\n"
                              u"\r\n"
                              u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorlaque\\Dodev_Kyo]\r\n"
                              u"\"OnTop\"=\"1\"\r\n"
                              u"\"sauvegarde\"=\"C:\\\\Donn\u00E9es\\\\dodev.dat\"\r\n"
                              u"\"Expand\"=hex(2):25,00,48,00,4f,00,4d,00,45,00,25,00,00,00\r\n"
                              u"\r\n"
                              u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorlaque\\Autre]\r\n"
                              u"\"Nom\"=\"\u03A9\u03BC\u03AD\u03B3\u03B1 \u2603 \U0001F600\"\r\n"
                              u"\r\n";

std::string Utf16LeWithBom(std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t c : text) {
        // The low byte goes first whatever the machine's own order: U+2603 becomes 03 26. A
        // surrogate pair is simply written as two units.
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

std::string Utf8(std::u16string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Joins a surrogate pair into one character: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
        // 0x1F600. The inner ++i skips the second half, and the length test keeps a high half at
        // the very end from reading past the text.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            // U+00E9 takes this branch: its top bits, 3, give C3 and its low six bits, 29, give
            // A9.
            bytes += static_cast<char>(0xC0 | (c >> 6));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // U+2603 splits into 2, 18 and 03 in hex, which gives E2 98 83.
            bytes += static_cast<char>(0xE0 | (c >> 12));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (c >> 18));
            bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}

std::u16string Replace(std::u16string text, std::u16string_view from, std::u16string_view to) {
    // Changes the first match only. The text must contain it: otherwise find gives npos and
    // replace throws out_of_range.
    text.replace(text.find(from), from.size(), to);
    return text;
}

} // namespace

TEST_F(Registry, Regedit5ExportsAreReadAndWrittenInTheirOwnForm) {
    struct Form {
        const char* what;
        // A plain function pointer, so a lambda can fill it only if it captures nothing.
        std::string (*encode)(std::u16string_view);
    };
    const Form forms[] = {
        {"UTF-16LE with BOM", Utf16LeWithBom},
        {"UTF-8 with BOM", [](std::u16string_view t) { return "\xEF\xBB\xBF" + Utf8(t); }},
        {"UTF-8", Utf8},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.what);
        SetFile(form.encode(Export));
        EXPECT_EQ(Read("OnTop"), "1");
        // Whatever the file's encoding, é reaches the program as the single Windows-1252 byte E9.
        EXPECT_EQ(Read("sauvegarde"), "C:\\Donn\xE9"
                                      "es\\dodev.dat");
        // Hex text in this format holds two bytes per character even when the file itself is
        // UTF-8: 25,00 is '%'.
        EXPECT_EQ(Read("Expand"), "%HOME%");

        Write("OnTop", "0");
        Write("Nouveau", "\xE9t\xE9 \x80");
        Write("Nul", std::string("a\0b", 3)); // text data in hex is UTF-16 here
        // The second anchor is the end of the Expand line and the blank line after it, so both new
        // values land at the end of their section. Byte 80 is the euro sign, U+20AC. The three
        // characters of "a\0b" and the closing zero take two bytes each.
        const std::u16string written =
            Replace(Replace(Export, u"\"OnTop\"=\"1\"", u"\"OnTop\"=\"0\""), u"00,00,00\r\n\r\n",
                    u"00,00,00\r\n\"Nouveau\"=\"\u00E9t\u00E9 \u20AC\"\r\n"
                    u"\"Nul\"=hex(1):61,00,00,00,62,00,00,00\r\n\r\n");
        // Comparing the whole file also shows that the encoding and any byte-order mark are kept,
        // and that the other key's characters outside the code page survive.
        EXPECT_EQ(File(), form.encode(written));
        EXPECT_EQ(Read("Nouveau"), "\xE9t\xE9 \x80");
        EXPECT_EQ(Read("Nul"), "a");
    }
}

// A UTF-16 file cut short by one byte keeps that byte last, where it breaks
// nothing: what is written reads back, and so does everything else.
TEST_F(Registry, AUtf16FileWithALoneLastByteStaysReadableAfterWrites) {
    // The byte is the first half of a carriage return whose zero half is lost, which makes the
    // file's length odd.
    const std::string bytes = Utf16LeWithBom(Export) + "\x0D";
    SetFile(bytes);
    EXPECT_EQ(Read("OnTop"), "1");
    Write("OnTop", "0");
    Write("Nouveau", "\xE9t\xE9");
    {
        TRegistry reg;
        reg.RootKey = HKEY_LOCAL_MACHINE;
        reg.OpenKey("SOFTWARE\\Zorlaque\\Ailleurs", true); // a key added at the end
        reg.WriteString("X", "y");
    }
    EXPECT_EQ(Read("OnTop"), "0");
    EXPECT_EQ(Read("Nouveau"), "\xE9t\xE9");
    EXPECT_EQ(Read("sauvegarde"), "C:\\Donn\xE9"
                                  "es\\dodev.dat");
    const std::string written = File();
    ASSERT_TRUE(RegFile::Parse(written).has_value());
    // The length stays odd and the stray byte stays last. Text added after it would be shifted by
    // one byte, and its characters would be paired wrongly.
    EXPECT_EQ(written.size() % 2, 1u);
    EXPECT_EQ(written.back(), '\x0D');
}
