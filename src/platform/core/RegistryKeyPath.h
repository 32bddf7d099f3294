#pragma once
// How a key path the program gives is read, the same on every system.
#include <optional>
#include <string>
#include <string_view>

// The key's path below its root: one leading and one trailing '\' are
// dropped ("" names the root itself). Nothing for a path with an empty part,
// a NUL or a line break, which name no key.
std::optional<std::string> NormalKeyPath(std::string_view key);
