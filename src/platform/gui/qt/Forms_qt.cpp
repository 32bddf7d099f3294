/*
 * Implements TForm on top of a Qt main window. Each form owns a FormPeer that holds a FormWindow,
 * and the TForm methods reach that window through WindowOf, so the peer must be set before any of
 * them runs. Qt's show, close, key and drop events arrive at FormWindow, which turns them into the
 * form's handlers. A modal run is a nested event loop in RunModal; EndModal stores the result and
 * leaves that loop, whether called by SetModalResult, Escape or an accepted close.
 */
#include "AnsiQt.h"
#include "FormWindow.h"
#include "QtMenus.h"
#include "QtPeer.h"
#include "platform/gui/EventGuard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QThread>
#include <QUrl>
#include <QWindow>

namespace {

class FormPeer final : public TControlPeer {
public:
    FormPeer(TForm& form, QWidget* owner) : TControlPeer(new FormWindow(form, owner)) {}
    // The cast holds because the constructor always hands a FormWindow to the base.
    FormWindow* Window() const { return static_cast<FormWindow*>(Widget()); }
    QWidget* Container() const override { return Window()->Client(); }
    // A form sits in no parent control; its owner window is given once, in the constructor.
    void AttachTo(TWinControl*) override {}
    // The window's own font is its controls' unless they have theirs; its
    // colour is left to each control, so that a disabled one greys.
    void ApplyFont(const TFont& font) override { Window()->setFont(WidgetFont(font)); }
    void ApplyColor(TColor color) override {
        // The client area shows the form's colour.
        TControlPeer::ApplyColor(color);
        if (color != clDefault) {
            QPalette palette = Window()->Client()->palette();
            palette.setColor(QPalette::Window, ColorToQColor(color));
            Window()->Client()->setPalette(palette);
        }
    }
};

FormWindow* WindowOf(const TForm& form) {
    return static_cast<FormPeer&>(form.Peer()).Window();
}

// A bookmark file among dropped files: a local file with one of the
// endings the form takes.
QStringList DroppedFiles(const QMimeData& data, const std::vector<std::string>& endings) {
    QStringList files;
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile()) {
            continue;
        }
        // Only the last ending counts, in lower case: "Notes.HTML" gives "html" and "a.tar.gz"
        // gives "gz". The form's endings must therefore be lower case and without the dot to
        // match.
        const QString suffix = QFileInfo(url.toLocalFile()).suffix().toLower();
        for (const std::string& ending : endings) {
            if (suffix == QString::fromStdString(ending)) {
                files.push_back(url.toLocalFile());
                // One match is enough; going on could list the file twice if an ending were
                // repeated.
                break;
            }
        }
    }
    return files;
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
        // The length is counted in UTF-16 units, not bytes: 40 bytes are 20 units.
        pair = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                                  bytes.size() / 2);
    } else if (data.hasFormat(QStringLiteral("_NETSCAPE_URL"))) {
        pair = QString::fromUtf8(data.data(QStringLiteral("_NETSCAPE_URL")));
    }
    DraggedLink link;
    if (!pair.isEmpty()) {
        // Section 0 is the text before the first line break and section 1 the line after it; with
        // no break the title stays empty.
        link.url = pair.section(QLatin1Char('\n'), 0, 0).trimmed();
        link.title = pair.section(QLatin1Char('\n'), 1, 1).trimmed();
    }
    if (link.url.isEmpty()) {
        for (const QUrl& url : data.urls()) {
            // Local files are passed over, so a plain file drop does not yield a link from this
            // list.
            if (!url.isLocalFile() && url.isValid()) {
                link.url = url.toString();
                break;
            }
        }
    }
    // The address as the web spells it: characters outside ASCII stay
    // percent-encoded, so the link leads where it led in the browser.
    const QUrl parsed(link.url);
    // An "ü" in the path becomes "%C3%BC". Text without a scheme is left as it came.
    if (parsed.isValid() && !parsed.scheme().isEmpty()) {
        link.url = QString::fromLatin1(parsed.toEncoded());
    }
    return link;
}

} // namespace

