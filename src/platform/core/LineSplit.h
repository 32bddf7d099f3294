#pragma once
// How a text file's bytes split into lines: CR LF, LF or CR ends a line, and
// a NUL ends the text. Every reader of the book's file splits with this.
#include <cstddef>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The first CR, LF or NUL from `p` on, or `end`. Sixteen bytes are looked
// at together where the processor can: a file of a million links is
// split in one pass over its bytes, not one for each kind of end.
inline const char* NextStop(const char* p, const char* const end) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i nul = _mm_setzero_si128();
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i stops =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)),
                         _mm_cmpeq_epi8(bytes, nul));
        if (const int found = _mm_movemask_epi8(stops)) {
            return p + __builtin_ctz(static_cast<unsigned>(found));
        }
        p += 16;
    }
#endif
    while (p < end && *p != '\r' && *p != '\n' && *p != '\0') {
        ++p;
    }
    return p;
}

// Calls line(begin, end) for each line of `text` before its first NUL, and
// returns how many bytes come before that NUL (all of them when none).
template <typename LineFn> std::size_t ForEachLine(std::string_view text, LineFn line) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;
    while (p < end) {
        const char* const stop = NextStop(p, end);
        if (stop == end || *stop == '\0') {
            if (stop > p) {
                line(p, stop);
            }
            return static_cast<std::size_t>(stop - begin);
        }
        line(p, stop);
        p = stop + 1;
        if (*stop == '\r' && p < end && *p == '\n') {
            ++p;
        }
    }
    return text.size();
}
