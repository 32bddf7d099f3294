/*
 * Checks the settings layer against a registry key kept as a REGEDIT4 text file, often by
 * comparing the file's exact bytes after a call. Each test starts with the settings folder
 * removed, plants the file it needs, reads through StartupSettingsReader and writes through
 * WriteOption or WriteSauvegarde. The file is the state these share: some tests delete or replace
 * it under a live reader and expect the next read to follow the disk. Order matters for the path,
 * whose write fails until the key exists.
 */
#include "settings/SettingsStore.h"

#include "platform/core/Exceptions.h"
#include "platform/testing/DeadProcess.h"
#include "platform/testing/ErrorMessage.h"
#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string Section = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorlaque\\Dodev_Kyo]";
const std::string EmptyKeyFile = "REGEDIT4\n\n" + Section + "\n";

class Settings : public testing::Test {
protected:
    void SetUp() override {
        TestHome();
        // The whole folder goes, so that a temporary file or a link from another test cannot leak
        // in. remove_all deletes a link, not its target, and accepts a folder that is not there.
        fs::remove_all(fs::path(RegistryFilePath()).parent_path());
    }
    static std::string File() { return ReadFileBytes(RegistryFilePath()); }
    static bool FileExists() { return fs::exists(RegistryFilePath()); }
    static void RemoveFile() { fs::remove(RegistryFilePath()); }
    // Replaces the whole file. The values must be complete lines, each with its own line end, as
    // they are appended straight after the section line.
    static void SetValues(const std::string& values) {
        WriteFileBytes(RegistryFilePath(), EmptyKeyFile + values);
    }
};

} // namespace

// The two option reads may create the key; the path read may not.
TEST_F(Settings, StartupReadsOpenTheKeyAsTheProgramDoes) {
    StartupSettingsReader reader;
    EXPECT_EQ(reader.ReadOnTop(), "");
    EXPECT_EQ(File(), EmptyKeyFile);

    // Without the file again, this read has to create the key by itself instead of finding the one
    // ReadOnTop made.
    RemoveFile();
    EXPECT_EQ(reader.ReadSauveToujours(), "");
    EXPECT_EQ(File(), EmptyKeyFile);

    RemoveFile();
    EXPECT_EQ(reader.ReadSauvegarde(), "");
    EXPECT_FALSE(FileExists());
}

TEST_F(Settings, FirstStartCreatesTheKeyWithoutValues) {
    StartupSettingsReader reader;
    EXPECT_FALSE(OptionActive(reader.ReadOnTop()));
    EXPECT_FALSE(OptionActive(reader.ReadSauveToujours()));
    EXPECT_EQ(reader.ReadSauvegarde(), "");
    EXPECT_EQ(File(), EmptyKeyFile);
}

TEST_F(Settings, AnOptionIsOnOnlyWhenItReadsExactlyOne) {
    struct Case {
        std::string stored; // the value line, "" for none
        bool on;
    };
    // Value names match in any case. The hex(1) bytes 31,00,32,00 are "1", a NUL and "2": the text
    // ends at the first NUL, so it reads "1" and the option is on. hex(2), an expandable string,
    // is read like a plain one.
    const Case cases[] = {
        {"\"OnTop\"=\"1\"\n", true},        {"\"OnTop\"=\"0\"\n", false},
        {"\"OnTop\"=\" 1\"\n", false},      {"\"OnTop\"=\"1 \"\n", false},
        {"\"OnTop\"=\"01\"\n", false},      {"\"OnTop\"=\"true\"\n", false},
        {"\"OnTop\"=\"\"\n", false},        {"", false},
        {"\"ontop\"=\"1\"\n", true},        {"\"OnTop\"=hex(1):31,00,32,00\n", true},
        {"\"OnTop\"=hex(2):31,00\n", true},
    };
    for (const Case& c : cases) {
        SetValues(c.stored + "\"SauveToujours\"=\"1\"\n");
        StartupSettingsReader reader;
        EXPECT_EQ(OptionActive(reader.ReadOnTop()), c.on) << c.stored;
        EXPECT_TRUE(OptionActive(reader.ReadSauveToujours()));
    }
}

