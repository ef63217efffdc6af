// Which instruction sets the build's fast paths use, decided once for the word table and the
// lookups. Internal to the two libraries; each switch also has a portable path beside it that
// gives the same answers.
#pragma once

// DICTIONARY_SSE2_PATHS: the loader stores short lines, and the approximate lookup reads the
// slots, keeps its summary and measures queries of up to NARROW_QUERY letters, sixteen bytes at
// a time with SSE2 (every x86-64 processor has it). DICTIONARY_NO_SIMD builds the portable
// loops instead, as on any other processor.
#if defined(__SSE2__) && defined(__GNUC__) && !defined(DICTIONARY_NO_SIMD)
#define DICTIONARY_SSE2_PATHS 1
#endif

// DICTIONARY_LETTER_FILTER: the approximate lookup's letter filter is built. It needs SSSE3's
// byte shuffle, lives in letter_filter_ssse3.cpp (the one file compiled with -mssse3) and runs
// only where the processor has SSSE3; elsewhere no word is given up by its letters and the
// answer is the same. DICTIONARY_NO_SSSE3 leaves it out, as on a processor without SSSE3.
#if defined(DICTIONARY_SSE2_PATHS) && !defined(DICTIONARY_NO_SSSE3)
#define DICTIONARY_LETTER_FILTER 1
#endif

// DICTIONARY_TWO_PLACE_FILTER: the letter filter also has a path that looks up two places at
// once with AVX2 (letter_filter_avx2.cpp, the one file compiled with -mavx2), taken only where
// the processor has AVX2; the answer is the same either way. DICTIONARY_NO_AVX2 leaves it out.
// Not on Windows: there GCC keeps the stack aligned to 16 bytes only, and may spill a 32-byte
// register with an aligned store.
#if defined(DICTIONARY_LETTER_FILTER) && !defined(DICTIONARY_NO_AVX2) && !defined(_WIN32)
#define DICTIONARY_TWO_PLACE_FILTER 1
#endif
