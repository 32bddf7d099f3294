#pragma once
// Menus on Qt: the items of a TMenu become QActions, filled in anew from the
// items each time a menu bar is set or a popup opens.
#include "platform/gui/Menus.h"

#include <QString>

class QMenu;
class QMenuBar;

void FillMenuBar(QMenuBar& bar, const TMainMenu& menu);
void FillMenu(QMenu& qmenu, const TMenuItem& items, const TImageList* images);

// Where one of the program's pictures lies among the compiled-in resources.
QString PicturePath(const std::string& picture);
