// POSIX only: /proc plays the file that cannot be read.
#include "BookFixture.h"
#include "linkbook/DataFileGuard.h"
#include "linkbook/LinkBook.h"
#include "linkbook/RunTimeValues.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// /proc/self/mem is a file that exists but whose start cannot be read, even
// by root, and that cannot be renamed: it plays the unreadable data file.
TEST_F(UnreadFileTest, StartupThatCannotReadTheFileKeepsItFromBeingWrittenOver) {
    book.FichierDodev = "/proc/self/mem";
    if (!FileExists(book.FichierDodev)) {
        GTEST_SKIP() << "no /proc";
    }
    EXPECT_EQ(MessageOf<EFOpenError>([&] { book.ChargerFichierDemarrage(); }),
              "Cannot open file /proc/self/mem");
    EXPECT_EQ(book.FichierNonLu, book.FichierDodev);
    EXPECT_EQ(Book(), std::vector<Link>{});

    book.ListeModifiee = Oui;
    EXPECT_THROW(book.SauverListes(), EFichierNonLu);
    EXPECT_EQ(MessageOf<EFCreateError>([&] { book.SauverListes(true); }),
              "Cannot create file /proc/self/mem");
    EXPECT_EQ(book.FichierNonLu, book.FichierDodev);
    EXPECT_EQ(book.ListeModifiee, Oui);
    EXPECT_EQ(services.log, Log{});
}

} // namespace
