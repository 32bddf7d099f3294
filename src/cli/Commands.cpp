#include "Commands.h"

#include "CliBook.h"
#include "NameSearch.h"
#include "Terminal.h"
#include "TerminalOutput.h"
#include "bookmarks/BookmarkExport.h"
#include "bookmarks/BookmarkImport.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/SafeWrite.h"

#include <optional>
#include <ostream>

namespace {

void PrintLink(TerminalOutput& out, std::string_view nom, std::string_view url,
               std::string_view description) {
    out.Text(nom);
    out.Put('\t');
    out.Text(url);
    out.Put('\t');
    out.Text(description);
    out.Put('\n');
}

void PrintLink(TerminalOutput& out, const CliBook& book, int i) {
    PrintLink(out, book.ListNom.Get(i), book.ListUrl.Get(i), book.ListDescription.Get(i));
}

std::string Counted(int n, const char* singular, const char* plural) {
    return std::to_string(n) + " " + (n > 1 ? plural : singular);
}

class CommandRun {
public:
    CommandRun(const CommandLine& line, std::ostream& out, std::ostream& warnings,
               std::vector<std::string>& rawPaths)
        : line_(line), args_(line.arguments), out_(out), warnings_(warnings), rawPaths_(rawPaths) {}

    void Run() {
        switch (line_.command) {
        case Command::List: {
            Load(WhenMissing::Fail);
            TerminalOutput out(out_);
            for (int i = 0; i < book_.ListNom.Count(); ++i) {
                PrintLink(out, book_, i);
            }
            out.Flush();
            break;
        }
        case Command::Search:
            Search(BookTextFromArgument(args_[0]));
            break;
        case Command::Add:
            Add();
            break;
        case Command::Delete:
            Delete();
            break;
        case Command::Import:
            Import();
            break;
        case Command::Export:
            Export();
            break;
        case Command::Help:
        case Command::Version:
            break;
        }
    }

private:
    enum class Use { Read, Write };

    // The data file's path; one the system names is said as it stands.
    const std::string& BookPath() {
        if (!bookPath_) {
            bool fromSystem = false;
            bookPath_ = DataFilePath(line_.file, fromSystem);
            if (fromSystem) {
                rawPaths_.push_back(*bookPath_);
            }
        }
        return *bookPath_;
    }

    // A command that writes reads, changes and saves in one turn: other
    // writers of the file wait for it, and it for them. A book that was not
    // read whole is said, and never written over.
    void Load(WhenMissing whenMissing, Use use = Use::Read) {
        const std::string& path = BookPath();
        if (use == Use::Write) {
            book_.Book.FichierDodev = path;
            book_.Book.PrendreTour();
            book_.Book.SuivreApresSauvegarde = false; // the command ends with its save
            // What killed writers left beside it goes now, as at a start.
            RemoveDeadWritersTemporaries(path);
        }
        book_.Load(path, whenMissing);
        const std::string partial = ConstatLectureIncomplete(book_.Book);
        if (partial.empty()) {
            return;
        }
        if (use == Use::Write) {
            throw EPlatformError(partial + " Rien n'a \xE9t\xE9 \xE9"
                                           "crit.");
        }
        Warn(partial);
    }

    // The one save of a command; a backup that could not be made is said,
    // the links being saved all the same.
    void Save() {
        book_.Book.SauverListes();
        if (!book_.Book.ErreurBak.empty()) {
            Warn(book_.Book.ErreurBak);
        }
    }

    void Warn(const std::string& message) {
        warnings_ << "dodev-kyo: " << TerminalMessage(message, rawPaths_) << '\n';
    }

    // A search reads only names off the file's bytes; a file that needs
    // more (or cannot be read) is loaded as a book, which says why.
    void Search(const std::string& text) {
        std::optional<WholeFile> file;
        std::optional<std::vector<LinkInFile>> found;
        try {
            file = ReadWholeFile(BookPath());
            found = LinksBeginningWith(text, file->View());
        } catch (const std::exception&) {
        }
        TerminalOutput out(out_);
        if (found) {
            for (const LinkInFile& link : *found) {
                PrintLink(out, link.nom, link.url, link.description);
            }
        } else {
            file.reset();
            Load(WhenMissing::Fail);
            for (const int i : NamesBeginningWith(text, book_.ListNom)) {
                PrintLink(out, book_, i);
            }
        }
        out.Flush();
    }

    void Add() {
        const std::string_view description =
            args_.size() > 2 ? std::string_view(args_[2]) : std::string_view();
        if (EstVide(args_[0]) || EstVide(args_[1])) {
            throw ENomEtUrlRequis(); // before the book is read
        }
        Load(WhenMissing::StartEmpty, Use::Write);
        const LienAjoute ajout = book_.Book.AjouterLien(args_[0], args_[1], description);
        Save();
        // Nothing replaced silently: each text that lost characters is said.
        const std::string avis = ajout.Avis();
        for (std::size_t from = 0; from < avis.size();) {
            const std::size_t end = avis.find('\r', from);
            Warn("attention : " + avis.substr(from, end - from));
            from = end + 1;
        }
    }

    void Delete() {
        const std::string nom = BookTextFromArgument(args_[0]);
        Load(WhenMissing::Fail, Use::Write);
        const int i = FirstNameEqualTo(nom, book_.ListNom);
        if (i < 0) {
            throw EPlatformError("Aucun lien ne s'appelle \xAB " + nom + " \xBB");
        }
        book_.Book.EffacerLien(i);
        Save();
    }

    void Import() {
        const std::string& file = args_[0];
        rawPaths_.push_back(file);
        Load(WhenMissing::StartEmpty, Use::Write);
        const ImportResult result = ImporterFavoris(file, book_.Book);
        if (result.added > 0) {
            Save();
        }
        out_ << TerminalText(
                    Counted(result.added, "lien ajout\xE9", "liens ajout\xE9s") + ", " +
                    Counted(result.alreadyThere, "d\xE9j\xE0 pr\xE9sent", "d\xE9j\xE0 pr\xE9sents"))
             << '\n';
    }

    void Export() {
        const std::string& file = args_[0];
        Load(WhenMissing::Fail);
        if (file == "-") {
            out_ << TexteFavoris(book_.Book);
            return;
        }
        rawPaths_.push_back(file);
        ExporterLiens(book_.Book, file);
    }

    const CommandLine& line_;
    const std::vector<std::string>& args_;
    std::ostream& out_;
    std::ostream& warnings_;
    std::vector<std::string>& rawPaths_;
    std::optional<std::string> bookPath_;
    CliBook book_;
};

} // namespace

void RunCommand(const CommandLine& line, std::ostream& out, std::ostream& warnings,
                std::vector<std::string>& rawPaths) {
    CommandRun(line, out, warnings, rawPaths).Run();
}
