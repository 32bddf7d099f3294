// The Add page driven through its real buttons: press and release on them.
#include "ButtonComps/ButtonComps.h"
#include "MainFormFixture.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Opens the Add page on a book of one link, so a count of 1 in these tests means that nothing was
// added.
class AjouterTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        // A link is three lines: name, URL, description. The file must be there before Start,
        // which loads it.
        WriteFileBytes(DataFile(), Crlf({"Un", "http://un.example", "premier"}));
        Start();
        form->ShowWindow();
        Pages().SetActivePageIndex(1);
    }
    void Fill(const QString& name, const QString& url, const QString& description) {
        W<QLineEdit>("EditAjouterNom")->setText(name);
        W<QLineEdit>("EditAjouterUrl")->setText(url);
        W<QLineEdit>("EditAjouterDescription")->setText(description);
    }
    // Needs a list with at least one item, since an empty one would ask for index -1. The
    // fixture's first link sees to that.
    std::string Last(const TStrings& list) const { return std::string(list.Get(list.Count() - 1)); }
};

// A blank here is more than a space: the third case's URL is a space, a tab and a no-break space.
TEST_F(AjouterTest, MissingNameOrUrlGivesTheErrorAndAddsNothing) {
    // Blanks only count as nothing.
    const QString cases[][2] = {
        {"Nom", ""}, {"   ", "url.example"}, {"Nom", " \t\u00A0"}, {"", "url.example"}, {"", ""}};
    for (const auto& c : cases) {
        Fill(c[0], c[1], QStringLiteral("d"));
        Press(W("EncartaButton2"));
    }
    // The boxes pile up over the loop, so five refusals must give exactly five.
    ASSERT_EQ(services.boxes.size(), std::size(cases));
    for (const auto& box : services.boxes) {
        EXPECT_EQ(box.text, "Vous devez entrer un Nom et une Url !");
        EXPECT_EQ(box.caption, "erreur.");
        EXPECT_EQ(box.type, MB_OK | MB_ICONERROR);
    }
    EXPECT_EQ(Count(), 1);
    // A refused add must not mark the book as changed.
    EXPECT_EQ(form->Book().ListeModifiee, "");
    EXPECT_EQ(W<QLineEdit>("EditAjouterUrl")->text(), QString())
        << "the URL field is not completed";
}

// Letters Windows-1252 lacks: in the URL they are percent-encoded (the host
// in IDNA form), so the stored address opens the same page; in the name or
// the description Windows' best fit takes them, and the box says so instead
// of plain success.
TEST_F(AjouterTest, ForeignLettersAreEncodedInTheUrlAndToldInTheName) {
    Fill(QStringLiteral("Moscou"), QStringLiteral("https://ru.wikipedia.org/wiki/Москва"),
         QString());
    Press(W("EncartaButton2"));
    // Each of the six letters is two UTF-8 bytes: the first, U+041C, is D0 9C and becomes %D0%9C.
    EXPECT_EQ(Last(Urls()), "https://ru.wikipedia.org/wiki/%D0%9C%D0%BE%D1%81%D0%BA%D0%B2%D0%B0");
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].type, MB_OK | MB_ICONINFORMATION) << "nothing replaced";

    // Drops the first add's box so that the count below starts again from zero.
    services.Clear();
    Fill(QStringLiteral("Москва"), QStringLiteral("http://москва.рф/"), QStringLiteral("ville"));
    Press(W("EncartaButton2"));
    EXPECT_EQ(Last(Urls()), "http://xn--80adxhks.xn--p1ai/");
    // None of the six letters has a best fit, so the name is six question marks. The link is added
    // all the same, and the box is a warning, not an error.
    EXPECT_EQ(Last(ListNom().Items()), "??????");
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].caption, "ok");
    EXPECT_EQ(services.boxes[0].type, MB_OK | MB_ICONWARNING);
    EXPECT_EQ(services.boxes[0].text,
              "Votre lien \xE0 \xE9t\xE9 ajout\xE9, mais :\r\rLe nom a des caract\xE8res que "
              "Windows-1252 n'a pas : il est gard\xE9 ainsi, \xAB ?????? \xBB.\r");
}