TEST_F(Settings, ThePathIsReadWhateverTheOptions) {
    SetValues("\"sauvegarde\"=\"/home/u/dodev.dat\"\n");
    StartupSettingsReader reader;
    EXPECT_FALSE(OptionActive(reader.ReadOnTop()));
    EXPECT_FALSE(OptionActive(reader.ReadSauveToujours()));
    EXPECT_EQ(reader.ReadSauvegarde(), "/home/u/dodev.dat");

    // The bytes are "/a", NUL, "/b", NUL, and only the part before the first NUL is the path. The
    // reader made before this rewrite must return the new value, so it may not keep an earlier
    // one.
    SetValues("\"sauvegarde\"=hex(1):2f,61,00,2f,62,00\n");
    EXPECT_EQ(reader.ReadSauvegarde(), "/a");
}

TEST_F(Settings, AnOptionStoredAsANumberStopsTheRead) {
    SetValues("\"OnTop\"=dword:00000001\n");
    StartupSettingsReader reader;
    // Stays empty if nothing is thrown, which makes the comparison after the catch fail.
    std::string message;
    try {
        reader.ReadOnTop();
    } catch (const ERegistryException& e) {
        message = e.what();
    }
    EXPECT_EQ(message, "Invalid data type for 'OnTop'");
    EXPECT_EQ(ErrorBoxText(message), message); // no full stop after the quote
    EXPECT_EQ(reader.ReadSauveToujours(), ""); // the object is still usable
}

TEST_F(Settings, OptionWritesCreateTheKey) {
    WriteOption(ValeurOnTop, true);
    EXPECT_EQ(File(), EmptyKeyFile + "\"OnTop\"=\"1\"\n");
    WriteOption(ValeurSauveToujours, false);
    // A second write of the same name replaces its line where it stands: OnTop stays ahead of
    // SauveToujours and is not repeated.
    WriteOption(ValeurOnTop, false);
    EXPECT_EQ(File(), EmptyKeyFile + "\"OnTop\"=\"0\"\n\"SauveToujours\"=\"0\"\n");
}

TEST_F(Settings, ThePathWriteNeedsAnExistingKey) {
    EXPECT_EQ(MessageOf<ERegistryException>([] { WriteSauvegarde("/tmp/x/dodev.dat"); }),
              "Failed to set data for 'sauvegarde'");
    EXPECT_FALSE(FileExists());

    StartupSettingsReader().ReadOnTop(); // start-up creates the key
    WriteSauvegarde("/tmp/x/dodev.dat");
    EXPECT_EQ(File(), EmptyKeyFile + "\"sauvegarde\"=\"/tmp/x/dodev.dat\"\n");
    EXPECT_EQ(StartupSettingsReader().ReadSauvegarde(), "/tmp/x/dodev.dat");
}

// A key exported by regedit on Windows, dropped in as the settings file.
TEST_F(Settings, ARegeditExportGivesTheStoredOptionsAtStart) {
    const std::u16string exported = u"Windows Registry Editor Version 5.00\r\n\r\n"
                                    u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorlaque\\Dodev_Kyo]\r\n"
                                    u"\"OnTop\"=\"1\"\r\n"
                                    u"\"SauveToujours\"=\"1\"\r\n"
                                    u"\"sauvegarde\"=\"/home/u/\u00E9t\u00E9/dodev.dat\"\r\n\r\n";
    // FF FE marks little-endian UTF-16, so the loop puts the low byte first: U+00E9 becomes E9 00.
    std::string bytes = "\xFF\xFE";
    for (const char16_t c : exported) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    WriteFileBytes(RegistryFilePath(), bytes);

    StartupSettingsReader reader;
    EXPECT_TRUE(OptionActive(reader.ReadOnTop()));
    EXPECT_TRUE(OptionActive(reader.ReadSauveToujours()));
    EXPECT_EQ(reader.ReadSauvegarde(), "/home/u/\xE9t\xE9/dodev.dat");
    // The options are written back at start, into the file as it is.
    WriteOption(ValeurOnTop, true);
    WriteOption(ValeurSauveToujours, true);
    // Writing values equal to the stored ones must not convert the file: its UTF-16, CRLF line
    // ends and blank lines stay byte for byte.
    EXPECT_EQ(File(), bytes);
}

TEST_F(Settings, StartRemovesWhatKilledSettingsWritesLeft) {
    WriteFileBytes(RegistryFilePath(), EmptyKeyFile);
    const std::string folder = fs::path(RegistryFilePath()).parent_path().string();
    const std::string dead =
        folder + "/.Dodev_Kyo.reg." + std::to_string(DeadProcessId()) + ".0000000000000001.tmp";
    // The number in the name is a process id. The parent process is still running, so its file
    // could belong to a write in progress and must stay.
    const std::string live =
        folder + "/.Dodev_Kyo.reg." + std::to_string(::getppid()) + ".0000000000000002.tmp";
    WriteFileBytes(dead, EmptyKeyFile);
    WriteFileBytes(live, EmptyKeyFile);
    // Constructing the reader is enough to clean up; no value is read here.
    StartupSettingsReader reader;
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(live));
}

