# The builds without Qt: on Windows the whole program on the Win32 back end
# (cmake/mingw-w64-x86_64.cmake, libxml2 made from Debian's source by
# cmake/Libxml2Windows.cmake), with the tests that need no Qt; elsewhere,
# with DODEV_CORE_ONLY, the layers without Qt (platform core, link book,
# settings, the name search, bookmark files, the command line) and their
# tests alone. The ordinary test build makes a Windows one in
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

if(WIN32 AND NOT DODEV_CORE_ONLY)
    # The pictures and the version go into the executable as resources.
    set(DODEV_GUI_BACKEND win32)
    enable_language(RC)
    add_subdirectory(src)
else()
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
endif()

if(BUILD_TESTING)
    if(NOT TARGET platform_testing) # src/platform brings it in the whole build
        add_subdirectory(src/platform/testing)
    endif()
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
