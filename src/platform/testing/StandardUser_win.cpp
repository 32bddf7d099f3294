#include "StandardUser.h"

#include "platform/core/TRegistry.h"

namespace {

// What Windows answers a standard user: a key that exists is refused, and
// so is making one; a key that does not exist is just not found.
LONG RefuseFullAccess(const std::string& path, bool canCreate, HKEY* opened) {
    *opened = nullptr;
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
        ::RegCloseKey(key);
        return ERROR_ACCESS_DENIED;
    }
    return canCreate ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND;
}

} // namespace

StandardUser::StandardUser() {
    ReplaceMachineKeyOpener(RefuseFullAccess);
}

StandardUser::~StandardUser() {
    ReplaceMachineKeyOpener(nullptr);
}
