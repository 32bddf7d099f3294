#pragma once
// Where the pointer is, and what lies under it.
#include "Types.h"

class QWidget;

// The pointer's position on the screen now.
TPoint GetCursorPos();

// The topmost control at a screen position, or nullptr. Disabled controls
// count only when `allowDisabled` is set; otherwise their nearest enabled
// parent is the answer.
QWidget* FindDragTarget(const TPoint& position, bool allowDisabled);
