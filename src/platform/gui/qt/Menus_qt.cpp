/*
 * Builds Qt menus from TMenuItem trees. FillMenu turns one level of items into actions and serves
 * both the menu bar's drop-downs and popup menus. Captions, icons and shortcuts are copied when
 * the menu is built, while a chosen action calls Click on the original item.
 */
#include "AnsiQt.h"
#include "FormWindow.h"
#include "QtKeys.h"
#include "QtMenus.h"
#include "QtPeer.h"

#include <QFile>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>

namespace {

// Key 0 means no shortcut and gives an empty sequence. Otherwise the modifiers are or-ed into the
// key code: Ctrl+S is 0x53 | Qt::CTRL.
QKeySequence KeysOf(const TShortCut& shortCut) {
    if (shortCut.Key == 0) {
        return {};
    }
    int keys = shortCut.Key; // letters and digits are Qt's own codes
    if (shortCut.Shift.Contains(ssCtrl)) {
        keys |= Qt::CTRL;
    }
    if (shortCut.Shift.Contains(ssShift)) {
        keys |= Qt::SHIFT;
    }
    if (shortCut.Shift.Contains(ssAlt)) {
        keys |= Qt::ALT;
    }
    return QKeySequence(keys);
}

} // namespace

// Looks in the Qt resources for a .png first; the .gif path is returned without checking that it
// exists.
QString PicturePath(const std::string& picture) {
    const QString png = QStringLiteral(":/pictures/%1.png").arg(QString::fromStdString(picture));
    return QFile::exists(png)
               ? png
               : QStringLiteral(":/pictures/%1.gif").arg(QString::fromStdString(picture));
}

void FillMenu(QMenu& qmenu, const TMenuItem& items, const TImageList* images) {
    for (int i = 0; i < items.Count(); ++i) {
        TMenuItem* item = items.Items(i);
        if (item->IsLine()) {
            qmenu.addSeparator();
            continue;
        }
        QAction* action = qmenu.addAction(ToQString(item->Caption()));
        if (images && item->ImageIndex >= 0 && item->ImageIndex < images->Count()) {
            action->setIcon(QIcon(PicturePath(images->Picture(item->ImageIndex))));
        }
        action->setShortcut(KeysOf(item->ShortCut));
        action->setObjectName(QString::fromStdString(item->Name));
        // The action is also the connection's context, so the connection ends with it. The lambda
        // keeps a bare pointer: the item must outlive the action.
        QObject::connect(action, &QAction::triggered, action, [item] { item->Click(); });
    }
}

void FillMenuBar(QMenuBar& bar, const TMainMenu& menu) {
    const TMenuItem& top = menu.Items();
    for (int i = 0; i < top.Count(); ++i) {
        TMenuItem* item = top.Items(i);
        QMenu* sub = bar.addMenu(ToQString(item->Caption()));
        sub->setObjectName(QString::fromStdString(item->Name));
        FillMenu(*sub, *item, menu.Images);
    }
}

void TPopupMenu::Popup(int x, int y) {
    // Made anew at each opening and gone once it closes.
    auto* qmenu = new QMenu(owner_ ? WidgetOf(*owner_) : nullptr);
    qmenu->setObjectName(QString::fromStdString(Name));
    qmenu->setAttribute(Qt::WA_DeleteOnClose);
    FillMenu(*qmenu, Items(), Images);
    // popup() takes screen coordinates and returns at once; the choice arrives later from the
    // event loop, so the items must still exist then.
    qmenu->popup(QPoint(x, y));
}