// ---- the window ----

FormWindow::FormWindow(TForm& form, QWidget* owner)
    : QMainWindow(owner, owner ? Qt::Dialog : Qt::Window), form_(form), client_(new QWidget) {
    // The main window takes ownership of the client widget here, so nothing else deletes it.
    setCentralWidget(client_);
}

void FormWindow::FitToClient() {
    if (fixedBorder) {
        // The size hint takes in the client area and the menu bar, so a change to either must be
        // followed by another call, as SetClientSize and SetMenu do.
        setFixedSize(sizeHint());
    } else {
        adjustSize();
    }
}

void FormWindow::setVisible(bool visible) {
    // OnShow runs before the window appears, so its handler can still prepare the controls.
    // Showing a window that is already visible does not raise it again.
    if (visible && !isVisible()) {
        Raise(form_.OnShow, &form_);
    }
    QMainWindow::setVisible(visible);
}

int FormWindow::RunModal() {
    // Cleared first, so that a result from an earlier run is not returned by this one.
    modalResult_ = mrNone;
    setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop loop;
    modalLoop_ = &loop;
    if (isVisible()) {
        loop.exec(QEventLoop::DialogExec);
    }
    modalLoop_ = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    return modalResult_;
}

// Hides the window instead of closing it, so OnCloseQuery is not asked. Without a running loop it
// just stores the result and hides.
void FormWindow::EndModal(int result) {
    modalResult_ = result;
    hide();
    if (modalLoop_) {
        modalLoop_->exit();
    }
}

