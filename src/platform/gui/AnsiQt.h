/*
 * Both directions pass through UTF-16 and hand over an explicit length, so a text need not end in
 * a zero and may contain one.
 */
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

inline std::string ToAnsi(const QString& text) {
    return Utf16ToAnsi(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                           static_cast<size_t>(text.size())));
}
