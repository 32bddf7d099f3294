#pragma once
// Where the pointer is, and what lies under it.
#include "platform/graphics/Types.h"

class TControl;

// The pointer's position on the screen now.
TPoint GetCursorPos();

// The topmost of the program's controls at a screen position, or nullptr.
// Disabled controls count only when `allowDisabled` is set; otherwise their
// nearest enabled parent is the answer.
TControl* FindDragTarget(const TPoint& position, bool allowDisabled);
