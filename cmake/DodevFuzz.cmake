# Fuzzing the readers of outside input with clang's libFuzzer.
#
# dodev_add_fuzzer(NAME name SOURCES ... LIBS ... CORPUS <folder>)
# SOURCES define LLVMFuzzerTestOneInput. <folder> holds corpus/ (the inputs
# kept in the repository) and crashes/ (every input that ever failed).
#
# With DODEV_FUZZ (a clang build: `make fuzz`) this makes the fuzzer
# fuzzers/<name>, part of the target `fuzzers`, beside fuzzers/<name>.folder
# naming <folder> for the script that runs them. Otherwise it makes fuzz_replay_<name>, a
# test that runs the same function over every file of corpus/ and crashes/.
option(DODEV_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

if(DODEV_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "DODEV_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    # Every library the fuzzers link is instrumented; only the fuzzers get
    # libFuzzer's own main.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined
                        -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    add_custom_target(fuzzers)
endif()

function(dodev_add_fuzzer)
    cmake_parse_arguments(F "" "NAME;CORPUS" "SOURCES;LIBS" ${ARGN})
    if(DODEV_FUZZ)
        add_executable(fuzz_${F_NAME} ${F_SOURCES})
        target_link_libraries(fuzz_${F_NAME} PRIVATE ${F_LIBS})
        target_link_options(fuzz_${F_NAME} PRIVATE -fsanitize=fuzzer)
        set_target_properties(fuzz_${F_NAME} PROPERTIES
            OUTPUT_NAME ${F_NAME} RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
        add_dependencies(fuzzers fuzz_${F_NAME})
        file(WRITE ${CMAKE_BINARY_DIR}/fuzzers/${F_NAME}.folder "${F_CORPUS}\n")
    elseif(BUILD_TESTING)
        add_executable(fuzz_replay_${F_NAME} ${F_SOURCES}
                       ${PROJECT_SOURCE_DIR}/tests/fuzz/ReplayMain.cpp)
        target_link_libraries(fuzz_replay_${F_NAME} PRIVATE ${F_LIBS})
        add_test(NAME fuzz_replay_${F_NAME}
                 COMMAND fuzz_replay_${F_NAME} ${F_CORPUS}/corpus ${F_CORPUS}/crashes)
        set_tests_properties(fuzz_replay_${F_NAME} PROPERTIES TIMEOUT 120 ENVIRONMENT
            "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
    endif()
endfunction()
