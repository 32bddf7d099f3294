/*
 * The Windows answer is fixed; the system is not asked.
 */
#include "TestSystem.h"

bool RunsAsRoot() {
    return false;
}
