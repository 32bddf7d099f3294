// Menus on Win32: the items of a TMenu become a menu's items, made anew each
// time a menu bar is set or a context menu opens; pictures from the image
// list show beside them.
#include "Pictures_win32.h"
#include "Win32Loop.h"
#include "Win32Peer.h"
#include "platform/core/MessageLoop.h"
#include "platform/gui/Forms.h"
#include "platform/gui/Menus.h"

#include <map>

namespace {

// Command identifiers of the items of the menus made.
std::map<UINT, TMenuItem*>& Commands() {
    static std::map<UINT, TMenuItem*> commands;
    return commands;
}

// An item is found again by its address, so it keeps its number each time its menu is rebuilt. New
// items get 100, 101 and so on; none gets 0, which Popup reads as no choice.
UINT CommandFor(TMenuItem* item) {
    static UINT next = 100;
    for (const auto& [command, known] : Commands()) {
        if (known == item) {
            return command;
        }
    }
    Commands().emplace(next, item);
    return next++;
}

std::wstring KeyName(const TShortCut& shortCut) {
    if (shortCut.Key == 0) {
        return {};
    }
    // Menus align the text after a tab in a column of its own. Ctrl with the key S gives "Ctrl+S"
    // there; a key of 0 means no shortcut and no tab.
    std::wstring name = L"\t";
    if (shortCut.Shift.Contains(ssCtrl)) {
        name += L"Ctrl+";
    }
    if (shortCut.Shift.Contains(ssShift)) {
        name += L"Maj+";
    }
    if (shortCut.Shift.Contains(ssAlt)) {
        name += L"Alt+";
    }
    name += static_cast<wchar_t>(shortCut.Key);
    return name;
}

void Fill(HMENU menu, const TMenuItem& items, const TImageList* images) {
    for (int i = 0; i < items.Count(); ++i) {
        TMenuItem* item = items.Items(i);
        if (item->IsLine()) {
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        // info.dwTypeData points into this string, so it must live until the item is inserted.
        std::wstring text = Wide(item->Caption()) + KeyName(item->ShortCut);
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STRING | MIIM_ID | MIIM_FTYPE;
        info.fType = MFT_STRING;
        info.dwTypeData = text.data();
        info.wID = CommandFor(item);
        if (item->Count() > 0) {
            info.fMask |= MIIM_SUBMENU;
            // Filled by recursion before it is attached. Once attached it belongs to its parent
            // menu and is destroyed with it.
            info.hSubMenu = ::CreatePopupMenu();
            Fill(info.hSubMenu, *item, images);
        }
        if (images && item->ImageIndex >= 0 && item->ImageIndex < images->Count()) {
            // The bitmap stays with MenuPicture's cache; destroying the menu does not free it. A
            // picture that fails to load leaves the item with text only.
            if (HBITMAP picture = MenuPicture(images->Picture(item->ImageIndex))) {
                info.fMask |= MIIM_BITMAP;
                info.hbmpItem = picture;
            }
        }
        ::InsertMenuItemW(menu, static_cast<UINT>(::GetMenuItemCount(menu)), TRUE, &info);
    }
}

} // namespace

HMENU BuildMenuBar(const TMainMenu& menu) {
    HMENU bar = ::CreateMenu();
    Fill(bar, menu.Items(), menu.Images);
    return bar;
}

// A number that is not in the map is ignored.
void ClickMenuItem(UINT command) {
    const auto found = Commands().find(command);
    if (found != Commands().end()) {
        found->second->Click();
    }
}

void TPopupMenu::Popup(int x, int y) {
    HMENU menu = ::CreatePopupMenu();
    Fill(menu, Items(), Images);
    const HWND owner = owner_ ? owner_->Peer().Window() : nullptr;
    // Without its owner in the foreground, a popup menu does not close when the user clicks
    // elsewhere; the empty message posted afterwards completes this known remedy.
    if (owner) {
        ::SetForegroundWindow(owner);
    }
    // TPM_RETURNCMD makes the call return the chosen number instead of sending WM_COMMAND, and 0
    // when the menu is dismissed.
    const UINT command = static_cast<UINT>(::TrackPopupMenu(
        menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, x, y,
        0, owner, nullptr));
    ::DestroyMenu(menu);
    if (owner) {
        ::PostMessageW(owner, WM_NULL, 0, 0);
    }
    // The choice comes once the menu has closed, as a message of its own.
    if (command != 0) {
        PostToMessageLoop([command] { ClickMenuItem(command); });
    }
}
