#include "platform/core/WinTypes.h"
#include "platform/graphics/TColor.h"

// A COLORREF is 0x00BBGGRR, as a plain TColor is.
TColor ColorToRGB(TColor color) {
    if ((color & clSystemColor) == clSystemColor) {
        return static_cast<TColor>(::GetSysColor(color & 0xFF) & 0xFFFFFF);
    }
    return color & 0xFFFFFF;
}
