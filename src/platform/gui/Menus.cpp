/*
 * Builds menu trees and lets a form find a component by name among its controls and menus. A popup
 * menu registers itself with its owner on construction, and FindComponent later walks the
 * registered menus through plain pointers.
 */
#include "Menus.h"

#include "EventGuard.h"
#include "Forms.h"

#include <algorithm>

TMenuItem::TMenuItem(const std::string& caption) : caption_(caption) {
}

TMenuItem::~TMenuItem() = default;

TMenuItem* TMenuItem::Add(TMenuItem* item) {
    // The list takes ownership here, so the item must come from new and have no other owner.
    items_.emplace_back(item);
    return item;
}

void TMenuItem::Click() {
    Raise(OnClick, this);
}

namespace {

TComponent* FindItem(const TMenuItem& item, const std::string& name) {
    for (int i = 0; i < item.Count(); ++i) {
        TMenuItem* sub = item.Items(i);
        if (sub->Name == name) {
            return sub;
        }
        // Depth first: an item's whole sub-tree is searched before its next sibling.
        if (TComponent* found = FindItem(*sub, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

TPopupMenu::TPopupMenu(TForm* owner) : owner_(owner) {
    if (owner) {
        owner->AddMenu(*this);
    }
}

TComponent* TForm::FindComponent(const std::string& name) const {
    // Controls come first, so a control hides a menu or item of the same name.
    if (TControl* control = FindControl(*this, name)) {
        return control;
    }
    for (const TMenu* menu : menus_) {
        if (menu->Name == name) {
            return const_cast<TMenu*>(menu);
        }
        if (TComponent* item = FindItem(menu->Items(), name)) {
            return item;
        }
    }
    return nullptr;
}

void TForm::AddMenu(TMenu& menu) {
    if (std::find(menus_.begin(), menus_.end(), &menu) == menus_.end()) {
        menus_.push_back(&menu);
    }
}
