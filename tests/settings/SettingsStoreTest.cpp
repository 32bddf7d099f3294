#include "settings/SettingsStore.h"

#include "platform/core/Exceptions.h"
#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string Section = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorlaque\\Dodev_Kyo]";
const std::string EmptyKeyFile = "REGEDIT4\n\n" + Section + "\n";

std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ERegistryException& e) {
        return e.what();
    }
    return "(none)";
}

class Settings : public testing::Test {
protected:
    void SetUp() override {
        TestHome();
        fs::remove_all(fs::path(RegistryFilePath()).parent_path());
    }
    static std::string File() { return ReadFileBytes(RegistryFilePath()); }
    static bool FileExists() { return fs::exists(RegistryFilePath()); }
    static void RemoveFile() { fs::remove(RegistryFilePath()); }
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

    SetValues("\"sauvegarde\"=hex(1):2f,61,00,2f,62,00\n");
    EXPECT_EQ(reader.ReadSauvegarde(), "/a");
}

TEST_F(Settings, AnOptionStoredAsANumberStopsTheRead) {
    SetValues("\"OnTop\"=dword:00000001\n");
    StartupSettingsReader reader;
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
    WriteOption(ValeurOnTop, false);
    EXPECT_EQ(File(), EmptyKeyFile + "\"OnTop\"=\"0\"\n\"SauveToujours\"=\"0\"\n");
}

TEST_F(Settings, ThePathWriteNeedsAnExistingKey) {
    EXPECT_EQ(ErrorOf([] { WriteSauvegarde("/tmp/x/dodev.dat"); }),
              "Failed to set data for 'sauvegarde'");
    EXPECT_FALSE(FileExists());

    StartupSettingsReader().ReadOnTop(); // start-up creates the key
    WriteSauvegarde("/tmp/x/dodev.dat");
    EXPECT_EQ(File(), EmptyKeyFile + "\"sauvegarde\"=\"/tmp/x/dodev.dat\"\n");
    EXPECT_EQ(StartupSettingsReader().ReadSauvegarde(), "/tmp/x/dodev.dat");
}
