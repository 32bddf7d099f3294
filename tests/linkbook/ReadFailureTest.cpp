// A read of the data file that fails, whatever way (no memory, a list grown
// too long, the platform's own error), leaves a book that no save writes
// over the file: the file and its backup stay as they are, close after close.
#include "BookFixture.h"
#include "linkbook/DataFileGuard.h"
#include "linkbook/LinkBook.h"
#include "platform/core/Exceptions.h"
#include "platform/testing/ErrorMessage.h"
#include "platform/testing/RecordingServices.h"
#include "platform/testing/TempHome.h"
#include "platform/testing/TestFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The window's name list, out of room after `room` names, as a real list is
// when memory runs out.
class ListWithoutRoom final : public TStrings {
public:
    explicit ListWithoutRoom(std::function<void()> fail) : fail_(std::move(fail)) {}
    int room = 1;

    int Count() const override { return list_.Count(); }
    std::string_view Get(int index) const override { return list_.Get(index); }
    void Add(std::string_view text) override {
        MakeRoom();
        list_.Add(text);
    }
    void Put(int index, std::string_view text) override { list_.Put(index, text); }
    void Delete(int index) override { list_.Delete(index); }
    void Clear() override { list_.Clear(); }
    void AddLineOf(const TStringList& source, int index) override {
        MakeRoom();
        list_.AddLineOf(source, index);
    }

private:
    void MakeRoom() {
        if (list_.Count() >= room) {
            fail_();
        }
    }
    TStringList list_;
    std::function<void()> fail_;
};

const std::string TwoLinks = "n1\r\nu1\r\nd1\r\nn2\r\nu2\r\nd2\r\n";

struct Failure {
    const char* what;
    std::function<void()> fail;
    std::string message; // %s: the data file
};

std::vector<Failure> Failures() {
    return {
        {"no memory", [] { throw std::bad_alloc(); },
         "Le fichier %s n'a pas pu \xEAtre lu : m\xE9moire insuffisante."},
        {"a list too long", [] { throw std::length_error("List capacity overflow"); },
         "Le fichier %s n'a pas pu \xEAtre lu : il est trop grand."},
        {"the platform", [] { throw EPlatformError("Stream read error"); }, "Stream read error"},
    };
}

std::string WithPath(std::string message, const std::string& path) {
    if (const auto at = message.find("%s"); at != std::string::npos) {
        message.replace(at, 2, path);
    }
    return message;
}

TEST(ReadFailureTest, ClosingWithAutoSaveAfterAFailedReadWritesNothing) {
    RecordingServices services;
    const std::string folder = TestFolder();
    const std::string path = folder + "/dodev.dat";
    for (const Failure& failure : Failures()) {
        SCOPED_TRACE(failure.what);
        WriteFileBytes(path, TwoLinks);
        WriteFileBytes(path + ".bak", "the book before");
        // Two starts, each closed with auto-save on.
        for (int start = 0; start < 2; ++start) {
            ListWithoutRoom nom(failure.fail);
            TStringList url, description, temp;
            TLinkBook book(nom, url, description, temp);
            book.FichierDodev = path;
            book.SauvegardeAuto = Oui;
            EXPECT_EQ(MessageOf<std::exception>([&] { book.ChargerFichierDemarrage(); }),
                      WithPath(failure.message, path));
            EXPECT_EQ(nom.Count() + url.Count() + description.Count(), 0);
            // The close query's save: refused, as for a file another program
            // wrote, so the window asks before anything is written.
            EXPECT_THROW(book.SauverListes(), EFichierModifie);
        }
        EXPECT_EQ(ReadFileBytes(path), TwoLinks);
        EXPECT_EQ(ReadFileBytes(path + ".bak"), "the book before");
        EXPECT_EQ(Entries(folder), (std::vector<std::string>{"dodev.dat", "dodev.dat.bak"}));
    }
}

// The folder dialog's reload, stopped part-way, leaves the lists holding
// neither book: no save may write that over the file in use.
TEST(ReadFailureTest, AReloadStoppedPartWayLeavesNoHalfBookToSave) {
    RecordingServices services;
    const std::string folder = TestFolder();
    const std::string path = folder + "/dodev.dat";
    const std::string other = folder + "/autre.dat";
    WriteFileBytes(path, TwoLinks);
    WriteFileBytes(other, "a1\r\nb1\r\nc1\r\na2\r\nb2\r\nc2\r\n");
    for (const Failure& failure : Failures()) {
        SCOPED_TRACE(failure.what);
        ListWithoutRoom nom(failure.fail);
        nom.room = 10;
        TStringList url, description, temp;
        TLinkBook book(nom, url, description, temp);
        book.FichierDodev = path;
        book.ChargerFichierDemarrage();
        ASSERT_EQ(book.Count(), 2);
        nom.room = 1;
        bool remembered = false;
        EXPECT_THROW(book.ChangerDossier(path, other, [&] { remembered = true; }), std::exception);
        EXPECT_EQ(nom.Count() + url.Count() + description.Count(), 0);
        EXPECT_EQ(temp.Count(), 0);
        EXPECT_THROW(book.SauverListes(), EFichierModifie);
        EXPECT_EQ(ReadFileBytes(path), TwoLinks);
    }
}

} // namespace
