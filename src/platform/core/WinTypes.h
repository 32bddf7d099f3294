#pragma once
// The few Windows types and constants the program is written against.
#include <cstdint>

using UINT = unsigned int;
using DWORD = std::uint32_t;
using LCID = DWORD;

// A window as the services see it: opaque, made from a QWidget* by the GUI layer.
struct HWND__;
using HWND = HWND__*;

inline HWND HwndFromInt(std::intptr_t v) {
    return reinterpret_cast<HWND>(v);
}

// MessageBoxA
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_ICONERROR = 0x0010;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONWARNING = 0x0030;
inline constexpr UINT MB_ICONINFORMATION = 0x0040;
inline constexpr UINT MB_ICONMASK = 0x00F0;
inline constexpr UINT MB_TYPEMASK = 0x000F;
inline constexpr UINT MB_DEFBUTTON2 = 0x0100;
inline constexpr UINT MB_DEFMASK = 0x0F00;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// ShellExecuteA
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMAXIMIZED = 3;

// SetWindowPos
inline constexpr std::intptr_t HWND_TOPMOST_VALUE = -1;
inline constexpr std::intptr_t HWND_NOTOPMOST_VALUE = -2;
inline HWND HWND_TOPMOST() {
    return HwndFromInt(HWND_TOPMOST_VALUE);
}
inline HWND HWND_NOTOPMOST() {
    return HwndFromInt(HWND_NOTOPMOST_VALUE);
}
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;

// CompareStringA
inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
inline constexpr DWORD NORM_IGNORECASE = 0x0001;
inline constexpr int CSTR_LESS_THAN = 1;
inline constexpr int CSTR_EQUAL = 2;
inline constexpr int CSTR_GREATER_THAN = 3;
