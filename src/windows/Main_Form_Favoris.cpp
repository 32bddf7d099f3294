// Browser bookmarks in and out: the "Sauver" menu's import and export, a
// bookmark file dropped on the window, a link dragged from a browser.
#include "Main_Form.h"
#include "bookmarks/BookmarkExport.h"
#include "bookmarks/BookmarkImport.h"
#include "platform/core/Files.h"
#include "platform/core/Folders.h"
#include "platform/core/Services.h"
#include "platform/gui/ComCtrls.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/StdCtrls.h"

namespace {

constexpr const char* Filtre = "Favoris HTML (*.html *.htm)";

// Where the file dialogs open: the home folder, or a file in it.
std::string HomeFile(const std::string& name) {
    // HomeFile("favoris.html") gives the home folder, the delimiter and the name; HomeFile("")
    // gives the folder alone, with no delimiter at its end.
    return name.empty() ? HomeFolder() : HomeFolder() + PathDelim() + name;
}

} // namespace

// Adds to the Outils1 menu, so that item must already exist. PageControl1 is read only when a drop
// is tested, not while this runs.
void TMainForm::BuildFavoris() {
    Outils1->Add(new TMenuItem("-"));
    // \x85 is the single-character ellipsis in Windows-1252.
    ImporterDesFavoris1 = Outils1->Add(new TMenuItem("Importer des favoris\x85"));
    ImporterDesFavoris1->Name = "ImporterDesFavoris1";
    ExporterLesLiens1 = Outils1->Add(new TMenuItem("Exporter les liens\x85"));
    ExporterLesLiens1->Name = "ExporterLesLiens1";
    ImporterDesFavoris1->OnClick = [this](TComponent*) { ImporterDesFavoris1Click(); };
    ExporterLesLiens1->OnClick = [this](TComponent*) { ExporterLesLiens1Click(); };

    // Nothing enters while the modify panel holds the pages.
    AcceptDrops = [this] { return PageControl1->Enabled(); };
    // Written without the dot; the same two extensions as in Filtre.
    DropFileExtensions = {"html", "htm"};
    OnDropFiles = [this](const std::vector<std::string>& paths) { FormDropFiles(paths); };
    OnDropLink = [this](const std::string& url, const std::string& title) {
        FormDropLink(url, title);
    };
}

void TMainForm::ImporterDesFavoris1Click() {
    const std::string path = ChooseFile(Handle(), IPlatformServices::FileChoice::Open,
                                        "Importer des favoris", Filtre, HomeFile(""));
    // An empty path means that no file was chosen, and nothing is said about it.
    if (!path.empty()) {
        ImporterFichierFavoris(path);
    }
}

// The common end of the menu's import and of a dropped file. It asks nothing, so callers let the
// user choose or confirm first. With 7 added and 3 already there, the box gives both numbers. An
// exception from ImporterFavoris passes through to the caller and no box is shown.
void TMainForm::ImporterFichierFavoris(const std::string& path) {
    const ImportResult result = ImporterFavoris(path, Book());
    MessageBoxA(Handle(),
                std::to_string(result.added) + " lien(s) ajout\xE9(s) \xE0 la fin de la liste, " +
                    std::to_string(result.alreadyThere) + " d\xE9j\xE0 pr\xE9sent(s).",
                "Importer des favoris", MB_OK | MB_ICONINFORMATION);
}

void TMainForm::ExporterLesLiens1Click() {
    const std::string path = ChooseFile(Handle(), IPlatformServices::FileChoice::Save,
                                        "Exporter les liens", Filtre, HomeFile("favoris.html"));
    if (path.empty()) {
        return;
    }
    // Runs before the box, so an export that throws is never announced as done.
    ExporterLiens(Book(), path);
    // The list's items are the book's names, so their count is the number of links.
    MessageBoxA(Handle(),
                std::to_string(ListNom->Items().Count()) + " lien(s) export\xE9(s) dans " + path,
                "Exporter les liens", MB_OK | MB_ICONINFORMATION);
}

void TMainForm::FormDropFiles(const std::vector<std::string>& paths) {
    // Only the first file is taken, whatever else was dropped with it. front() needs at least one
    // path in the list.
    const std::string& path = paths.front();
    if (MessageBoxA(Handle(), "Importer les favoris du fichier :\r\r" + path + " ?",
                    "Importer des favoris", MB_YESNO | MB_ICONQUESTION) == IDYES) {
        ImporterFichierFavoris(path);
    }
}

void TMainForm::FormDropLink(const std::string& url, const std::string& title) {
    // A dragged link waits on the Add page: nothing is added until "Ajouter".
    PageControl1->SetActivePageIndex(1);
    // This replaces whatever URL was being typed.
    EditAjouterUrl->SetTextUtf8(url);
    // A link without a title leaves the name field as it was.
    if (!title.empty()) {
        EditAjouterNom->SetTextUtf8(title);
    }
    // Follows the page switch, as a control on a hidden page cannot take the focus. From this
    // field the user can correct the name and press Enter to add the link.
    EditAjouterNom->SetFocus();
}