// A dotfile manager keeps the settings file as a link into its own folder.
TEST_F(Settings, ASettingsFileKeptAsALinkStaysALink) {
    const std::string dotfiles = TestHome() + "/dotfiles/Dodev_Kyo.reg";
    WriteFileBytes(dotfiles, EmptyKeyFile);
    // SetUp removed this folder, and create_symlink does not make missing parents.
    fs::create_directories(fs::path(RegistryFilePath()).parent_path());
    fs::create_symlink(dotfiles, RegistryFilePath());

    WriteOption(ValeurOnTop, true);
    // Renaming a new file over this path would turn the link into an ordinary file and leave the
    // target without the new value.
    EXPECT_TRUE(fs::is_symlink(RegistryFilePath()));
    EXPECT_EQ(ReadFileBytes(dotfiles), EmptyKeyFile + "\"OnTop\"=\"1\"\n");
    EXPECT_TRUE(OptionActive(StartupSettingsReader().ReadOnTop()));
}

// A settings file the program cannot read is told once at start-up, in the
// window's words, and left as it is.
TEST_F(Settings, AFileThatCannotBeReadIsToldAndLeftAlone) {
    const std::string file = RegistryFilePath();
    // The literal is cut after "d\xE9" because a hex escape takes in every hex digit that follows,
    // here the "fa" of "faut".
    const std::string tail = ".\r\rIl ne sera pas modifi\xE9 : Dodev_Kyo garde ses r\xE9glages par "
                             "d\xE9"
                             "faut jusqu'\xE0 ce qu'il soit corrig\xE9 ou supprim\xE9.";
    struct Case {
        const char* what;
        std::string bytes;
        std::string why;
    };
    // The UTF-16 bytes need their length, 18 for nine two-byte units, since a plain C string would
    // end at the first NUL. They are cut before the 4 because "\04" would be a single octal
    // escape.
    const Case cases[] = {
        {"broken quoting", EmptyKeyFile + "\"OnTop\"=\"1\n\"SauveToujours\"=\"1\"\n",
         "\xE0 la ligne 4, un texte entre guillemets est mal form\xE9"},
        {"UTF-16 without its byte-order mark",
         std::string("R\0E\0G\0E\0D\0I\0T\0"
                     "4\0\n\0",
                     18),
         "il est en UTF-16 sans marque d'ordre des octets"},
        {"another header", "REGEDIT5\n",
         "il ne commence ni par REGEDIT4 ni par Windows Registry "
         "Editor Version 5.00"},
        {"a value outside any key", "REGEDIT4\n\n\"OnTop\"=\"1\"\n",
         "\xE0 la ligne 3, une valeur avant toute cl\xE9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(file, c.bytes);
        EXPECT_EQ(ProblemeReglages(), "Le fichier de r\xE9glages " + file +
                                          " ne peut pas \xEAtre lu : " + c.why + tail);
        StartupSettingsReader reader;
        EXPECT_EQ(reader.ReadOnTop(), "");
        EXPECT_EQ(reader.ReadSauvegarde(), "");
        // Reads of such a file give empty values, but writes throw, so the user's bytes are never
        // replaced.
        EXPECT_THROW(WriteOption(ValeurOnTop, true), ERegistryException);
        EXPECT_THROW(WriteSauvegarde("/ailleurs/dodev.dat"), ERegistryException);
        EXPECT_EQ(File(), c.bytes);
    }

    fs::remove(file);
    // A folder in the file's place exists but cannot be opened as a file.
    fs::create_directories(file);
    EXPECT_EQ(ProblemeReglages(), "Le fichier de r\xE9glages " + file +
                                      " ne peut pas \xEAtre lu : il ne peut pas \xEAtre ouvert" +
                                      tail);
    fs::remove(file);
    // A missing file is no problem to report: it is the normal state before the first start.
    EXPECT_EQ(ProblemeReglages(), "");
    SetValues("\"OnTop\"=\"1\"\n");
    EXPECT_EQ(ProblemeReglages(), "");
}
