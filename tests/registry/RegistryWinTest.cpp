// Windows only: TRegistry is the real registry, checked against the plain
// registry API both ways.
#include "platform/core/Exceptions.h"
#include "platform/core/TRegistry.h"
#include "platform/testing/ErrorMessage.h"
#include "platform/testing/RawRegistry.h"
#include "platform/testing/StandardUser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

const std::string Key = "SOFTWARE\\Zorlaque\\Dodev_Kyo";

class Registry : public testing::Test {
protected:
    void SetUp() override {
        raw.Remove();
        user.Remove();
    }
    void TearDown() override {
        raw.Remove();
        user.Remove();
    }

    // Reads `name` with a fresh object, as the program does.
    static std::string Read(const std::string& name) {
        TRegistry reg;
        reg.RootKey = HKEY_LOCAL_MACHINE;
        reg.OpenKey(Key, false);
        return reg.ReadString(name);
    }

    const RawKey raw{Key};
    const RawKey user{Key, HKEY_CURRENT_USER};
};

TEST_F(Registry, WhatTRegistryWritesThePlainApiReads) {
    TRegistry reg;
    reg.RootKey = HKEY_LOCAL_MACHINE;
    ASSERT_TRUE(reg.OpenKey(Key, true));
    reg.WriteString("OnTop", "1");
    reg.WriteString("SauveToujours", "0");
    reg.WriteString("sauvegarde", "c:\\Mes liens \xE9t\xE9\\dodev.dat");
    reg.CloseKey();

    EXPECT_EQ(raw.Get("OnTop"), (RawValue{REG_SZ, "1\0"s}));
    EXPECT_EQ(raw.Get("SauveToujours"), (RawValue{REG_SZ, "0\0"s}));
    EXPECT_EQ(raw.Get("sauvegarde"), (RawValue{REG_SZ, "c:\\Mes liens \xE9t\xE9\\dodev.dat\0"s}));
    // Stored as Unicode by way of Windows-1252: é is U+00E9.
    EXPECT_EQ(raw.GetWide("sauvegarde"), L"c:\\Mes liens \u00E9t\u00E9\\dodev.dat"s + L'\0');
    EXPECT_EQ(raw.ValueCount(), 3);
    EXPECT_FALSE(user.Exists()); // who may write the machine's key uses it
}

