/*
 * Reads the home folder from the environment, while the data folder is fixed.
 */
#include "Folders.h"

#include "WinTypes.h"

namespace {

std::string Variable(const char* name) {
    const DWORD size = ::GetEnvironmentVariableA(name, nullptr, 0);
    if (size == 0) {
        return {};
    }
    std::string value(size, '\0');
    const DWORD length = ::GetEnvironmentVariableA(name, value.data(), size);
    // The first call's size counts the NUL, this length does not; a value that grew in between
    // gives "".
    value.resize(length < size ? length : 0);
    return value;
}

} // namespace

std::string HomeFolder() {
    return Variable("USERPROFILE");
}

std::string DefaultDataFolder() {
    return "c:";
}
