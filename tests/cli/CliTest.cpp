// dodev-kyo as a user runs it: arguments, output, exit code, the data file.
#include "CliProcess.h"
#include "platform/core/TRegistry.h"
#include "platform/testing/BookLink.h"
#include "platform/testing/DeadProcess.h"
#include "platform/testing/TempHome.h"
#include "platform/testing/TestFolder.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The data file's bytes for `links`: Windows-1252, three lines a link, CR LF.
std::string DataFile(const std::vector<Link>& links) {
    std::string bytes;
    for (const Link& link : links) {
        bytes += link.nom + "\r\n" + link.url + "\r\n" + link.description + "\r\n";
    }
    return bytes;
}

std::string FixturePath(const std::string& name) {
    return std::string(BOOKMARK_FIXTURES) + "/" + name;
}

// The names are picked to tell the comparisons apart: two start with "caf" in different case,
// "Carte" shares only "ca", and the last two differ by case and accent. The order matters, as the
// delete test removes index 3. "\xC9" is cut off from "cole" because "c" is a hex digit.
const std::vector<Link> Sample = {
    {"Caf\xE9", "http://cafe.example/", "Un caf\xE9 \x80 2"},
    {"cafeti\xE8re", "http://cafetiere.example/", ""},
    {"Carte", "http://carte.example/", "Plans"},
    {"\xC9"
     "cole",
     "http://ecole.example/", ""},
    {"ecole", "http://ecole2.example/", ""},
};

class Cli : public testing::Test {
protected:
    // Only the folders are made. livre.dat does not exist until a test writes it, which the tests
    // about a missing book rely on.
    void SetUp() override {
        home = TestFolder();
        fs::create_directories(home + "/.config");
        data = home + "/livre.dat";
    }

    // Puts --file and the test's own book in front of the command. Tests that check --file itself
    // or the default book call RunCli directly.
    CliResult Run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--file", data});
        return RunCli(arguments, home);
    }

    // Exit code 1 is for a command that was understood but failed; usage errors give 2. The whole
    // of standard error is compared, so an additional warning fails too.
    static void ExpectFailure(const CliResult& result, const std::string& message) {
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, "dodev-kyo: " + message + "\n");
    }

    std::string home;
    std::string data;
};

TEST_F(Cli, UsageErrorsExitWithTwoAndAHint) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "commande manquante"},
        {{"lister"}, "commande inconnue : lister"},
        {{"list", "x"}, "nombre d'arguments incorrect pour list"},
        {{"add", "nom"}, "nombre d'arguments incorrect pour add"},
        {{"add", "n", "u", "d", "en trop"}, "nombre d'arguments incorrect pour add"},
        {{"search"}, "nombre d'arguments incorrect pour search"},
        {{"--verbose", "list"}, "option inconnue : --verbose"},
        {{"list", "--file"}, "l'option --file demande un chemin"},
        {{"--file=", "list"}, "l'option --file demande un chemin"},
        {{"--file", "a", "--file", "b", "list"}, "l'option --file est donnée deux fois"},
    };
    // Called without Run, whose own --file would turn the cases that hold one into the "given
    // twice" error.
    for (const auto& [arguments, message] : cases) {
        const CliResult result = RunCli(arguments, home);
        EXPECT_EQ(result.exitCode, 2) << message;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "dodev-kyo: " + message + "\nEssayez « dodev-kyo --help ».\n");
    }
    // dodev.dat in HOME is the book used when no --file is given, so a refused command must not
    // have created it.
    EXPECT_FALSE(fs::exists(home + "/dodev.dat"));
}

TEST_F(Cli, HelpAndVersion) {
    CliResult result = RunCli({"--help"}, home);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.out.starts_with("Usage : dodev-kyo [--file CHEMIN] COMMANDE")) << result.out;
    EXPECT_EQ(result.err, "");
    // --help wins wherever it stands: here it prints the general help, although delete lacks its
    // name.
    EXPECT_EQ(RunCli({"delete", "--help"}, home).out, result.out);

    result = RunCli({"--version"}, home);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "dodev-kyo 1.5\n");
}

