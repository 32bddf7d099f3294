// Windows only: the program's executable carries its version block, its
// manifest and its icon, read back the way Windows itself reads them.
#include "common/MakerAddresses.h"

#include "platform/core/WinTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string Executable = DODEV_RESOURCES_EXE;

// Maps the executable for each test and releases it afterwards; the tests read its resources
// without starting it.
class Resources : public testing::Test {
protected:
    void SetUp() override {
        // These flags map the file for its resources only: its entry point is not called and its
        // imports are not loaded.
        module = ::LoadLibraryExA(Executable.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module, nullptr) << Executable;
    }
    void TearDown() override {
        // TearDown also runs after a failed SetUp, when module is still null.
        if (module) {
            ::FreeLibrary(module);
        }
    }

    // Copies a resource's bytes, or returns an empty string if there is none. The size must come
    // from SizeofResource, as the data need not end in a NUL, and the copy stays valid after
    // FreeLibrary.
    std::string Resource(LPCSTR type, LPCSTR name) const {
        const HRSRC found = ::FindResourceA(module, name, type);
        if (!found) {
            return {};
        }
        const HGLOBAL loaded = ::LoadResource(module, found);
        return std::string(static_cast<const char*>(::LockResource(loaded)),
                           ::SizeofResource(module, found));
    }

    HMODULE module = nullptr;
};

TEST_F(Resources, VersionBlock) {
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(Executable.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> block(size);
    ASSERT_TRUE(::GetFileVersionInfoA(Executable.c_str(), 0, size, block.data()));

    // Will point into block, as the text values below do, so block must outlive it.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    // The high word is the major number and the low word the minor one.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010005u); // 1.5
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);          // .0.0
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010005u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);

    // Looks a string up in the table for French (040C) and code page 1252 (04E4). An absent entry
    // gives "(missing)", so the comparison fails readably instead of following a null pointer.
    const auto text = [&](const std::string& name) {
        char* value = nullptr;
        UINT chars = 0;
        const std::string path = "\\StringFileInfo\\040C04E4\\" + name;
        if (!::VerQueryValueA(block.data(), path.c_str(), reinterpret_cast<void**>(&value),
                              &chars) ||
            !value) {
            return std::string("(missing)");
        }
        return std::string(value);
    };
    EXPECT_EQ(text("FileVersion"), "1.5.0.0");
    EXPECT_EQ(text("ProductVersion"), "1.5.0.0");
    EXPECT_EQ(text("FileDescription"), "Manipulations de vos liens internet");
    EXPECT_EQ(text("InternalName"), "Dodev_Kyo");
    EXPECT_EQ(text("CompanyName"), "Zorlaque");
    EXPECT_EQ(text("Comments"), "Enregistrez et utilisez vos liens facilement, avec Dodev_Kyo");
    EXPECT_EQ(text("LegalCopyright"), MakerWebSite);
}

TEST_F(Resources, ManifestAsksForCommonControls6AndPerMonitorDpi) {
    // Type 24 is RT_MANIFEST, and id 1 is where Windows looks for an executable's own manifest.
    const std::string manifest = Resource(MAKEINTRESOURCEA(24), MAKEINTRESOURCEA(1));
    ASSERT_FALSE(manifest.empty());
    // Each part is searched for on its own, so their order does not matter, but spacing and quotes
    // inside a part do.
    for (const char* part : {
             "name=\"Microsoft.Windows.Common-Controls\"",
             "version=\"6.0.0.0\"",
             "publicKeyToken=\"6595b64144ccf1df\"",
             ">true/pm</dpiAware>",
             ">PerMonitorV2, PerMonitor</dpiAwareness>",
             "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",
             "level=\"asInvoker\"",
         }) {
        EXPECT_NE(manifest.find(part), std::string::npos) << part;
    }
}

// The icon group holds the 256, 48, 32 (twice: full colour and 256 colours)
// and 16 pixel pictures; Explorer shows the first group of the file.
TEST_F(Resources, IconInEverySize) {
    const std::string group = Resource(MAKEINTRESOURCEA(14), MAKEINTRESOURCEA(1)); // RT_GROUP_ICON
    ASSERT_GE(group.size(), 6u);
    // The count is the third 16-bit field of the six-byte header, low byte first. The casts keep
    // bytes from 0x80 up from turning negative.
    const int count = static_cast<unsigned char>(group[4]) | static_cast<unsigned char>(group[5])
                                                                 << 8;
    ASSERT_EQ(count, 5);
    std::vector<int> sizes;
    for (int i = 0; i < count; ++i) {
        // Entries of 14 bytes follow the header and begin with the width, so entry 2 is at 6 + 28
        // = 34. A width of 256 does not fit in a byte and is stored as 0.
        const int width = static_cast<unsigned char>(group[6 + 14 * i]);
        sizes.push_back(width == 0 ? 256 : width);
    }
    EXPECT_EQ(sizes, (std::vector<int>{256, 48, 32, 32, 16}));

    // Goes past the directory: a picture it refers to must load as well.
    const HICON icon = ::LoadIconA(module, MAKEINTRESOURCEA(1));
    EXPECT_NE(icon, nullptr);
}

} // namespace
