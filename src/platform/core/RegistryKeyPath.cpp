/*
 * Reduces a key path to one spelling: "\A\B\" and "A\B" both give "A\B".
 */
#include "RegistryKeyPath.h"

std::optional<std::string> NormalKeyPath(std::string_view key) {
    // The explicit 3 keeps the leading NUL from ending the set.
    if (key.find_first_of(std::string_view("\0\r\n", 3)) != key.npos) {
        return std::nullopt;
    }
    if (!key.empty() && key.front() == '\\') {
        key.remove_prefix(1);
    }
    if (!key.empty() && key.back() == '\\') {
        key.remove_suffix(1);
    }
    if (!key.empty() &&
        (key.front() == '\\' || key.back() == '\\' || key.find("\\\\") != key.npos)) {
        return std::nullopt;
    }
    return std::string(key);
}
