# Each layer exports only its own folder of headers: a folder of the build
# that holds nothing but a link to the layer's sources, under the name the
# code includes it by ("linkbook/LinkBook.h"). A file that includes a header
# of a layer its target does not link therefore fails to compile, and the
# layers keep pointing down.
#
# dodev_layer(<target> <folder under src/>)
function(dodev_layer target folder)
    set(root ${CMAKE_BINARY_DIR}/layers/${target})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${root}/${folder})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    endif()
    get_target_property(kind ${target} TYPE)
    if(kind STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
    endif()
endfunction()
