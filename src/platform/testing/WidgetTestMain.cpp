// Test entry for widget tests: a QApplication on the offscreen platform.
#include "SanitizerDefaults.h"
#include "TempHome.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    TestHome();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) {
        qputenv("QT_QPA_FONTDIR", "/usr/share/fonts/truetype");
    }
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
