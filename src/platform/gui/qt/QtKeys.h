#pragma once
// Qt's keys and modifiers as the program's virtual keys and shift states.
#include "platform/core/WinTypes.h"
#include "platform/graphics/Events.h"
#include "platform/gui/EventGuard.h"

#include <QKeyEvent>

// The virtual key of a key the program handles, or 0.
inline WORD VirtualKeyOf(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Menu:
        return VK_APPS;
    case Qt::Key_F10:
        return VK_F10;
    default:
        if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) {
            return static_cast<WORD>('A' + (event.key() - Qt::Key_A));
        }
        return 0;
    }
}

inline TShiftState ShiftOf(Qt::KeyboardModifiers keys) {
    TShiftState shift;
    if (keys & Qt::ShiftModifier) {
        shift.Include(ssShift);
    }
    if (keys & Qt::AltModifier) {
        shift.Include(ssAlt);
    }
    if (keys & Qt::ControlModifier) {
        shift.Include(ssCtrl);
    }
    return shift;
}

// Hands a key press to a control's OnKeyDown as its virtual key; true when
// the handler took it (it set the key to 0).
template <class Sender, class Handler>
bool KeyDownTaken(Sender* sender, const Handler& onKeyDown, const QKeyEvent& event) {
    WORD key = VirtualKeyOf(event);
    if (!key || !onKeyDown) {
        return false;
    }
    RunGuarded([&] { onKeyDown(sender, key, ShiftOf(event.modifiers())); });
    return key == 0;
}
