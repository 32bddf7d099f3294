#pragma once
// Qt's keys and modifiers as the program's virtual keys and shift states.
#include "platform/core/WinTypes.h"
#include "platform/graphics/Events.h"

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
