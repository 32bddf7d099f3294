/*
 * Supplies one check macro that, unlike assert, still tests its condition when NDEBUG is defined.
 */
#pragma once
// A broken promise ends the run, so that libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>

// The do-while makes it one statement, so it fits an unbraced if with an else; the condition is
// evaluated once.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)
