# libxml2 for the Windows build: Debian ships none for mingw-w64, so its own
# source package (unpacked by tools/install-deps.sh) is built here, static,
# with the same toolchain, and offered as LibXml2::LibXml2, the target
# find_package(LibXml2) gives elsewhere.
#   if(WIN32) include(${PROJECT_SOURCE_DIR}/cmake/Libxml2Windows.cmake) else() find_package(LibXml2) endif()
# It is built once per build folder; a new source (a Debian update) builds
# it again.
include_guard(GLOBAL)

if(NOT WIN32)
    message(FATAL_ERROR "Libxml2Windows.cmake is for a Windows build; elsewhere use find_package(LibXml2)")
endif()

set(DODEV_LIBXML2_SOURCE /usr/local/src/dodev/libxml2 CACHE PATH
    "Debian's libxml2 source package, unpacked, for the Windows build")
if(NOT EXISTS ${DODEV_LIBXML2_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "No libxml2 source in ${DODEV_LIBXML2_SOURCE}: "
                        "run tools/install-deps.sh windows, or set DODEV_LIBXML2_SOURCE")
endif()

# The same toolchain, by a path that holds from the library's own build.
set(libxml2_toolchain ${CMAKE_TOOLCHAIN_FILE})
if(libxml2_toolchain AND NOT IS_ABSOLUTE ${libxml2_toolchain})
    if(EXISTS ${CMAKE_BINARY_DIR}/${libxml2_toolchain})
        set(libxml2_toolchain ${CMAKE_BINARY_DIR}/${libxml2_toolchain})
    else()
        set(libxml2_toolchain ${CMAKE_SOURCE_DIR}/${libxml2_toolchain})
    endif()
endif()

include(ExternalProject)
set(libxml2_install ${CMAKE_BINARY_DIR}/libxml2/install)
set(libxml2_library ${libxml2_install}/lib/libxml2.a)
ExternalProject_Add(libxml2_windows
    SOURCE_DIR ${DODEV_LIBXML2_SOURCE}
    PREFIX ${CMAKE_BINARY_DIR}/libxml2
    INSTALL_DIR ${libxml2_install}
    CMAKE_ARGS
        -DCMAKE_TOOLCHAIN_FILE=${libxml2_toolchain}
        -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR>
        -DCMAKE_INSTALL_LIBDIR=lib
        -DCMAKE_BUILD_TYPE=Release
        -DBUILD_SHARED_LIBS=OFF
        # What reading a bookmark file needs, and nothing that reaches the
        # network or loads code: no HTTP, FTP or modules.
        -DLIBXML2_WITH_HTML=ON
        -DLIBXML2_WITH_HTTP=OFF
        -DLIBXML2_WITH_FTP=OFF
        -DLIBXML2_WITH_MODULES=OFF
        -DLIBXML2_WITH_PYTHON=OFF
        -DLIBXML2_WITH_PROGRAMS=OFF
        -DLIBXML2_WITH_TESTS=OFF
        # No mingw-w64 build of these in Debian. Without iconv the parser
        # still reads UTF-8, UTF-16 and the ISO-8859 family; the bookmark
        # layer adds Windows-1252.
        -DLIBXML2_WITH_ICONV=OFF
        -DLIBXML2_WITH_ICU=OFF
        -DLIBXML2_WITH_LZMA=OFF
        -DLIBXML2_WITH_ZLIB=OFF
        # Windows' own threads, not the pthreads emulation the -posix
        # compilers carry.
        -DLIBXML2_WITH_THREADS=ON
        -DHAVE_PTHREAD_H=OFF
        -DCMAKE_C_FLAGS=-w # not our code to warn about
    BUILD_BYPRODUCTS ${libxml2_library}
    # Its output goes to log files, shown when a step fails.
    LOG_CONFIGURE ON
    LOG_BUILD ON
    LOG_INSTALL ON
    LOG_OUTPUT_ON_FAILURE ON
)

# The folder must exist before the first build fills it.
file(MAKE_DIRECTORY ${libxml2_install}/include/libxml2)
add_library(LibXml2::LibXml2 STATIC IMPORTED GLOBAL)
set_target_properties(LibXml2::LibXml2 PROPERTIES
    IMPORTED_LOCATION ${libxml2_library}
    INTERFACE_INCLUDE_DIRECTORIES ${libxml2_install}/include/libxml2
    # A static libxml2's headers must not ask for its DLL.
    INTERFACE_COMPILE_DEFINITIONS LIBXML_STATIC
    INTERFACE_LINK_LIBRARIES ws2_32)
add_dependencies(LibXml2::LibXml2 libxml2_windows)
