#pragma once
// The few Windows types and constants the program is written against. On
// Windows they are windows.h's own, so the two can never disagree; elsewhere
// they are declared here with the same names and values.
#include <cstdint>

#ifdef _WIN32

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h's macros that would rename the program's own members.
#undef TextOut
#undef GetRValue
#undef GetGValue
#undef GetBValue

#else

using UINT = unsigned int;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LCID = DWORD;

// A window as the services see it: opaque, made from a QWidget* by the GUI layer.
struct HWND__;
using HWND = HWND__*;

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
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;

// Virtual keys
inline constexpr WORD VK_RETURN = 0x0D;
inline constexpr WORD VK_ESCAPE = 0x1B;
inline constexpr WORD VK_DELETE = 0x2E;
inline constexpr WORD VK_APPS = 0x5D;
inline constexpr WORD VK_F10 = 0x79;

// CompareStringA
inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
inline constexpr DWORD NORM_IGNORECASE = 0x0001;
inline constexpr int CSTR_LESS_THAN = 1;
inline constexpr int CSTR_EQUAL = 2;
inline constexpr int CSTR_GREATER_THAN = 3;

// The registry: root keys and value types.
enum HKEY : std::uint32_t {
    HKEY_CURRENT_USER = 0x80000001,
    HKEY_LOCAL_MACHINE = 0x80000002,
};
inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;

#endif

inline HWND HwndFromInt(std::intptr_t v) {
    return reinterpret_cast<HWND>(v);
}

// SetWindowPos's "insert after" values, as numbers the GUI layer can test.
inline constexpr std::intptr_t HWND_TOPMOST_VALUE = -1;
inline constexpr std::intptr_t HWND_NOTOPMOST_VALUE = -2;

#ifndef _WIN32
inline const HWND HWND_TOPMOST = HwndFromInt(HWND_TOPMOST_VALUE);
inline const HWND HWND_NOTOPMOST = HwndFromInt(HWND_NOTOPMOST_VALUE);
#endif