TEST_F(AjouterTest, AddCompletesAppendsAndConfirms) {
    // Selects the first link so that the test can tell, further down, whether adding moves the
    // selection or changes the URL shown.
    ClickName(0);
    Fill(QStringLiteral("Deux"), QStringLiteral("deux.example"), QString());
    Press(W("EncartaButton2"));
    ASSERT_EQ(Count(), 2);
    EXPECT_EQ(Last(ListNom().Items()), "Deux");
    EXPECT_EQ(Last(Urls()), "http://deux.example");
    EXPECT_EQ(Last(Descriptions()), "");
    EXPECT_EQ(form->Book().ListeModifiee, "oui");
    // The field takes the completed address, not just the list.
    EXPECT_EQ(W<QLineEdit>("EditAjouterUrl")->text(), QStringLiteral("http://deux.example"));
    EXPECT_EQ(W<QLineEdit>("EditAjouterNom")->text(), QStringLiteral("Deux"));
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].text, "Votre lien \xE0 \xE9t\xE9 ajout\xE9 avec succes.");
    EXPECT_EQ(services.boxes[0].caption, "ok");
    EXPECT_EQ(services.boxes[0].type, MB_OK | MB_ICONINFORMATION);
    // The Navigation page is left alone.
    EXPECT_EQ(ListNom().ItemIndex(), 0);
    EXPECT_EQ(UrlLabel(), "http://un.example");

    // Pressed again unchanged, the link is added again.
    W<QLineEdit>("EditAjouterDescription")->setText(QStringLiteral("une description"));
    Press(W("EncartaButton2"));
    ASSERT_EQ(Count(), 3);
    EXPECT_EQ(Last(Descriptions()), "une description");
    EXPECT_EQ(Last(Urls()), "http://deux.example");

    // The answer is queued before closing because close() asks its question, and needs the reply,
    // before it returns.
    services.answers.push_back(IDYES);
    EXPECT_TRUE(Window()->close());
    // Three links give nine lines. The empty description keeps its own blank line; without it the
    // following links would be read one line out of step.
    EXPECT_EQ(ReadFileBytes(DataFile()),
              Crlf({"Un", "http://un.example", "premier", "Deux", "http://deux.example", "", "Deux",
                    "http://deux.example", "une description"}));
}

TEST_F(AjouterTest, TesterLeLienCompletesAndOpensOnlyWithAUrl) {
    // With an empty URL this button does nothing at all, whereas Ajouter shows an error.
    Press(W("EncartaButton1"));
    EXPECT_TRUE(services.shells.empty());
    EXPECT_TRUE(services.boxes.empty());

    Fill(QString(), QStringLiteral("Essai.example"), QString());
    Press(W("EncartaButton1"));
    ASSERT_EQ(services.shells.size(), 1u);
    EXPECT_EQ(services.shells[0].verb, "open");
    // Only the prefix is added; the capital E stays as typed.
    EXPECT_EQ(services.shells[0].file, "http://Essai.example");
    EXPECT_EQ(W<QLineEdit>("EditAjouterUrl")->text(), QStringLiteral("http://Essai.example"));
    // Trying a link neither adds it nor marks the book as changed.
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(form->Book().ListeModifiee, "");

    // The scheme is recognised in any case, so this address gets no second prefix and keeps its
    // capitals.
    W<QLineEdit>("EditAjouterUrl")->setText(QStringLiteral("hTTp://x"));
    Press(W("EncartaButton1"));
    EXPECT_EQ(services.shells.back().file, "hTTp://x");
}