TEST_F(Cli, ListAndSearchPrintUtf8TabSeparated) {
    WriteFileBytes(data, DataFile(Sample));
    CliResult result = Run({"list"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The bytes \xE9 and \x80 come out as UTF-8 "é" and "€". A link without a description keeps
    // its second tab, so a script can count on three fields in each line.
    EXPECT_EQ(result.out, "Café\thttp://cafe.example/\tUn café € 2\n"
                          "cafetière\thttp://cafetiere.example/\t\n"
                          "Carte\thttp://carte.example/\tPlans\n"
                          "École\thttp://ecole.example/\t\n"
                          "ecole\thttp://ecole2.example/\t\n");

    // A search matches the start of the name, ignoring case but not accents. "é" finds "École" but
    // neither "ecole" nor "Café", which only ends with it. "x" finds nothing although every URL
    // here contains one. An empty text matches all links, and no match is still exit code 0.
    const std::vector<std::pair<std::string, std::string>> searches = {
        {"CAF",
         "Café\thttp://cafe.example/\tUn café € 2\ncafetière\thttp://cafetiere.example/\t\n"},
        {"café", "Café\thttp://cafe.example/\tUn café € 2\n"},
        {"é", "École\thttp://ecole.example/\t\n"},
        {"", result.out},
        {"cafetières", ""},
        {"x", ""},
    };
    for (const auto& [text, expected] : searches) {
        result = Run({"search", text});
        EXPECT_EQ(result.exitCode, 0) << text;
        EXPECT_EQ(result.out, expected) << text;
    }
}

// Every byte a book text may hold, control characters among them, comes out
// as it always did: every-byte.list is the output of the conversion through
// a string per field, before it went through one table and one buffer.
TEST_F(Cli, ListAndSearchGiveTheSameBytesForEveryByte) {
    const std::string book = std::string(CLI_FIXTURES) + "/every-byte.dat";
    const std::string expected = ReadFileBytes(std::string(CLI_FIXTURES) + "/every-byte.list");
    // An empty expectation would match a program that prints nothing, and would make size() - 2
    // wrap around below.
    ASSERT_FALSE(expected.empty());
    CliResult result = RunCli({"--file", book, "list"}, home);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, expected);
    result = RunCli({"--file", book, "search", ""}, home);
    EXPECT_EQ(result.out, expected);
    result = RunCli({"--file", book, "search", "CAF\xC3\xA9 \xC5\x93"}, home);
    // Takes the last line, the one link this search should find. Starting at size() - 2 steps over
    // the final line end: in "a\nb\n" rfind looks from index 2, finds the line end at 1, and
    // substr(2) is "b\n".
    EXPECT_EQ(result.out, expected.substr(expected.rfind('\n', expected.size() - 2) + 1));
}

TEST_F(Cli, AnOutputThatCannotBeWrittenIsAFailure) {
    WriteFileBytes(data, DataFile(Sample));
    // /dev/full opens normally and refuses the data with "no space left", so the command has to
    // check its writes and not just the opening.
    for (const char* command : {"list", "export"}) {
        std::vector<std::string> arguments = {"--file", data, command};
        // export needs a destination, and "-" sends it to standard output; list takes no argument
        // at all.
        if (std::string(command) == "export") {
            arguments.push_back("-");
        }
        const CliResult result = RunCli(arguments, home, "/dev/full");
        EXPECT_EQ(result.exitCode, 1) << command;
        EXPECT_EQ(result.err, "dodev-kyo: impossible d'écrire sur la sortie standard\n");
    }
}

// delete is here as well: although it writes, it needs an existing book. Of the commands that
// change the book, add is shown below to start a new one.
TEST_F(Cli, ReadingCommandsFailOnAMissingFileAndCreateNothing) {
    for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
             {"list"}, {"search", "a"}, {"export", "-"}, {"delete", "a"}}) {
        const CliResult result = Run(command);
        ExpectFailure(result, "Cannot open file " + data);
        EXPECT_EQ(result.out, "");
    }
    EXPECT_FALSE(fs::exists(data));
}

