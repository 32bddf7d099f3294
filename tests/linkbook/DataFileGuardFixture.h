#pragma once
// The data file guard's tests: start-up on a first book, then an edit.
#include "BookFixture.h"
#include "linkbook/LinkBook.h"
#include "linkbook/RunTimeValues.h"
#include "platform/testing/TempHome.h"

#include <string>

inline const std::string FirstBook = "n1\r\nu1\r\nd1\r\n";
inline const std::string OtherProgramsBook = "autre\r\nprogramme\r\nici\r\n";

class DataFileGuardTest : public BookTest {
protected:
    // Start-up on FirstBook, then one link added by the user.
    void StartAndEdit() {
        WriteFileBytes(book.FichierDodev, FirstBook);
        book.ChargerFichierDemarrage();
        SetBook({{"n1", "u1", "d1"}, {"n2", "u2", "d2"}});
        book.ListeModifiee = Oui;
    }
    static std::string Written() { return "n1\r\nu1\r\nd1\r\nn2\r\nu2\r\nd2\r\n"; }
};
