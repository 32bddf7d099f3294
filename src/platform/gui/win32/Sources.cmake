# The Win32 back end of the controls (included by ../CMakeLists.txt when
# DODEV_GUI_BACKEND is win32). The program's pictures go into the executable
# as RCDATA resources: platform_pictures is linked by the program itself,
# since a resource in a static library would be dropped by the linker.
target_sources(platform_gui PRIVATE
    FolderTree_win.cpp
    win32/Application_win32.cpp
    win32/ComCtrls_win32.cpp
    win32/Controls_win32.cpp
    win32/ExtCtrls_win32.cpp
    win32/FileCtrl_win32.cpp
    win32/FileWatcher_win32.cpp
    win32/Forms_win32.cpp
    win32/GraphicControl_win32.cpp
    win32/ListBox_win32.cpp
    win32/Menus_win32.cpp
    win32/Mouse_win32.cpp
    win32/Pictures_win32.cpp
    win32/StdCtrls_win32.cpp
    win32/Win32Services.cpp
)
# Windows 10's names (per-monitor DPI); what older systems lack is looked up
# at run time.
target_compile_definitions(platform_gui PRIVATE _WIN32_WINNT=0x0A00 WINVER=0x0A00)
target_link_libraries(platform_gui PRIVATE
    comctl32 comdlg32 shell32 uxtheme windowscodecs ole32 oleaut32 uuid msimg32 gdi32 user32)

set(DODEV_PICTURES_FOLDER ${PROJECT_SOURCE_DIR}/assets/pictures)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/win32/Pictures.rc.in
               ${CMAKE_CURRENT_BINARY_DIR}/Pictures.rc @ONLY)
add_library(platform_pictures OBJECT ${CMAKE_CURRENT_BINARY_DIR}/Pictures.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/Pictures.rc PROPERTIES OBJECT_DEPENDS
    "${DODEV_PICTURES_FOLDER}/dodev.png;${DODEV_PICTURES_FOLDER}/animation.gif")
