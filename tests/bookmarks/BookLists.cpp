/*
 * Finds and reads the bookmark fixtures under BOOKMARK_FIXTURES; an empty read fails the test that
 * asked.
 */
#include "BookLists.h"

#include "platform/testing/TempHome.h"

std::string FixturePath(const std::string& name) {
    return std::string(BOOKMARK_FIXTURES) + "/" + name;
}

std::string Fixture(const std::string& name) {
    const std::string bytes = ReadFileBytes(FixturePath(name));
    EXPECT_FALSE(bytes.empty()) << name;
    return bytes;
}
