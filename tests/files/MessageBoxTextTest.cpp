// Every message box goes through MessageBoxA, which keeps its text to what a
// box can show: a name of megabytes is cut, the question at the end kept.
#include "platform/core/Services.h"
#include "platform/testing/RecordingServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Counts breaks plus one, so an empty text is one line and a final break opens another: "a\r\rb"
// gives 3, "a\r\nb" gives 2.
std::size_t Lines(const std::string& text) {
    std::size_t lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            ++lines;
            // Steps over the second half of a \r\n pair; the bound is tested first, as a text may
            // end in \r.
            i += text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 1 : 0;
        }
    }
    return lines;
}

TEST(MessageBoxText, ALongTextIsCutAndItsQuestionKept) {
    RecordingServices services;
    const std::string huge(3 << 20, 'N');
    struct Case {
        const char* what;
        std::string text;
        // The cut mark \x85 stands in an ending only where the cut falls right before it.
        std::string begins, ends;
    };
    const Case cases[] = {
        {"a question after the name",
         "Le fichier /home/" + huge +
             " a \xE9t\xE9 modifi\xE9 par un autre programme.\r\r"
             "Le remplacer par votre liste actuelle ?",
         "Le fichier /home/NNN", "NNN\x85\r\rLe remplacer par votre liste actuelle ?"},
        {"one line", "Supprimer \xAB " + huge + " \xBB ?", "Supprimer \xAB NNN", "NNN \xBB ?"},
        {"many lines",
         [] {
             std::string lines;
             // 30000 characters; cut by size alone, some 160 of these lines would still fit, so
             // this case tests the line limit.
             for (int i = 0; i < 5000; ++i) {
                 lines += "ligne\n";
             }
             return lines + "\nQuitter ?";
         }(),
         "ligne\nligne\n", "ligne\x85\n\nQuitter ?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        services.Clear();
        MessageBoxA(nullptr, c.text, "Sauvegarde", MB_YESNO | MB_ICONWARNING);
        // Stops here if no box was recorded, before boxes[0] is read.
        ASSERT_EQ(services.boxes.size(), 1u);
        const std::string& shown = services.boxes[0].text;
        EXPECT_LE(shown.size(), 1000u);
        EXPECT_LE(Lines(shown), 25u);
        EXPECT_TRUE(shown.starts_with(c.begins)) << shown.substr(0, 40);
        EXPECT_TRUE(shown.ends_with(c.ends))
            << shown.substr(shown.size() - std::min<std::size_t>(shown.size(), 60));
        // No input holds \x85, so one mark means one cut.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), '\x85'), 1);
    }
}

TEST(MessageBoxText, TheProgramsOwnTextsPassUnchanged) {
    RecordingServices services;
    // 220 characters: a long path, yet well inside the limit of 1000.
    const std::string path = "/home/moi/" + std::string(200, 'd') + "/dodev.dat";
    // The first text is spelled as std::string because a braced list needs one type throughout.
    for (const std::string& text :
         {std::string("Votre Liste de Viriv \xE0 changer\r\r"), "Cannot create file " + path + ".",
          "Le fichier " + path +
              " a \xE9t\xE9 modifi\xE9 par un autre programme.\r\rLe remplacer par votre "
              "liste actuelle ?"}) {
        services.Clear();
        MessageBoxA(nullptr, text, "Sauvegarde", MB_OK);
        // Whole equality, so the closing \r\r must survive too.
        EXPECT_EQ(services.boxes.at(0).text, text);
    }
}

} // namespace