TEST_F(Cli, AddCompletesTheUrlAndCreatesTheFile) {
    CliResult result =
        Run({"add", "Thé à la menthe", "www.the.example/menthe", "Recette – simple"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Success is silent on both streams.
    EXPECT_EQ(result.out + result.err, "");
    result = Run({"add", "Sans description", "HTTP://x.example/"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string expected =
        DataFile({{"Th\xE9 \xE0 la menthe", "http://www.the.example/menthe", "Recette \x96 simple"},
                  {"Sans description", "HTTP://x.example/", ""}});
    EXPECT_EQ(ReadFileBytes(data), expected);

    // Spaces and tabs alone count as empty, for the name as for the URL. The comparison after the
    // loop shows that no refused link was written.
    for (const auto& [nom, url] : std::vector<std::pair<std::string, std::string>>{
             {"", "www.x.example"}, {"Nom", ""}, {"  ", "www.x.example"}, {"Nom", " \t "}}) {
        ExpectFailure(Run({"add", nom, url}), "Vous devez entrer un Nom et une Url !");
    }
    EXPECT_EQ(ReadFileBytes(data), expected);
}

// A letter Windows-1252 lacks never becomes a silent '?': in the URL it is
// percent-encoded, so the stored address opens the same page; in the name
// Windows' best fit applies and a warning says so.
TEST_F(Cli, ForeignLettersAreEncodedInTheUrlAndWarnedOfInTheName) {
    // Each letter of the path becomes its UTF-8 bytes in percent form: the first one, bytes D0 9C,
    // is stored as %D0%9C. The address keeps its meaning, so no warning is due.
    CliResult result = Run({"add", "Moscou", "https://ru.wikipedia.org/wiki/Москва"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    result = Run({"add", "Москва", "москва.рф", "capitale"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "dodev-kyo: attention : Le nom a des caractères que Windows-1252 n'a pas "
                          ": il est gardé ainsi, « ?????? ».\n");
    EXPECT_EQ(ReadFileBytes(data),
              DataFile({{"Moscou",
                         "https://ru.wikipedia.org/wiki/%D0%9C%D0%BE%D1%81%D0%BA%D0%B2%D0%B0", ""},
                        {"??????", "http://xn--80adxhks.xn--p1ai", "capitale"}}));
    result = Run({"list"});
    EXPECT_NE(result.out.find("https://ru.wikipedia.org/wiki/%D0%9C%D0%BE%D1%81%D0%BA%D0%B2%D0%B0"),
              std::string::npos);
}

TEST_F(Cli, DeleteRemovesTheFirstEqualNameOrRefuses) {
    WriteFileBytes(data, DataFile(Sample));
    // delete wants the whole name, unlike search, where "Caf" would find two links. The refusal
    // must leave the file's bytes as they were.
    ExpectFailure(Run({"delete", "Caf"}), "Aucun lien ne s'appelle « Caf »");
    EXPECT_EQ(ReadFileBytes(data), DataFile(Sample));

    // Case is ignored but the accent counts, so this removes "École" at index 3 and leaves "ecole"
    // after it.
    const CliResult result = Run({"delete", "ÉCOLE"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    std::vector<Link> expected = Sample;
    expected.erase(expected.begin() + 3);
    EXPECT_EQ(ReadFileBytes(data), DataFile(expected));
}

TEST_F(Cli, ImportCountsAndSavesExportWritesTheSameBytesEverywhere) {
    // The book starts with one link whose URL is also in the fixture, under another name, so the
    // import has something to skip.
    WriteFileBytes(data, DataFile({{"D\xE9j\xE0", "https://www.debian.org/", "ici"}}));
    CliResult result = Run({"import", FixturePath("chromium.html")});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The second Debian link has the URL the book held before: skipped too.
    EXPECT_EQ(result.out, "2 liens ajoutés, 2 déjà présents\n");
    const std::string afterImport = ReadFileBytes(data);
    // The link already there keeps its name, description and first place; imported links are added
    // after it.
    EXPECT_TRUE(afterImport.starts_with(
        DataFile({{"D\xE9j\xE0", "https://www.debian.org/", "ici"},
                  {"Qt | Outils & biblioth\xE8ques", "https://www.qt.io/", ""}})))
        << afterImport;

    // Importing the same file again finds all four of its links present: the two added before and
    // the two skipped. The data file must not change by a byte.
    result = Run({"import", FixturePath("chromium.html")});
    EXPECT_EQ(result.out, "0 lien ajouté, 4 déjà présents\n");
    EXPECT_EQ(ReadFileBytes(data), afterImport);

    result = Run({"export", "-"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(result.out.starts_with("<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n"));
    const std::string exported = home + "/liens.html";
    // A named file gets the same bytes as "-", so the two ways of exporting cannot drift apart.
    EXPECT_EQ(Run({"export", exported}).exitCode, 0);
    EXPECT_EQ(ReadFileBytes(exported), result.out);

    // The round trip through a fresh book gives the same data file.
    const std::string copy = home + "/copie.dat";
    result = RunCli({"--file", copy, "import", exported}, home);
    // One link from the start and two imported make three. The new book has none of them, and
    // matching bytes show that descriptions and order survive the export.
    EXPECT_EQ(result.out, "3 liens ajoutés, 0 déjà présent\n");
    EXPECT_EQ(ReadFileBytes(copy), afterImport);
}

TEST_F(Cli, AFailedImportOrExportLeavesTheBookAlone) {
    WriteFileBytes(data, DataFile(Sample));
    // Exporting onto the book itself would replace the links with HTML, so it is refused.
    ExpectFailure(Run({"export", data}),
                  "Impossible d'exporter dans " + data + " : c'est le fichier des liens");
    const std::string text = home + "/notes.txt";
    WriteFileBytes(text, "rien\n");
    ExpectFailure(Run({"import", text}), "Le fichier " + text + " n'est pas un fichier de favoris");
    ExpectFailure(Run({"import", home + "/absent.html"}),
                  "Cannot open file " + home + "/absent.html");
    // Checked once after the three refusals: the book must still hold its first bytes.
    EXPECT_EQ(ReadFileBytes(data), DataFile(Sample));

    // Onto a missing book: nothing imported, nothing created.
    fs::remove(data);
    ExpectFailure(Run({"import", text}), "Le fichier " + text + " n'est pas un fichier de favoris");
    EXPECT_FALSE(fs::exists(data));
}

TEST_F(Cli, FindsTheBookAsTheWindowDoes) {
    // Nothing stored: $HOME/dodev.dat, and the settings key is not created.
    WriteFileBytes(home + "/dodev.dat", DataFile({{"Maison", "http://m/", ""}}));
    CliResult result = RunCli({"list"}, home);
    EXPECT_EQ(result.out, "Maison\thttp://m/\t\n") << result.err;
    // Looking for a stored path must not create the settings file as a side effect.
    EXPECT_FALSE(fs::exists(home + "/.config/Zorlaque/Dodev_Kyo.reg"));

    // The path the window's settings name.
    const std::string stored = home + "/ailleurs/dodev.dat";
    WriteFileBytes(stored, DataFile({{"Ailleurs", "http://a/", ""}}));
    const std::string config = home + "/.config";
    const std::string previous = std::getenv("XDG_CONFIG_HOME");
    // TRegistry works inside this process, so the variable has to name the test's folder while the
    // setting is written. RunCli sets it for the child by itself.
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    {
        // The block destroys the registry object before the variable is put back and before the
        // command reads the setting.
        TRegistry registry;
        registry.RootKey = HKEY_LOCAL_MACHINE;
        registry.OpenKey(CleDodevKyo, true);
        registry.WriteString(ValeurSauvegarde, stored);
    }
    setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
    result = RunCli({"list"}, home);
    EXPECT_EQ(result.out, "Ailleurs\thttp://a/\t\n") << result.err;
    // An explicit --file wins over the stored path.
    EXPECT_EQ(RunCli({"--file", home + "/dodev.dat", "list"}, home).out, "Maison\thttp://m/\t\n");
}

TEST_F(Cli, SaveFailuresAreReportedAndAnUnreadableFileIsNeverWrittenOver) {
    // The folder does not exist. Reading it as an empty book is accepted for add, so the failure
    // comes only at the save, as "Cannot create file".
    const std::string nowhere = home + "/pas-de-dossier/livre.dat";
    ExpectFailure(RunCli({"--file", nowhere, "add", "n", "http://n/"}, home),
                  "Cannot create file " + nowhere);

    // A link to a file that is not there (an unmounted disk) stays a link.
    const std::string link = home + "/lien.dat";
    // The link exists but its target does not. Taken for a missing book, it would be replaced by a
    // new file or have its target created, and the links on the absent disk would seem lost; the
    // command must stop at opening.
    fs::create_symlink(home + "/disque/dodev.dat", link);
    const CliResult result = RunCli({"--file", link, "add", "n", "http://n/"}, home);
    ExpectFailure(result, "Cannot open file " + link);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_FALSE(fs::exists(home + "/disque"));
}

TEST_F(Cli, PathsInMessagesAreShownAsTheSystemNamesThem) {
    // The folder is never created. Its accented letters must come back in the message as the UTF-8
    // bytes that were passed in, not converted to the book's encoding.
    const std::string folder = home + "/Téléchargements";
    ExpectFailure(RunCli({"--file", folder + "/livre.dat", "list"}, home),
                  "Cannot open file " + folder + "/livre.dat");
    ExpectFailure(Run({"import", folder + "/favoris.html"}),
                  "Cannot open file " + folder + "/favoris.html");
}

// Nothing a file or an argument holds reaches the terminal as a control
// character: an imported name cannot clear the screen or retitle the window.
TEST_F(Cli, ControlCharactersNeverReachTheTerminal) {
    // The texts hold escape sequences, DEL, a tab inside a name, and \x81 and \x9d, which
    // Windows-1252 leaves unassigned. \x85 is a printable ellipsis there and must not be escaped.
    WriteFileBytes(data, "Evil\x1b]2;PWNED\x07\x1b[2J\r\nhttp://e\r\nd\r\n"
                         "a\tb\x7f\x81\x9d\r\nhttp://x/\x85\r\n\x1b[31mrouge\r\n");
    // True if the text has no control character outside `allowed`, which names the separators the
    // output itself uses.
    const auto noControl = [](const std::string& text, std::string_view allowed) {
        for (const char c : text) {
            const auto b = static_cast<unsigned char>(c);
            if ((b < 0x20 || b == 0x7F) && allowed.find(c) == std::string_view::npos) {
                return false;
            }
        }
        // C1 controls as UTF-8: U+0080 to U+009F.
        for (std::size_t i = 0; i + 1 < text.size(); ++i) {
            // U+0080 to U+009F are C2 80 to C2 9F in UTF-8. C2 A0 and above are ordinary
            // characters and pass.
            if (text[i] == '\xC2' && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
                return false;
            }
        }
        return true;
    };

    CliResult result = Run({"list"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Control characters are spelled out as visible \xNN text. The tab of the name becomes \x09,
    // so the tabs left in a line are only those between fields.
    EXPECT_EQ(result.out, "Evil\\x1b]2;PWNED\\x07\\x1b[2J\thttp://e\td\n"
                          "a\\x09b\\x7f\\x81\\x9d\thttp://x/…\t\\x1b[31mrouge\n");
    result = Run({"search", "a"});
    EXPECT_EQ(result.out, "a\\x09b\\x7f\\x81\\x9d\thttp://x/…\t\\x1b[31mrouge\n");

    // Messages that echo a name, an argument or a path.
    const std::string folder = home + "/a\nb\x1b[2J";
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--file", data, "delete", "X\x1b[2J"}, "Aucun lien ne s'appelle « X\\x1b[2J »"},
        {{"\x1b]2;x\x07"}, "commande inconnue : \\x1b]2;x\\x07"},
        {{"--file", folder + "/livre.dat", "list"},
         "Cannot open file " + home + "/a\\x0ab\\x1b[2J/livre.dat"},
        {{"--file", data, "import",
          home + "/\x9b"
                 "1m.html"},
         "Cannot open file " + home + "/\\x9b1m.html"},
    };
    for (const auto& [arguments, message] : cases) {
        result = RunCli(arguments, home);
        // Searched for and not compared whole, because the unknown command also prints the hint
        // about --help.
        EXPECT_NE(result.err.find("dodev-kyo: " + message + "\n"), std::string::npos) << result.err;
        EXPECT_TRUE(noControl(result.err, "\n")) << result.err;
    }
    EXPECT_TRUE(noControl(Run({"list"}).out, "\t\n"));
}

// The search reads names straight off the file; whatever the file's line
// ends, a last link cut short or a file saved as UTF-8, it finds what the
// book holds and says what the book says.
TEST_F(Cli, SearchFindsWhatTheBookHoldsWhateverTheFileLooksLike) {
    // Each entry is a complete file. They vary in line ends, in where the last link stops and in
    // encoding.
    const std::vector<std::pair<const char*, std::string>> files = {
        {"CR LF", "Un\r\nhttp://un/\r\nd1\r\nDeux\r\nhttp://deux/\r\nd2\r\n"},
        {"LF, CR and no end", "Un\nhttp://un/\rd1\r\nDeux\nhttp://deux/\nd2"},
        {"a last link without its description", "Un\r\nhttp://un/\r\nd1\r\nDeux\r\nhttp://deux/"},
        {"a last link with only its name", "Un\r\nhttp://un/\r\nd1\r\nDeux\r\n"},
        {"empty lines", "\r\n\r\n\r\nDeux\r\n\r\nd2\r\n"},
        {"UTF-8 with its mark", "\xEF\xBB\xBFUn \xE2\x86\x92\r\nhttp://un/\r\nd1\r\n"
                                "D\xC3\xA9ux\r\nhttp://deux/\r\nd2\r\n"},
    };
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        WriteFileBytes(data, bytes);
        // list gives the reference, so the test needs no expected text for each file; search has
        // to agree with it on output and messages.
        const CliResult list = Run({"list"});
        ASSERT_EQ(list.exitCode, 0) << list.err;
        CliResult result = Run({"search", ""});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out, list.out);
        EXPECT_EQ(result.err, list.err);
        result = Run({"search", "d"});
        // In each of these files the first capital "D" starts the second link's name, so the rest
        // of the list from there is what "d" must find. The descriptions "d1" and "d2" must not
        // add a match.
        EXPECT_EQ(result.out, list.out.substr(list.out.find("D")));
    }
}

// A book read only in part (a NUL inside) is said; the commands that write
// refuse, and nothing is written.
TEST_F(Cli, ABookReadInPartIsSaidAndNeverWrittenOver) {
    // One complete link, then three NUL bytes. They are built with a count because a NUL inside a
    // literal would end the string there.
    const std::string bytes =
        "Un\r\nhttp://un/\r\n\r\n" + std::string(3, '\0') + "Deux\r\nu\r\nd\r\n";
    WriteFileBytes(data, bytes);
    // Kept without its line end, as the commands that write go on with "Rien n'a été écrit." on
    // the same line.
    const std::string said =
        "dodev-kyo: Le fichier " + data + " n'a été lu qu'en partie : 1 lien lu.";

    for (const std::vector<std::string>& command :
         std::vector<std::vector<std::string>>{{"list"}, {"search", "u"}}) {
        CliResult result = Run(command);
        // Reading in part is only a warning for these commands: they print the link they got and
        // exit with 0.
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out, "Un\thttp://un/\t\n");
        EXPECT_EQ(result.err, said + "\n");
    }
    CliResult result;

    for (const std::vector<std::string>& command :
         std::vector<std::vector<std::string>>{{"add", "Trois", "http://trois/"},
                                               {"delete", "Un"},
                                               {"import", FixturePath("chromium.html")}}) {
        SCOPED_TRACE(command[0]);
        result = Run(command);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, said + " Rien n'a été écrit.\n");
        // Saving would drop whatever follows the NUL bytes for good, so each writing command has
        // to leave the file byte for byte as it was.
        EXPECT_EQ(ReadFileBytes(data), bytes);
    }
    // The lock file stays, but there is no backup and no temporary file: the commands stopped
    // before preparing a save.
    EXPECT_EQ(Entries(home), (std::vector<std::string>{".config", "livre.dat", "livre.dat.lock"}));
}

// What a writer killed part-way left beside the book goes with the next
// command that writes it, as with the next start of the window.
TEST_F(Cli, AWriteRemovesWhatKilledWritersLeft) {
    WriteFileBytes(data, DataFile(Sample));
    // The process id in a temporary file's name decides its fate: one of a process that has ended
    // is a leftover, one of a living process may still be in use.
    const pid_t dead = DeadProcessId();
    const std::string killed =
        home + "/.livre.dat." + std::to_string(dead) + ".00000000deadbeef.tmp";
    const std::string killedBackup =
        home + "/.livre.dat.bak." + std::to_string(dead) + ".00000000000000bb.tmp";
    // This test's own id stands for a writer still at work, so its file has to survive the
    // cleanup.
    const std::string running =
        home + "/.livre.dat." + std::to_string(::getpid()) + ".00000000000a11fe.tmp";
    for (const std::string& path : {killed, killedBackup, running}) {
        WriteFileBytes(path, std::string(100000, 'x'));
    }
    // list runs first, while all three files are there, to show that the cleanup belongs to the
    // commands that write.
    EXPECT_EQ(Run({"list"}).exitCode, 0);
    EXPECT_TRUE(fs::exists(killed)) << "a command that only reads removes nothing";

    const CliResult result = Run({"add", "Nouveau", "http://nouveau/"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_FALSE(fs::exists(killedBackup));
    EXPECT_TRUE(fs::exists(running));
}

// A command that writes takes its turn: while another writer holds the
// book's lock it waits, then reads what that writer left and adds to it.
TEST_F(Cli, AWriterWaitsForTheOneBeforeItAndBuildsOnWhatItWrote) {
    WriteFileBytes(data, DataFile(Sample));
    // The lock is on a file beside the book, not on the book. O_CLOEXEC matters: a child that
    // inherited this descriptor would share the lock, so closing it here would not free it, and
    // the search through its descriptors below would match too early.
    const int lock = ::open((data + ".lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);

    // `pid` and `done` are shared between the two threads, hence atomic. `result` is plain and may
    // be read only after join.
    std::atomic<int> pid{0};
    std::atomic<bool> done{false};
    CliResult result;
    std::thread command([&] {
        result = RunCli({"--file", data, "add", "Nouveau", "http://nouveau/"}, home, nullptr, &pid);
        done = true;
    });
    // Polled: the command holds the lock file open, waiting for its turn.
    const auto waitsForTheLock = [&] {
        const int id = pid.load();
        // Still 0 until RunCli has started the process.
        if (id == 0) {
            return false;
        }
        // The error code overloads are used because the process may end, or close a descriptor, in
        // the middle of the scan; that counts as not waiting yet and must not throw.
        std::error_code error;
        for (const auto& fd :
             fs::directory_iterator("/proc/" + std::to_string(id) + "/fd", error)) {
            if (fs::read_symlink(fd.path(), error) == fs::path(data + ".lock")) {
                return true;
            }
        }
        return false;
    };
    // Ends when the command waits, when it finishes or after 30 seconds, which is less than the 60
    // that RunCli allows.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done && !waitsForTheLock() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Not an ASSERT: that would return with the thread still running, and destroying a joinable
    // std::thread ends the whole test program.
    EXPECT_FALSE(done) << "the command wrote while another writer held the book";

    // The other writer's save, in its turn; then it lets go.
    const std::vector<Link> theirs = {{"Leur", "http://leur/", ""}};
    // The whole book is replaced while the command waits. Had the command read it before getting
    // the lock, the Sample links would come back in its save and this one would be lost.
    WriteFileBytes(data, DataFile(theirs));
    ::close(lock);
    // Closing the descriptor has released the lock, so the command can finish; joining before that
    // would wait for a process that is itself waiting.
    command.join();
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadFileBytes(data),
              DataFile({{"Leur", "http://leur/", ""}, {"Nouveau", "http://nouveau/", ""}}));
}

// A backup that cannot be made is said, and the link is saved all the same.
TEST_F(Cli, ABackupThatCannotBeMadeIsSaidAndTheLinkSaved) {
    WriteFileBytes(data, DataFile(Sample));
    // A folder with something in it stands where the backup should go, so no file can be created
    // there or renamed over it.
    fs::create_directories(data + ".bak/dedans");
    const CliResult result = Run({"add", "Nouveau", "http://nouveau/"});
    // The message goes to standard error, but the exit code stays 0 because the link itself was
    // saved.
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "dodev-kyo: Cannot create file " + data + ".bak\n");
    std::vector<Link> expected = Sample;
    expected.push_back({"Nouveau", "http://nouveau/", ""});
    EXPECT_EQ(ReadFileBytes(data), DataFile(expected));
}

} // namespace
