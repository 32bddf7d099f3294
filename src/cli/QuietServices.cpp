#include "QuietServices.h"

QuietServices::QuietServices() : previous_(SetServices(this)) {
}

QuietServices::~QuietServices() {
    SetServices(previous_);
}

int QuietServices::MessageBox(HWND, const std::string&, const std::string&, UINT type) {
    return (type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
}
