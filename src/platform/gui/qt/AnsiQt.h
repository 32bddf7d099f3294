#pragma once
// The widget boundary: ANSI (Windows-1252) texts to and from QString.
#include "platform/core/Ansi.h"

#include <QString>
#include <string>
#include <string_view>

inline QString ToQString(std::string_view ansi) {
    const std::u16string text = AnsiToUtf16(ansi);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

namespace AnsiQtDetail {
inline std::u16string_view Units(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())};
}
} // namespace AnsiQtDetail

// The plain conversion, for texts that never become book text.
inline std::string ToAnsi(const QString& text) {
    return Utf16ToAnsi(AnsiQtDetail::Units(text));
}

// A field's text as it enters the book: line breaks become blanks, NUL goes.
inline std::string BookText(const QString& text) {
    return Utf16ToBookText(AnsiQtDetail::Units(text));
}
