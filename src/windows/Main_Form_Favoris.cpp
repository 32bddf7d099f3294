// Browser bookmarks in and out: the "Sauver" menu's import and export, a
// bookmark file dropped on the window, a link dragged from a browser.
#include "Main_Form.h"
#include "bookmarks/BookmarkExport.h"
#include "bookmarks/BookmarkImport.h"
#include "platform/core/Files.h"
#include "platform/core/Folders.h"
#include "platform/core/Services.h"
#include "platform/gui/AnsiQt.h"
#include "platform/gui/Application.h"
#include "platform/gui/Hwnd.h"
#include "platform/gui/TListBox.h"
#include "platform/gui/TPageControl.h"
#include "windows/Ui.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

namespace {

constexpr const char* Filtre = "Favoris HTML (*.html *.htm)";

// Where the file dialogs open: the home folder, or a file in it.
std::string HomeFile(const std::string& name) {
    return name.empty() ? HomeFolder() : HomeFolder() + PathDelim() + name;
}

// A bookmark file among dropped files: a local .html or .htm file.
QString DroppedBookmarkFile(const QMimeData& data) {
    for (const QUrl& url : data.urls()) {
        const QString suffix = QFileInfo(url.toLocalFile()).suffix().toLower();
        if (url.isLocalFile() &&
            (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))) {
            return url.toLocalFile();
        }
    }
    return {};
}

// A link dragged from a browser: its address and, when the drag carries it,
// its title. Browsers give "address\ntitle" as text/x-moz-url (UTF-16) or
// _NETSCAPE_URL (UTF-8), and the address alone as text/uri-list.
struct DraggedLink {
    QString url;
    QString title;
};

DraggedLink DraggedLinkOf(const QMimeData& data) {
    QString pair;
    if (data.hasFormat(QStringLiteral("text/x-moz-url"))) {
        const QByteArray bytes = data.data(QStringLiteral("text/x-moz-url"));
        pair = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                                  bytes.size() / 2);
    } else if (data.hasFormat(QStringLiteral("_NETSCAPE_URL"))) {
        pair = QString::fromUtf8(data.data(QStringLiteral("_NETSCAPE_URL")));
    }
    DraggedLink link;
    if (!pair.isEmpty()) {
        link.url = pair.section(QLatin1Char('\n'), 0, 0).trimmed();
        link.title = pair.section(QLatin1Char('\n'), 1, 1).trimmed();
    }
    if (link.url.isEmpty()) {
        for (const QUrl& url : data.urls()) {
            if (!url.isLocalFile() && url.isValid()) {
                link.url = url.toString();
                break;
            }
        }
    }
    // The address as the web spells it: characters outside ASCII stay
    // percent-encoded, so the link leads where it led in the browser.
    const QUrl parsed(link.url);
    if (parsed.isValid() && !parsed.scheme().isEmpty()) {
        link.url = QString::fromLatin1(parsed.toEncoded());
    }
    return link;
}

} // namespace

void TMainForm::BuildFavoris() {
    Outils1->addSeparator();
    ImporterDesFavoris1 = Outils1->addAction(QStringLiteral("Importer des favoris…"));
    ExporterLesLiens1 = Outils1->addAction(QStringLiteral("Exporter les liens…"));
    connect(ImporterDesFavoris1, &QAction::triggered, this,
            GuardedSlot([this] { ImporterDesFavoris1Click(); }));
    connect(ExporterLesLiens1, &QAction::triggered, this,
            GuardedSlot([this] { ExporterLesLiens1Click(); }));
    setAcceptDrops(true);
}

void TMainForm::ImporterDesFavoris1Click() {
    const std::string path = ChooseFile(ToHwnd(this), IPlatformServices::FileChoice::Open,
                                        "Importer des favoris", Filtre, HomeFile(""));
    if (!path.empty()) {
        ImporterFichierFavoris(path);
    }
}

void TMainForm::ImporterFichierFavoris(const std::string& path) {
    const ImportResult result = ImporterFavoris(path, Book());
    MessageBoxA(ToHwnd(this),
                std::to_string(result.added) + " lien(s) ajout\xE9(s) \xE0 la fin de la liste, " +
                    std::to_string(result.alreadyThere) + " d\xE9j\xE0 pr\xE9sent(s).",
                "Importer des favoris", MB_OK | MB_ICONINFORMATION);
}

void TMainForm::ExporterLesLiens1Click() {
    const std::string path = ChooseFile(ToHwnd(this), IPlatformServices::FileChoice::Save,
                                        "Exporter les liens", Filtre, HomeFile("favoris.html"));
    if (path.empty()) {
        return;
    }
    ExporterLiens(Book(), path);
    MessageBoxA(ToHwnd(this),
                std::to_string(ListNom->Items().Count()) + " lien(s) export\xE9(s) dans " + path,
                "Exporter les liens", MB_OK | MB_ICONINFORMATION);
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    // Nothing enters while the modify panel holds the pages.
    if (PageControl1->isEnabled() && (!DroppedBookmarkFile(*event->mimeData()).isEmpty() ||
                                      !DraggedLinkOf(*event->mimeData()).url.isEmpty())) {
        event->acceptProposedAction();
    }
}

void TMainForm::dropEvent(QDropEvent* event) {
    const QMimeData& data = *event->mimeData();
    const QString file = DroppedBookmarkFile(data);
    const DraggedLink link = file.isEmpty() ? DraggedLinkOf(data) : DraggedLink{};
    if (!PageControl1->isEnabled() || (file.isEmpty() && link.url.isEmpty())) {
        return;
    }
    event->acceptProposedAction();
    Guarded([&] {
        if (!file.isEmpty()) {
            const std::string path = QFile::encodeName(file).toStdString();
            if (MessageBoxA(ToHwnd(this), "Importer les favoris du fichier :\r\r" + path + " ?",
                            "Importer des favoris", MB_YESNO | MB_ICONQUESTION) == IDYES) {
                ImporterFichierFavoris(path);
            }
            return;
        }
        // A dragged link waits on the Add page: nothing is added until "Ajouter".
        PageControl1->SetActivePageIndex(1);
        EditAjouterUrl->setText(link.url);
        if (!link.title.isEmpty()) {
            EditAjouterNom->setText(link.title);
        }
        EditAjouterNom->setFocus();
    });
}
