// What every back end shares of the controls: the tree of controls, the
// font's inheritance, the hint flags.
#include "Controls.h"

#include <algorithm>

void TControl::LeaveParent() {
    if (parent_) {
        auto& siblings = parent_->controls_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    }
}

void TControl::JoinParent(TWinControl* parent) {
    if (parent != parent_) {
        LeaveParent();
        parent_ = parent;
        if (parent_) {
            parent_->controls_.push_back(this);
            if (parentFont_) {
                font_ = parent_->font_; // values only: the back end inherits too
            }
        }
    }
}

void TControl::SetShowHint(bool showHint) {
    if (showHint != showHint_) {
        showHint_ = showHint;
        parentShowHint_ = false;
    }
}

// The control's own font from now on; controls that take their parent's
// follow it.
void TControl::FontChanged() {
    parentFont_ = false;
    ApplyFontToPeer();
    std::vector<TControl*> inheriting{this};
    while (!inheriting.empty()) {
        TControl* control = inheriting.back();
        inheriting.pop_back();
        if (auto* holder = dynamic_cast<TWinControl*>(control)) {
            for (TControl* child : holder->controls_) {
                if (child->parentFont_) {
                    child->font_ = control->font_; // values only, no OnChange
                    inheriting.push_back(child);
                }
            }
        }
    }
}

TWinControl::~TWinControl() {
    // Last first: each child leaves the list as it goes.
    while (!controls_.empty()) {
        delete controls_.back();
    }
}

TControl* FindControl(const TWinControl& root, const std::string& name) {
    for (TControl* control : root.Controls()) {
        if (control->Name == name) {
            return control;
        }
        if (const auto* holder = dynamic_cast<const TWinControl*>(control)) {
            if (TControl* found = FindControl(*holder, name)) {
                return found;
            }
        }
    }
    return nullptr;
}