TEST_F(AjouterTest, ToutEffacerEmptiesTheFields) {
    Fill(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
    Press(W("SelButton1"));
    EXPECT_TRUE(W<QLineEdit>("EditAjouterNom")->text().isEmpty());
    EXPECT_TRUE(W<QLineEdit>("EditAjouterUrl")->text().isEmpty());
    EXPECT_TRUE(W<QLineEdit>("EditAjouterDescription")->text().isEmpty());
    // Only the fields are cleared; the stored links stay.
    EXPECT_EQ(Count(), 1);
}

TEST_F(AjouterTest, WindowsTextsSurviveAndOthersBecomeQuestionMarks) {
    Fill(QStringLiteral("Café € œ ‰ — 日本"), QStringLiteral("http://é.example/ß"),
         QStringLiteral("Ÿ ™ ÿ"));
    Press(W("EncartaButton2"));
    // Characters with a Windows-1252 byte keep it, such as the euro sign as 80 and the dash as 97,
    // while the two Japanese ones become one question mark each.
    EXPECT_EQ(Last(ListNom().Items()), "Caf\xE9 \x80 \x9C \x89 \x97 ??");
    EXPECT_EQ(Last(Descriptions()), "\x9F \x99 \xFF");
    Choose("Sauvermesliensactuel1");

    Restart();
    ASSERT_EQ(Count(), 2);
    EXPECT_EQ(Name(1), "Caf\xE9 \x80 \x9C \x89 \x97 ??");
    // é and ß have Windows-1252 bytes, so this address keeps them as E9 and DF, with neither
    // percent-encoding nor the IDNA form.
    EXPECT_EQ(Urls().Get(1), "http://\xE9.example/\xDF");
    EXPECT_EQ(Descriptions().Get(1), "\x9F \x99 \xFF");
    ClickName(1);
    EXPECT_EQ(W<QLabel>("LabelDescription")->text(), QStringLiteral("Ÿ ™ ÿ"));
}

// Pasted or typed text becomes one line of Windows text: each line break is
// one blank, a NUL is dropped; in a name or a description a character
// without a Windows-1252 byte takes Windows' best fit, else '?', and in an
// address it is percent-encoded as UTF-8. Through the three Add fields and
// the modify field, saved and read back: the same links, three lines each.
TEST_F(AjouterTest, PastedTextBecomesOneLineOfWindowsText) {
    struct Case {
        QString pasted;
        std::string stored;
        std::string inAddress;
    };
    // In the third case the CR gives one blank, the two LFs two and the last CR a trailing one,
    // hence "a b  c ". Ж is "?" in a name but %D0%96 in an address, while the euro sign is byte 80
    // in both.
    const Case cases[] = {
        {QStringLiteral("Deux\nlignes"), "Deux lignes", "Deux lignes"},
        {QStringLiteral("Deux\r\nlignes"), "Deux lignes", "Deux lignes"},
        {QStringLiteral("a\rb\n\nc\r"), "a b  c ", "a b  c "},
        {QStringLiteral("nul") + QChar(0) + QStringLiteral("x"), "nulx", "nulx"},
        {QStringLiteral("ā ł ‐ Ａ Ж"), "a l - A ?", "%C4%81 %C5%82 %E2%80%90 %EF%BC%A1 %D0%96"},
        {QStringLiteral("日本 €"), "?? \x80", "%E6%97%A5%E6%9C%AC \x80"},
    };
    // Uses the clipboard and Ctrl+V so that the text arrives as a user's paste does. The field is
    // cleared first, as a paste would otherwise be inserted into the old text, and needs the focus
    // to receive the key.
    auto paste = [](QLineEdit* edit, const QString& text) {
        edit->clear();
        edit->setFocus();
        QApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    };
    for (const Case& c : cases) {
        paste(W<QLineEdit>("EditAjouterNom"), c.pasted);
        paste(W<QLineEdit>("EditAjouterUrl"), QStringLiteral("https://x/") + c.pasted);
        paste(W<QLineEdit>("EditAjouterDescription"), c.pasted);
        Press(W("EncartaButton2"));
        EXPECT_EQ(Last(ListNom().Items()), c.stored);
        EXPECT_EQ(Last(Urls()), "https://x/" + c.inAddress);
        EXPECT_EQ(Last(Descriptions()), c.stored);
    }
    // The modify field: the last link's URL.
    ListNom().SetItemIndex(Count() - 1);
    // Works on the selected link, which is why the last one is selected just before.
    Choose("ModifierLeLien1");
    paste(W<QLineEdit>("EditaModifier"), QStringLiteral("https://y/Deux\nlignes"));
    QTest::mouseClick(W("Button2"), Qt::LeftButton);
    EXPECT_EQ(Last(Urls()), "https://y/Deux lignes");

    Choose("Sauvermesliensactuel1");
    const std::string file = ReadFileBytes(DataFile());
    // The first link and the six cases make 7 links, so 21 line ends. A break left inside a field
    // would raise the count, and equal CR and LF counts fit whole CRLF pairs.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 3 * (1 + std::size(cases)));
    EXPECT_EQ(std::count(file.begin(), file.end(), '\r'), 3 * (1 + std::size(cases)));
    EXPECT_EQ(file.find('\0'), std::string::npos);
    // Copied before Restart, so that the reloaded names can be compared with those held before it.
    const std::vector<std::string> names = [&] {
        std::vector<std::string> n;
        for (int i = 0; i < Count(); ++i) {
            n.push_back(Name(i));
        }
        return n;
    }();
    Restart();
    // Stops the test on a mismatch, which keeps the loop inside names.
    ASSERT_EQ(Count(), static_cast<int>(names.size()));
    for (int i = 0; i < Count(); ++i) {
        EXPECT_EQ(Name(i), names[static_cast<std::size_t>(i)]);
    }
    // An extra or missing line anywhere in the file would shift this last address.
    EXPECT_EQ(std::string(Urls().Get(Count() - 1)), "https://y/Deux lignes");
}

TEST_F(AjouterTest, TheButtonsAsLaidOut) {
    EXPECT_EQ(C<TEncartaButton>("EncartaButton1").Caption(), "Tester le Lien");
    EXPECT_EQ(C<TEncartaButton>("EncartaButton2").Caption(), "Ajouter");
    // Cut after "\xE7" because the "e" that follows is a hex digit and would join the escape.
    EXPECT_EQ(C<TSelButton>("SelButton1").Caption(), "Tout effa\xE7"
                                                     "er");
    EXPECT_EQ(W("EncartaButton1")->geometry(), QRect(6, 245, 86, 22));
    EXPECT_EQ(W("EncartaButton2")->geometry(), QRect(310, 247, 86, 22));
    EXPECT_EQ(W("SelButton1")->geometry(), QRect(148, 144, 105, 20));
    // Pressing the button must not take the focus from the field being filled in.
    EXPECT_EQ(W("EncartaButton2")->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(C<TSelButton>("SelButton1").Alignment(), taCenter);
}

} // namespace
