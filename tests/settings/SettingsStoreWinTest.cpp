// Windows only: the program's settings in the real registry, under
// HKEY_LOCAL_MACHINE (or, for a standard user, HKEY_CURRENT_USER), set and
// looked at through the plain registry API.
#include "settings/SettingsStore.h"

#include "platform/core/Exceptions.h"
#include "platform/testing/ErrorMessage.h"
#include "platform/testing/RawRegistry.h"
#include "platform/testing/StandardUser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

class Settings : public testing::Test {
protected:
    void SetUp() override {
        key.Remove();
        userKey.Remove();
    }
    void TearDown() override {
        key.Remove();
        userKey.Remove();
    }
    const RawKey key{CleDodevKyo};
    const RawKey userKey{CleDodevKyo, HKEY_CURRENT_USER};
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

// A standard user may not write the machine's key: start-up would fail at
// every start on an option that is on. Their options go to their own key,
// starting from the machine's, and a restart reads them back.
TEST_F(Settings, AStandardUsersOptionsAreKeptInTheirOwnKey) {
    key.SetText("OnTop", "1");
    key.SetText("sauvegarde", "d:\\Liens\\dodev.dat");
    const StandardUser standardUser;
    {
        StartupSettingsReader reader;
        ASSERT_TRUE(OptionActive(reader.ReadOnTop()));
        WriteOption(ValeurOnTop, true); // start-up writes a ticked option back
        EXPECT_EQ(reader.ReadSauveToujours(), "");
        EXPECT_EQ(reader.ReadSauvegarde(), "d:\\Liens\\dodev.dat");
    }
    WriteOption(ValeurSauveToujours, true);
    WriteSauvegarde("e:\\Autre\\dodev.dat");

    StartupSettingsReader restart;
    EXPECT_EQ(restart.ReadOnTop(), "1");
    EXPECT_EQ(restart.ReadSauveToujours(), "1");
    EXPECT_EQ(restart.ReadSauvegarde(), "e:\\Autre\\dodev.dat");
    EXPECT_EQ(userKey.ValueCount(), 3);
    EXPECT_EQ(key.Get("sauvegarde"), (RawValue{REG_SZ, "d:\\Liens\\dodev.dat\0"s}));
    EXPECT_EQ(key.ValueCount(), 2);
}

// With no machine key, which this user cannot make, start-up makes theirs.
TEST_F(Settings, AStandardUserWithNoMachineKeyGetsTheirOwn) {
    const StandardUser standardUser;
    EXPECT_EQ(MessageOf<ERegistryException>([] { WriteSauvegarde("c:\\x\\dodev.dat"); }),
              "Failed to set data for 'sauvegarde'");
    StartupSettingsReader reader;
    EXPECT_EQ(reader.ReadOnTop(), "");
    EXPECT_EQ(reader.ReadSauvegarde(), "");
    WriteSauvegarde("c:\\x\\dodev.dat");
    EXPECT_EQ(StartupSettingsReader().ReadSauvegarde(), "c:\\x\\dodev.dat");
    EXPECT_FALSE(key.Exists());
    EXPECT_TRUE(userKey.Exists());
}

} // namespace
