# The build of the layers without Qt (platform core, link book, settings, the
# name search, bookmark files, the command line) and their tests alone: no
# Qt, no ICU. It is how they are built for Windows
# (cmake/mingw-w64-x86_64.cmake), libxml2 made from Debian's source
# (cmake/Libxml2Windows.cmake); the ordinary test build makes one in
# build-test/windows and runs its tests under Wine (tests/windows-core).
enable_language(C) # GoogleTest's project asks for it

if(BUILD_TESTING)
    enable_testing()
    # GoogleTest from Debian's sources, built here for the target.
    set(DODEV_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${DODEV_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    foreach(library gtest gtest_main gmock gmock_main)
        target_compile_options(${library} PRIVATE -w) # not our code to warn about
    endforeach()

    # A GoogleTest executable registered as one test: it may not run where
    # it is built, so its cases are not listed at build time.
    function(dodev_add_test)
        cmake_parse_arguments(T "WIDGETS" "NAME" "SOURCES;LIBS" ${ARGN})
        add_executable(${T_NAME} ${T_SOURCES})
        target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
        add_test(NAME ${T_NAME} COMMAND ${T_NAME})
        set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 120)
    endfunction()
endif()

# xxHash is header only: a cross build gets a copy of the host's header, in
# a folder of its own so that no other host header comes with it.
if(CMAKE_CROSSCOMPILING AND DODEV_HOST_XXHASH_HEADER)
    file(COPY ${DODEV_HOST_XXHASH_HEADER} DESTINATION ${CMAKE_BINARY_DIR}/xxhash)
    set(XXHASH_INCLUDE_DIR ${CMAKE_BINARY_DIR}/xxhash CACHE PATH "" FORCE)
endif()

add_subdirectory(src/common)
add_subdirectory(src/platform/core)
add_subdirectory(src/linkbook)
add_subdirectory(src/settings)
add_subdirectory(src/Cherche_Dans_ListBox)
add_subdirectory(src/bookmarks)
add_subdirectory(src/cli)
if(WIN32)
    include(${PROJECT_SOURCE_DIR}/cmake/WindowsInstaller.cmake)
endif()

if(BUILD_TESTING)
    add_subdirectory(src/platform/testing)
    # Each folder builds, on Windows, its tests of the Windows implementation
    # files beside those that hold on every system.
    foreach(folder ansi bookmarks fuzz linkbook registry search settings)
        add_subdirectory(tests/${folder})
    endforeach()
    if(WIN32)
        add_subdirectory(tests/windows-app)
    else()
        add_subdirectory(tests/files)
    endif()
endif()
