# Adds every sub-folder of the current folder that has a CMakeLists.txt, so a
# new test, benchmark or tool folder needs no edit of its parent.
function(dodev_add_all_subdirectories)
    file(GLOB entries LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
    foreach(entry IN LISTS entries)
        if(IS_DIRECTORY ${entry} AND EXISTS ${entry}/CMakeLists.txt)
            add_subdirectory(${entry})
        endif()
    endforeach()
endfunction()
