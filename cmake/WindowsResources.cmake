# The Windows executable's resources: the icon, the version block (1.5.0.0,
# the maker's web site as its copyright) and the manifest (common controls
# 6, per-monitor DPI awareness, the Windows versions it supports).
#   if(WIN32)
#       include(${PROJECT_SOURCE_DIR}/cmake/WindowsResources.cmake)
#       dodev_windows_resources(Dodev_Kyo)
#   endif()
include_guard(GLOBAL)

set(DODEV_WINDOWS_RESOURCES_DIR ${CMAKE_CURRENT_LIST_DIR}/../src/app/win32)
cmake_path(NORMAL_PATH DODEV_WINDOWS_RESOURCES_DIR)

function(dodev_windows_resources target)
    set(DODEV_ICO_FILE ${DODEV_WINDOWS_RESOURCES_DIR}/Dodev_Kyo.ico)
    set(DODEV_MANIFEST_FILE ${DODEV_WINDOWS_RESOURCES_DIR}/Dodev_Kyo.manifest)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.rc)
    configure_file(${DODEV_WINDOWS_RESOURCES_DIR}/Dodev_Kyo.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
    # The resource compiler knows nothing of what the .rc pulls in.
    set_property(SOURCE ${rc} TARGET_DIRECTORY ${target} APPEND PROPERTY
                 OBJECT_DEPENDS ${DODEV_ICO_FILE} ${DODEV_MANIFEST_FILE})
    if(MSVC)
        # The MSVC linker merges a listed .manifest into the one it embeds.
        target_sources(${target} PRIVATE ${DODEV_MANIFEST_FILE})
    else()
        set_property(SOURCE ${rc} TARGET_DIRECTORY ${target} APPEND PROPERTY
                     COMPILE_DEFINITIONS DODEV_RC_MANIFEST)
    endif()
endfunction()
