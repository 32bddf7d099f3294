#include "QtServices.h"

#include "AnsiQt.h"
#include "Hwnd.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>
#include <QWidget>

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

int QtServices::MessageBox(HWND owner, const std::string& text, const std::string& caption,
                           UINT type) {
    QMessageBox box(IconFor(type), ToQString(caption), ToQString(text), QMessageBox::NoButton,
                    ToWidget(owner));
    if ((type & MB_TYPEMASK) == MB_YESNO) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes ? IDYES : IDNO;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return IDOK;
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

void QtServices::ShellExecute(HWND, const std::string&, const std::string& file, int) {
    const QString address = AddressToOpen(file);
    if (address.isEmpty()) {
        return;
    }
    QUrl url(address, QUrl::TolerantMode);
    if (url.scheme().isEmpty()) {
        url = QUrl::fromUserInput(address);
    }
    // Opened by the desktop's handler, never through a shell command line.
    QDesktopServices::openUrl(url);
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
        if (widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) {
            widget->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        }
    }
    widget->setGeometry(x, y, cx, cy);
    if (flags & SWP_SHOWWINDOW) {
        widget->show();
        widget->raise();
        widget->activateWindow();
    }
}
