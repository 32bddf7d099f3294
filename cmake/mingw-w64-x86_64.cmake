# Cross build for 64-bit Windows with Debian's mingw-w64 (the -posix thread
# model compilers, whose C++ library has std::thread).
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DDODEV_CORE_ONLY=ON ...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DODEV_MINGW_TRIPLE x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER ${DODEV_MINGW_TRIPLE}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER ${DODEV_MINGW_TRIPLE}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER ${DODEV_MINGW_TRIPLE}-windres)

# Headers and libraries come from the target's tree only, never the host's.
set(CMAKE_FIND_ROOT_PATH /usr/${DODEV_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compiler's own libraries (libgcc, libstdc++, winpthread) go into each
# executable, so that it runs under Wine with no DLL copied beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
