# Warnings and sanitizers for every target of the project.
add_compile_options(-Wall -Wextra -Wpedantic)
if(DODEV_WERROR)
    add_compile_options(-Werror)
endif()

if(DODEV_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# Rebuilds of unchanged files come from ccache when it is installed.
find_program(DODEV_CCACHE ccache)
if(DODEV_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${DODEV_CCACHE})
endif()
