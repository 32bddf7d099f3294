# dodev_add_test(NAME name SOURCES ... LIBS ... [WIDGETS])
# A GoogleTest executable registered with CTest. Every test gets its own
# temporary HOME and XDG_CONFIG_HOME from the test main, never the user's.
# WIDGETS marks a test of widgets (its main runs Qt on the offscreen platform).
function(dodev_add_test)
    cmake_parse_arguments(T "WIDGETS" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
    # The test mains set the sanitizers' options, the offscreen platform
    # for WIDGETS tests, HOME and XDG_CONFIG_HOME: one ENVIRONMENT property
    # would not survive test discovery, which flattens its list.
    gtest_discover_tests(${T_NAME}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES TIMEOUT 120)
endfunction()
