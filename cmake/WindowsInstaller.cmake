# The Windows setup program (NSIS, packaging/windows/Dodev_Kyo.nsi) of what
# this Windows build makes: Dodev_Kyo.exe when the window builds, and
# dodev-kyo.exe. Part of the build wherever makensis is found:
#   <build>/Dodev_Kyo-<version>-setup.exe
include_guard(GLOBAL)

find_program(DODEV_MAKENSIS makensis)
if(NOT DODEV_MAKENSIS)
    message(STATUS "No setup program: makensis not found (tools/install-deps.sh windows)")
    return()
endif()

set(DODEV_INSTALLER ${CMAKE_BINARY_DIR}/Dodev_Kyo-${PROJECT_VERSION}-setup.exe)
set(script ${PROJECT_SOURCE_DIR}/packaging/windows/Dodev_Kyo.nsi)
set(icon ${PROJECT_SOURCE_DIR}/src/app/win32/Dodev_Kyo.ico)
set(programs)
set(defines -DCLI_EXE=$<TARGET_FILE:dodev-kyo>)
if(TARGET Dodev_Kyo)
    list(APPEND programs Dodev_Kyo)
    list(APPEND defines -DAPP_EXE=$<TARGET_FILE:Dodev_Kyo>)
endif()
function(dodev_setup_program output version)
    add_custom_command(OUTPUT ${output}
        COMMAND ${DODEV_MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVERSION=${version}
                ${defines} -DICON=${icon} -DPUBLISHER_URL=${DODEV_MAKER_WEBSITE}
                -DOUTFILE=${output} ${script}
        DEPENDS ${script} ${icon} dodev-kyo ${programs}
        COMMENT "Packing the Windows setup program ${version}"
        VERBATIM)
endfunction()
dodev_setup_program(${DODEV_INSTALLER} ${PROJECT_VERSION})
set(outputs ${DODEV_INSTALLER})
if(BUILD_TESTING)
    # The same, called an older version, for the test of an upgrade.
    set(DODEV_OLDER_INSTALLER ${CMAKE_BINARY_DIR}/tests/Dodev_Kyo-older-setup.exe)
    dodev_setup_program(${DODEV_OLDER_INSTALLER} 1.4.0)
    list(APPEND outputs ${DODEV_OLDER_INSTALLER})
endif()
add_custom_target(windows_installer ALL DEPENDS ${outputs})
