/*
 * Swaps itself in and back out, so lifetimes must nest.
 */
#include "QuietServices.h"

QuietServices::QuietServices() : previous_(SetServices(this)) {
}

QuietServices::~QuietServices() {
    SetServices(previous_);
}
