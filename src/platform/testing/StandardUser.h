#pragma once
// Windows only: while one lives, the registry treats the test as a standard
// user does: keys under HKEY_LOCAL_MACHINE can be read, not opened with
// full access nor made. Wine itself runs every program as an administrator.
class StandardUser {
public:
    StandardUser();
    ~StandardUser();
    StandardUser(const StandardUser&) = delete;
    StandardUser& operator=(const StandardUser&) = delete;
};
