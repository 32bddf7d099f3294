#include "platform/gui/qt/AnsiQt.h"

#include <gtest/gtest.h>

// QString counts UTF-16 units: a character outside the BMP is two of them.
TEST(AnsiQt, FieldTextBecomesBookText) {
    const QString field = QString::fromUtf8("\xC3\xA9t\xC3\xA9\r\n\xC4\x81\xF0\x9F\x98\x80.");
    EXPECT_EQ(BookText(field), "\xE9t\xE9 a??.");
    EXPECT_EQ(ToAnsi(field), "\xE9t\xE9\r\na??.");
    EXPECT_EQ(ToQString("\xE9\x80"), QString::fromUtf8("\xC3\xA9\xE2\x82\xAC"));
}
