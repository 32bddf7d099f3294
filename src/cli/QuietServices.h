#pragma once
// The command line's services, in force while this object lives: no beep,
// no pause, no box. A question is answered No, so nothing that asks first
// goes ahead.
#include "platform/core/Services.h"

class QuietServices final : public SilentServices {
public:
    QuietServices();           // installs itself
    ~QuietServices() override; // puts back what it replaced
    QuietServices(const QuietServices&) = delete;
    QuietServices& operator=(const QuietServices&) = delete;

private:
    IPlatformServices* previous_;
};
