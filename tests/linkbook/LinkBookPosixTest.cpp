// POSIX only: a write made to stop part-way by the file size limit.
#include "BookFixture.h"
#include "FileSizeLimit.h"
#include "linkbook/LinkBook.h"
#include "linkbook/RunTimeValues.h"
#include "platform/core/Exceptions.h"
#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

TEST_F(SauverListesTest, WriteStoppedPartWayChangesNothingAndMakesNoSoundOrPause) {
    // The book takes 2008 bytes on disk: 2000 for the name, one each for the address and the
    // description, and three line ends of two bytes.
    const std::vector<Link> links = {{std::string(2000, 'n'), "u", "d"}};
    const std::string old = "old\r\nfile\r\nkept\r\n";

    WriteFileBytes(book.FichierDodev, old);
    SetBook(links);
    book.ListeModifiee = Oui;
    {
        // At 1000 bytes the write starts and then fails inside the name. The block lifts the limit
        // before the checks run.
        FileSizeLimit limit(1000);
        EXPECT_THROW(book.SauverListes(), EWriteError);
    }
    // The old file is still whole, so the part that was written did not go into it.
    EXPECT_EQ(ReadFileBytes(book.FichierDodev), old);
    EXPECT_EQ(services.log, Log{});
    EXPECT_EQ(book.ListeModifiee, Oui);
    EXPECT_EQ(Book(), links);
}

} // namespace
