#include "QtServices.h"

#include "AnsiQt.h"
#include "Hwnd.h"
#include "ShownText.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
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

bool QtServices::ShellExecute(HWND, const std::string&, const std::string& file, int) {
    const QString address = AddressToOpen(file);
    if (address.isEmpty()) {
        return false;
    }
    QUrl url(address, QUrl::TolerantMode);
    if (url.scheme().isEmpty()) {
        url = QUrl::fromUserInput(address);
    }
    // Opened by the desktop's handler, never through a shell command line.
    return QDesktopServices::openUrl(url);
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
    // x and y place the frame (changing the stacking may have made the
    // window anew, without its place), cx and cy size the contents.
    widget->move(x, y);
    widget->resize(cx, cy);
    if (flags & SWP_SHOWWINDOW) {
        widget->show();
        widget->raise();
        widget->activateWindow();
    }
}
