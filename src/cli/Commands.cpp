#include "Commands.h"

#include "CliBook.h"
#include "NameSearch.h"
#include "Terminal.h"
#include "bookmarks/BookmarkExport.h"
#include "bookmarks/BookmarkImport.h"
#include "platform/core/Exceptions.h"

#include <ostream>

namespace {

void PrintLink(std::ostream& out, const CliBook& book, int i) {
    out << TerminalText(book.ListNom.Get(i)) << '\t' << TerminalText(book.ListUrl.Get(i)) << '\t'
        << TerminalText(book.ListDescription.Get(i)) << '\n';
}

std::string Counted(int n, const char* singular, const char* plural) {
    return std::to_string(n) + " " + (n > 1 ? plural : singular);
}

class CommandRun {
public:
    CommandRun(const CommandLine& line, std::ostream& out, std::vector<std::string>& rawPaths)
        : line_(line), args_(line.arguments), out_(out), rawPaths_(rawPaths) {}

    void Run() {
        switch (line_.command) {
        case Command::List:
            Load(WhenMissing::Fail);
            for (int i = 0; i < book_.ListNom.Count(); ++i) {
                PrintLink(out_, book_, i);
            }
            break;
        case Command::Search: {
            const std::string text = BookTextFromArgument(args_[0]);
            Load(WhenMissing::Fail);
            for (const int i : NamesBeginningWith(text, book_.ListNom)) {
                PrintLink(out_, book_, i);
            }
            break;
        }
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
    void Load(WhenMissing whenMissing) {
        bool fromSystem = false;
        const std::string path = DataFilePath(line_.file, fromSystem);
        if (fromSystem) {
            rawPaths_.push_back(path);
        }
        book_.Load(path, whenMissing);
    }

    void Add() {
        const std::string_view description =
            args_.size() > 2 ? std::string_view(args_[2]) : std::string_view();
        if (args_[0].empty() || args_[1].empty()) {
            throw ENomEtUrlRequis(); // before the book is read
        }
        Load(WhenMissing::StartEmpty);
        book_.Book.AjouterLien(args_[0], args_[1], description);
        book_.Book.SauverListes();
    }

    void Delete() {
        const std::string nom = BookTextFromArgument(args_[0]);
        Load(WhenMissing::Fail);
        const int i = FirstNameEqualTo(nom, book_.ListNom);
        if (i < 0) {
            throw EPlatformError("Aucun lien ne s'appelle \xAB " + nom + " \xBB");
        }
        book_.Book.EffacerLien(i);
        book_.Book.SauverListes();
    }

    void Import() {
        const std::string& file = args_[0];
        rawPaths_.push_back(file);
        Load(WhenMissing::StartEmpty);
        const ImportResult result = ImporterFavoris(file, book_.Book);
        if (result.added > 0) {
            book_.Book.SauverListes();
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
    std::vector<std::string>& rawPaths_;
    CliBook book_;
};

} // namespace

void RunCommand(const CommandLine& line, std::ostream& out, std::vector<std::string>& rawPaths) {
    CommandRun(line, out, rawPaths).Run();
}
