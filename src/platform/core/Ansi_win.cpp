// Windows-1252 by Windows itself: its conversion gives the exact byte, else
// its best fit, else '?'.
#include "Ansi.h"

#include "WinTypes.h"

#include <climits>
#include <stdexcept>

namespace {

constexpr UINT Windows1252 = 1252;

// Windows' conversions take int lengths.
int LengthOf(std::size_t size) {
    if (size > static_cast<std::size_t>(INT_MAX)) {
        throw std::length_error("Text too long to convert");
    }
    return static_cast<int>(size);
}

} // namespace

std::u16string AnsiToUtf16(std::string_view ansi) {
    if (ansi.empty()) {
        return {};
    }
    // Every byte is one unit in this code page.
    std::u16string out(ansi.size(), u'\0');
    const int length = LengthOf(ansi.size());
    const int written = ::MultiByteToWideChar(Windows1252, 0, ansi.data(), length,
                                              reinterpret_cast<wchar_t*>(out.data()), length);
    out.resize(static_cast<std::size_t>(written > 0 ? written : 0));
    return out;
}

std::string Utf16ToAnsi(std::u16string_view text) {
    if (text.empty()) {
        return {};
    }
    // Every unit, a surrogate included, becomes one byte.
    std::string out(text.size(), '\0');
    const int length = LengthOf(text.size());
    const int written =
        ::WideCharToMultiByte(Windows1252, 0, reinterpret_cast<const wchar_t*>(text.data()), length,
                              out.data(), length, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(written > 0 ? written : 0));
    return out;
}
