#pragma once
#include "platform/core/TStrings.h"

#include <string>

// Index of the first item that begins with `text`, case ignored by the
// locale comparison, or -1. Reads the items only.
int ChercheDansListBox(const std::string& text, const TStrings& items);