TEST_F(Registry, WhatThePlainApiWritesTRegistryReads) {
    raw.SetText("OnTop", "1");
    raw.SetText("SauveToujours", "0");
    raw.SetText("sauvegarde", "d:\\\x80uros\\dodev.dat");
    EXPECT_EQ(Read("OnTop"), "1");
    EXPECT_EQ(Read("SauveToujours"), "0");
    EXPECT_EQ(Read("sauvegarde"), "d:\\\x80uros\\dodev.dat");

    struct Case {
        const char* what;
        DWORD type;
        std::string data;
        std::string expected; // or the exception's message
    };
    const Case cases[] = {
        {"no NUL at the end", REG_SZ, "abc", "abc"},
        {"a NUL inside", REG_SZ, "ab\0cd\0"s, "ab"},
        {"empty data", REG_SZ, "", ""},
        {"only a NUL", REG_SZ, "\0"s, ""},
        {"expandable, as stored", REG_EXPAND_SZ, "%TEMP%\\x\0"s, "%TEMP%\\x"},
        {"a number", REG_DWORD, "\x01\0\0\0"s, "Invalid data type for 'v'"},
        {"bytes", REG_BINARY, "AB", "Invalid data type for 'v'"},
        {"several texts", REG_MULTI_SZ, "a\0b\0\0"s, "Invalid data type for 'v'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        raw.Set("v", c.type, c.data);
        std::string got;
        try {
            got = Read("v");
        } catch (const ERegistryException& e) {
            got = e.what();
        }
        EXPECT_EQ(got, c.expected);
    }
    EXPECT_EQ(Read("missing"), "");
    EXPECT_EQ(Read("ONTOP"), "1"); // names are compared without regard to case
}

TEST_F(Registry, OnlyAnOpenWithCreationMakesTheKey) {
    TRegistry reg;
    reg.RootKey = HKEY_LOCAL_MACHINE;
    EXPECT_FALSE(reg.OpenKey(Key, false));
    EXPECT_FALSE(reg.HasOpenKey());
    EXPECT_EQ(reg.ReadString("sauvegarde"), "");
    EXPECT_EQ(MessageOf<ERegistryException>([&] { reg.WriteString("sauvegarde", "c:\\x"); }),
              "Failed to set data for 'sauvegarde'");
    EXPECT_FALSE(raw.Exists());

    ASSERT_TRUE(reg.OpenKey(Key, true));
    EXPECT_TRUE(raw.Exists());
    EXPECT_EQ(raw.ValueCount(), 0);
    // A leading '\' names the same key; an empty part or a NUL names none.
    EXPECT_TRUE(reg.OpenKey("\\" + Key, false));
    EXPECT_FALSE(reg.OpenKey("SOFTWARE\\\\Zorlaque", true));
    EXPECT_FALSE(reg.HasOpenKey());
    EXPECT_FALSE(reg.OpenKey(Key + "\0\\Other"s, true));
    EXPECT_FALSE(RawKey(Key + "\\Other").Exists());
}

TEST_F(Registry, AClosedOrFailedOpenHoldsNoKey) {
    raw.SetText("OnTop", "1");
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
    EXPECT_EQ(raw.Get("OnTop"), (RawValue{REG_SZ, "1\0"s}));
}

// A value name with a NUL would name another value through the ANSI API.
TEST_F(Registry, ANameWithANulNamesNoValue) {
    raw.SetText("On", "1");
    TRegistry reg;
    reg.RootKey = HKEY_LOCAL_MACHINE;
    ASSERT_TRUE(reg.OpenKey(Key, false));
    EXPECT_EQ(reg.ReadString("On\0Top"s), "");
    EXPECT_THROW(reg.WriteString("On\0Top"s, "0"), ERegistryException);
    EXPECT_EQ(raw.Get("On"), (RawValue{REG_SZ, "1\0"s}));
}

// A standard user may read the machine's key but not write it: the same key
// under HKEY_CURRENT_USER takes its place, starting from its values.
class StandardUserRegistry : public Registry {
protected:
    static TRegistry& Opened(TRegistry& reg, bool canCreate) {
        reg.RootKey = HKEY_LOCAL_MACHINE;
        EXPECT_TRUE(reg.OpenKey(Key, canCreate));
        return reg;
    }
    StandardUser standardUser;
};

TEST_F(StandardUserRegistry, TheMachineKeysValuesAreCopiedAndTheCopyServes) {
    raw.SetText("OnTop", "1");
    raw.SetText("sauvegarde", "c:\\Mes liens \xE9t\xE9\\dodev.dat");
    raw.Set("Nombre", REG_DWORD, "\x07\0\0\0"s);
    {
        TRegistry reg;
        Opened(reg, true);
        EXPECT_EQ(reg.ReadString("OnTop"), "1");
        reg.WriteString("SauveToujours", "1");
        reg.WriteString("OnTop", "0");
    }
    EXPECT_EQ(user.Get("sauvegarde"), raw.Get("sauvegarde"));
    EXPECT_EQ(user.Get("Nombre"), (RawValue{REG_DWORD, "\x07\0\0\0"s}));
    EXPECT_EQ(user.Get("OnTop"), (RawValue{REG_SZ, "0\0"s}));
    EXPECT_EQ(user.Get("SauveToujours"), (RawValue{REG_SZ, "1\0"s}));
    EXPECT_EQ(user.ValueCount(), 4);
    // The machine's key is as it was.
    EXPECT_EQ(raw.Get("OnTop"), (RawValue{REG_SZ, "1\0"s}));
    EXPECT_EQ(raw.ValueCount(), 3);

    // From then on the user's copy is read, whatever the machine key says.
    raw.SetText("SauveToujours", "0");
    TRegistry again;
    Opened(again, false);
    EXPECT_EQ(again.ReadString("OnTop"), "0");
    EXPECT_EQ(again.ReadString("SauveToujours"), "1");
}

TEST_F(StandardUserRegistry, WhereTheKeysAreDecidesWhatOpens) {
    struct Case {
        const char* what;
        bool machineKey;
        bool userCopy;
        bool canCreate;
        bool opens;
        const char* reads; // "OnTop" once opened
    };
    const Case cases[] = {
        {"no key anywhere, creation allowed", false, false, true, true, ""},
        {"no key anywhere, creation not allowed", false, false, false, false, ""},
        {"only the user's copy", false, true, false, true, "u"},
        {"only the machine key, creation not allowed", true, false, false, true, "m"},
        {"both: the copy stands", true, true, true, true, "u"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        raw.Remove();
        user.Remove();
        if (c.machineKey) {
            raw.SetText("OnTop", "m");
        }
        if (c.userCopy) {
            user.SetText("OnTop", "u");
        }
        TRegistry reg;
        reg.RootKey = HKEY_LOCAL_MACHINE;
        EXPECT_EQ(reg.OpenKey(Key, c.canCreate), c.opens);
        EXPECT_EQ(reg.ReadString("OnTop"), c.reads);
        EXPECT_EQ(user.Exists(), c.opens);
        EXPECT_EQ(raw.Exists(), c.machineKey); // never made by this user
    }
}

} // namespace