void FormWindow::closeEvent(QCloseEvent* event) {
    bool closes = true;
    if (form_.OnCloseQuery) {
        // An exception in the handler skips the assignment and closes stays false, which keeps the
        // window open.
        closes = false;
        RunGuarded([&] { closes = form_.OnCloseQuery(); });
    }
    if (!closes) {
        event->ignore();
        return;
    }
    event->accept();
    if (modalLoop_) {
        // A result already set, for instance by the OnCloseQuery handler, is kept; a plain close
        // counts as mrCancel.
        EndModal(modalResult_ == mrNone ? mrCancel : modalResult_);
    }
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    // Escape closes a modal window, as a dialog's does.
    if (modalLoop_ && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        EndModal(mrCancel);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void FormWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (form_.AcceptDrops && !form_.AcceptDrops()) {
        return;
    }
    const QMimeData& data = *event->mimeData();
    // Applies the same tests as dropEvent, so the cursor promises only what a drop would deliver.
    // An unset AcceptDrops means yes.
    const bool files = form_.OnDropFiles && !DroppedFiles(data, form_.DropFileExtensions).isEmpty();
    const bool link = form_.OnDropLink && !DraggedLinkOf(data).url.isEmpty();
    if (files || link) {
        event->acceptProposedAction();
    }
}

void FormWindow::dropEvent(QDropEvent* event) {
    if (form_.AcceptDrops && !form_.AcceptDrops()) {
        return;
    }
    const QMimeData& data = *event->mimeData();
    const QStringList files = DroppedFiles(data, form_.DropFileExtensions);
    // Files go first: a drop that carries both files and a link raises OnDropFiles alone.
    if (!files.isEmpty() && form_.OnDropFiles) {
        event->acceptProposedAction();
        std::vector<std::string> paths;
        for (const QString& file : files) {
            paths.push_back(QFile::encodeName(file).toStdString());
        }
        Raise(form_.OnDropFiles, paths);
        return;
    }
    const DraggedLink link = DraggedLinkOf(data);
    if (!link.url.isEmpty() && form_.OnDropLink) {
        event->acceptProposedAction();
        Raise(form_.OnDropLink, link.url.toStdString(), link.title.toStdString());
    }
}

// ---- TForm ----

TForm::TForm(TForm* owner) {
    // An owner makes the new window a dialog above it; without one it is a top-level window of its
    // own.
    SetPeer(std::make_unique<FormPeer>(*this, owner ? WindowOf(*owner) : nullptr));
    WindowOf(*this)->setAcceptDrops(true);
}

TForm::~TForm() = default;

std::string TForm::Caption() const {
    return ToAnsi(WindowOf(*this)->windowTitle());
}

void TForm::SetCaption(const std::string& caption) {
    WindowOf(*this)->setWindowTitle(ToQString(caption));
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    FormWindow* window = WindowOf(*this);
    // Keeps only the window type, so hints of an earlier style are gone. Stay-on-top goes with
    // them and has to be set after the border style.
    Qt::WindowFlags flags = window->windowFlags() & Qt::WindowType_Mask;
    switch (style) {
    case bsSizeable:
        break;
    case bsFixed:
        // CustomizeWindowHint turns off the default decorations; those named here are what
        // remains, without minimise and maximise buttons.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint;
        break;
    case bsBorderless:
        flags |= Qt::FramelessWindowHint;
        break;
    }
    window->setWindowFlags(flags);
    window->fixedBorder = style != bsSizeable;
    window->FitToClient();
}

int TForm::ClientWidth() const {
    return WindowOf(*this)->Client()->width();
}

int TForm::ClientHeight() const {
    return WindowOf(*this)->Client()->height();
}

void TForm::SetClientSize(int width, int height) {
    WindowOf(*this)->Client()->setFixedSize(width, height);
    WindowOf(*this)->FitToClient();
}

void TForm::SetIcon(const std::string& picture) {
    WindowOf(*this)->setWindowIcon(QIcon(PicturePath(picture)));
}

void TForm::SetMenu(TMainMenu* menu) {
    if (menu) {
        AddMenu(*menu);
    }
    FormWindow* window = WindowOf(*this);
    QMenuBar* bar = window->menuBar();
    bar->clear();
    if (menu) {
        FillMenuBar(*bar, *menu);
    }
    // Fitted after the bar is filled, because its height depends on the entries.
    window->FitToClient();
}

void TForm::CenterOnScreen() {
    FormWindow* window = WindowOf(*this);
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // Example: on a free area of 1920 by 1080 at 0,0 the centre is 959,539; a client rectangle of
    // 400 by 300 has its centre at 199,149, so the window moves to 760,390.
    window->move(screen->availableGeometry().center() - window->rect().center());
}

void TForm::SetStayOnTop(bool stayOnTop) {
    FormWindow* window = WindowOf(*this);
    // Qt hides a shown window when its flags are set, so a call that changes nothing must not get
    // that far.
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != stayOnTop) {
        window->setWindowFlag(Qt::WindowStaysOnTopHint, stayOnTop);
    }
}

void TForm::ShowWindow() {
    WindowOf(*this)->show();
}

void TForm::Close() {
    // Goes through closeEvent, so OnCloseQuery can refuse.
    WindowOf(*this)->close();
}

bool TForm::Active() const {
    return WindowOf(*this)->isActiveWindow();
}

void TForm::PaintPending() {
    FormWindow* window = WindowOf(*this);
    if (!window->isVisible()) {
        return;
    }
    // User input stays queued, so no click or key can start another action in the middle of the
    // caller's work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    window->repaint();
}

bool TForm::WaitUntilOnScreen(int milliseconds) {
    FormWindow* window = WindowOf(*this);
    QElapsedTimer clock;
    clock.start();
    while (window->isVisible()) {
        const QWindow* handle = window->windowHandle();
        // Tested before the clock, so even a wait of 0 milliseconds reports a window that is
        // already exposed. The handle is null until Qt has made the native window.
        if (handle != nullptr && handle->isExposed()) {
            return true;
        }
        if (clock.elapsed() >= milliseconds) {
            break;
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Yields between rounds, so the wait does not keep a processor busy.
        QThread::msleep(1);
    }
    return false;
}

int TForm::ShowModal() {
    return WindowOf(*this)->RunModal();
}

void TForm::SetModalResult(int result) {
    WindowOf(*this)->EndModal(result);
}

int TForm::ModalResult() const {
    return WindowOf(*this)->ModalResult();
}
