/*
 * An effective user id of 0 counts as root.
 */
#include "TestSystem.h"

#include <unistd.h>

bool RunsAsRoot() {
    return ::geteuid() == 0;
}
