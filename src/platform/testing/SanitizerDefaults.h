#pragma once
// What the sanitizers do in every test process, whatever its environment:
// report leaks, except those of system libraries the program cannot free
// (tests/lsan.supp), and stop at the first undefined behaviour. The runtimes
// ask for these before main; include this header in one file of a test
// executable only (its main).
extern "C" {
const char* __asan_default_options() {
    return "detect_leaks=1:abort_on_error=0";
}
const char* __lsan_default_options() {
    return "suppressions=" DODEV_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}
}
