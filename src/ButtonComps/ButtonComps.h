#pragma once
// The program's own push buttons.
#include "AOLButton.h"
#include "EncartaButton.h"
#include "SelButton.h"
