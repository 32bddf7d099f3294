#pragma once
// A widget as the services see it, and back.
#include "platform/core/WinTypes.h"

class QWidget;

inline HWND ToHwnd(QWidget* widget) {
    return reinterpret_cast<HWND>(widget);
}

// Null for the special values (HWND_TOPMOST and friends) and for null.
inline QWidget* ToWidget(HWND window) {
    const auto value = reinterpret_cast<std::intptr_t>(window);
    return value <= 0 ? nullptr : reinterpret_cast<QWidget*>(window);
}
