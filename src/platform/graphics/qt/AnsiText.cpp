/*
 * Converts by way of UTF-16; the QString takes its own copy.
 */
#include "AnsiText.h"

#include "platform/core/Ansi.h"

QString AnsiToQString(const std::string& ansi) {
    const std::u16string text = AnsiToUtf16(ansi);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
