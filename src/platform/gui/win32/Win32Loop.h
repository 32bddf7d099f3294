#pragma once
// One message of the thread's queue, handled as the program's message loop
// does: the program's keys first (a control's OnKeyDown, the default
// button, Escape in a modal window, menu shortcuts), then the dialog keys
// (Tab between controls), then the window itself.
#include "platform/core/WinTypes.h"

#include <string>

void HandleMessage(MSG& message);

// Menus: the item of a command, chosen from a menu bar or a context menu.
void ClickMenuItem(UINT command);
