// Windows only: the program's settings in the real registry, under
// HKEY_LOCAL_MACHINE, set and looked at through the plain registry API.
#include "settings/SettingsStore.h"

#include "platform/core/Exceptions.h"
#include "platform/testing/ErrorMessage.h"
#include "platform/testing/RawRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

class Settings : public testing::Test {
protected:
    void SetUp() override { key.Remove(); }
    void TearDown() override { key.Remove(); }
    const RawKey key{CleDodevKyo};
};

// The two option reads may create the key; the path read may not.
TEST_F(Settings, StartupReadsOpenTheKeyAsTheProgramDoes) {
    StartupSettingsReader reader;
    EXPECT_EQ(reader.ReadOnTop(), "");
    EXPECT_TRUE(key.Exists());
    EXPECT_EQ(key.ValueCount(), 0);

    key.Remove();
    EXPECT_EQ(reader.ReadSauveToujours(), "");
    EXPECT_TRUE(key.Exists());

    key.Remove();
    EXPECT_EQ(reader.ReadSauvegarde(), "");
    EXPECT_FALSE(key.Exists());
}

TEST_F(Settings, AnOptionIsOnOnlyWhenItReadsExactlyOne) {
    struct Case {
        const char* name;
        DWORD type;
        std::string data; // nothing stored when the type is REG_NONE
        bool on;
    };
    const Case cases[] = {
        {"OnTop", REG_SZ, "1\0"s, true},
        {"OnTop", REG_SZ, "0\0"s, false},
        {"OnTop", REG_SZ, " 1\0"s, false},
        {"OnTop", REG_SZ, "1 \0"s, false},
        {"OnTop", REG_SZ, "01\0"s, false},
        {"OnTop", REG_SZ, "true\0"s, false},
        {"OnTop", REG_SZ, "\0"s, false},
        {"OnTop", REG_NONE, "", false},
        {"ontop", REG_SZ, "1\0"s, true},
        {"OnTop", REG_SZ,
         "1\0"
         "2\0"s,
         true},
        {"OnTop", REG_EXPAND_SZ, "1\0"s, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + c.data);
        key.Remove();
        if (c.type != REG_NONE) {
            key.Set(c.name, c.type, c.data);
        }
        key.SetText("SauveToujours", "1");
        StartupSettingsReader reader;
        EXPECT_EQ(OptionActive(reader.ReadOnTop()), c.on);
        EXPECT_TRUE(OptionActive(reader.ReadSauveToujours()));
    }
}

TEST_F(Settings, ThePathIsReadWhateverTheOptions) {
    key.SetText("sauvegarde", "e:\\Liens\\dodev.dat");
    StartupSettingsReader reader;
    EXPECT_FALSE(OptionActive(reader.ReadOnTop()));
    EXPECT_FALSE(OptionActive(reader.ReadSauveToujours()));
    EXPECT_EQ(reader.ReadSauvegarde(), "e:\\Liens\\dodev.dat");
}

TEST_F(Settings, AnOptionStoredAsANumberStopsTheRead) {
    key.Set("OnTop", REG_DWORD, "\x01\0\0\0"s);
    StartupSettingsReader reader;
    const std::string message = MessageOf<ERegistryException>([&] { reader.ReadOnTop(); });
    EXPECT_EQ(message, "Invalid data type for 'OnTop'");
    EXPECT_EQ(ErrorBoxText(message), message); // no full stop after the quote
    EXPECT_EQ(reader.ReadSauveToujours(), ""); // the object is still usable
}

TEST_F(Settings, OptionWritesCreateTheKey) {
    WriteOption(ValeurOnTop, true);
    EXPECT_EQ(key.Get("OnTop"), (RawValue{REG_SZ, "1\0"s}));
    WriteOption(ValeurSauveToujours, false);
    WriteOption(ValeurOnTop, false);
    EXPECT_EQ(key.Get("OnTop"), (RawValue{REG_SZ, "0\0"s}));
    EXPECT_EQ(key.Get("SauveToujours"), (RawValue{REG_SZ, "0\0"s}));
    EXPECT_EQ(key.ValueCount(), 2);
}

TEST_F(Settings, ThePathWriteNeedsAnExistingKey) {
    EXPECT_EQ(MessageOf<ERegistryException>([] { WriteSauvegarde("c:\\x\\dodev.dat"); }),
              "Failed to set data for 'sauvegarde'");
    EXPECT_FALSE(key.Exists());

    StartupSettingsReader().ReadOnTop(); // start-up creates the key
    WriteSauvegarde("c:\\x\\dodev.dat");
    EXPECT_EQ(key.Get("sauvegarde"), (RawValue{REG_SZ, "c:\\x\\dodev.dat\0"s}));
    EXPECT_EQ(StartupSettingsReader().ReadSauvegarde(), "c:\\x\\dodev.dat");
}

} // namespace
