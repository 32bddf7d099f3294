// Test entry for the layers without widgets.
#include "SanitizerDefaults.h"
#include "TempHome.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    TestHome();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
