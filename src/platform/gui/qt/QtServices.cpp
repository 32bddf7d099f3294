#include "QtServices.h"

#include "AnsiQt.h"
#include "QtPeer.h"
#include "ShownText.h"
#include "platform/gui/Application.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <thread>

namespace {

QMessageBox::Icon IconFor(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

int QtServices::ShowBox(HWND owner, const std::string& text, const std::string& caption,
                        UINT type) {
    QMessageBox box(IconFor(type), ShownText(caption), ShownText(text), QMessageBox::NoButton,
                    ToWidget(owner));
    if ((type & MB_TYPEMASK) != MB_YESNO) {
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return IDOK;
    }
    // A Yes/No question has no way out but its two buttons on Windows. Here
    // Escape and the title bar's close button stay possible, and mean "not
    // now": a hidden Cancel button takes them, so they never answer No.
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    QPushButton* notNow = box.addButton(QMessageBox::Cancel);
    notNow->hide();
    box.setEscapeButton(notNow);
    box.setDefaultButton((type & MB_DEFMASK) == MB_DEFBUTTON2 ? QMessageBox::No : QMessageBox::Yes);
    box.exec();
    if (box.clickedButton() == box.button(QMessageBox::Yes)) {
        return IDYES;
    }
    if (box.clickedButton() == box.button(QMessageBox::No)) {
        return IDNO;
    }
    return IDCANCEL;
}

void QtServices::MessageBeep(UINT) {
    QApplication::beep();
}

void QtServices::Sleep(DWORD milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

QString AddressToOpen(const std::string& file) {
    QString address = ToQString(file);
    if (address.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
        address.prepend(QLatin1String("http://"));
    }
    return address;
}

bool QtServices::OpenInShell(HWND, const std::string&, const std::string& file, int) {
    const QString address = AddressToOpen(file);
    if (address.isEmpty()) {
        return false;
    }
    QUrl url(address, QUrl::TolerantMode);
    if (url.scheme().isEmpty()) {
        url = QUrl::fromUserInput(address);
    }
    // The desktop's opener, never through a shell command line. Qt would
    // start it and forget it; waiting for its end tells when it found
    // nothing to open the address with.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        return QDesktopServices::openUrl(url); // a portal, or nothing at all
    }
    auto* process = new QProcess(&openers_);
    process->setProgram(opener);
    process->setArguments({QString::fromLatin1(url.toEncoded())});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::finished, process,
                     [this, process, file](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (status == QProcess::NormalExit && code != 0 &&
                             Application().OnOpenFailed) {
                             Application().OnOpenFailed(file);
                         }
                     });
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    return true;
}

QtServices::QtServices() = default;

QtServices::~QtServices() {
    for (QProcess* process : openers_.findChildren<QProcess*>()) {
        process->disconnect();
        // xdg-open may wait for the browser it started; the browser goes on.
        process->kill();
        process->waitForFinished(1000);
    }
}

void QtServices::SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy,
                              UINT flags) {
    QWidget* widget = ToWidget(window);
    if (!widget) {
        return;
    }
    const auto after = reinterpret_cast<std::intptr_t>(insertAfter);
    if (after == HWND_TOPMOST_VALUE || after == HWND_NOTOPMOST_VALUE) {
        const bool onTop = after == HWND_TOPMOST_VALUE;
        Qt::WindowFlags flags = widget->windowFlags();
        flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
        if (flags != widget->windowFlags()) {
            if (QWindow* window = widget->windowHandle()) {
                // Told to the desktop on the window as it is: setting the
                // widget's flags would make the window anew, which blinks
                // and loses its place and activation.
                widget->overrideWindowFlags(flags);
                window->setFlags(flags);
            } else {
                widget->setWindowFlags(flags);
            }
        }
    }
    // x and y place the frame, cx and cy size the contents.
    widget->move(x, y);
    widget->resize(cx, cy);
    if (flags & SWP_SHOWWINDOW) {
        widget->show();
        widget->raise();
        widget->activateWindow();
    }
}

std::string QtServices::ChooseFile(HWND owner, FileChoice kind, const std::string& title,
                                   const std::string& filter, const std::string& suggested) {
    QFileDialog dialog(ToWidget(owner), ShownText(title), ShownText(suggested), ShownText(filter));
    if (kind == FileChoice::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // A name typed without its ending gets the filter's first one.
        const QString first = dialog.nameFilters().value(0).section(QLatin1String("*."), 1, 1);
        dialog.setDefaultSuffix(first.section(QLatin1Char(' '), 0, 0).remove(QLatin1Char(')')));
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    // Paths are file-system bytes throughout the program.
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}
