/* The speller for programs in any language: plain C, opaque handles, create and free, functions
   that take the handle first and return a status or a count, and the library's version. Python
   (ctypes), Rust and Go bind to it without a line of C++.

   A speller knows word lists (one word a line), checks words and texts by them and suggests
   spellings. Nothing here prints or ends the process; a failure is a status below 0, and
   dictionary_speller_message says why. Once its lists are loaded, a speller may be read by any
   number of threads at once (check, check text, suggest); loading, the layout, the rules and
   adding a word must not run beside anything else on the same speller.

   Text is UTF-8 (a word or line that is not valid UTF-8 is read as Latin-1), given as bytes and a
   length, so that a word holding a NUL is seen whole. */
#ifndef DICTIONARY_SPELLER_H
#define DICTIONARY_SPELLER_H

#include <stddef.h>
#include <stdint.h>

/* Exported from the shared library; hidden in the static one, which a plugin may take in. */
#if defined(__GNUC__) && !defined(_WIN32) && !defined(DICTIONARY_STATIC_LIBRARY)
#define DICTIONARY_C_API __attribute__((visibility("default")))
#else
#define DICTIONARY_C_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The statuses: 0 for done, below 0 for a failure. */
enum {
    DICTIONARY_SPELLER_DONE = 0,
    DICTIONARY_SPELLER_BAD_CALL = -1,     /* a null pointer, a layout or size outside its values */
    DICTIONARY_SPELLER_NO_MEMORY = -2,    /* the speller is as it was */
    DICTIONARY_SPELLER_CANNOT_READ = -3,  /* a file could not be opened or read */
    DICTIONARY_SPELLER_NOT_TEXT = -4,     /* a zero byte, or no line end, in the first megabyte */
    DICTIONARY_SPELLER_TOO_LARGE = -5,    /* more words or bytes than a speller takes */
    DICTIONARY_SPELLER_NO_WORDS = -6,     /* a list holding no word */
    DICTIONARY_SPELLER_REFUSED_WORD = -7, /* empty, or holding white space, a line end or a NUL */
    DICTIONARY_SPELLER_NO_LIST = -8,      /* checking before any list is loaded */
    DICTIONARY_SPELLER_CR_LINE_ENDS = -9, /* a list whose lines end with CR alone */
    DICTIONARY_SPELLER_CANNOT_WRITE = -10 /* the personal list could not be written */
};

/* The most suggestions one call gives, and the bytes that always hold them: each is a word of at
   most 29 bytes and its NUL. */
#define DICTIONARY_MOST_SUGGESTIONS 10
#define DICTIONARY_SUGGESTIONS_SIZE 310

typedef struct DictionarySpeller DictionarySpeller;

/* An unknown word of a text: its bytes [begin, end), its line from 1 and the character it starts
   at on that line, from 1; kind 0 for a word, 1 for a part of a hyphenated word. */
typedef struct DictionarySpan {
    size_t begin;
    size_t end;
    int32_t line;
    int32_t column;
    int32_t kind;
} DictionarySpan;

/* The library's version, "1.2.0", and as one number, 10200 (major * 10000 + minor * 100 +
   patch). */
DICTIONARY_C_API const char* dictionary_version(void);
DICTIONARY_C_API int32_t dictionary_version_number(void);

/* A new speller, with no list, on the QWERTY layout; NULL when memory cannot be had. */
DICTIONARY_C_API DictionarySpeller* dictionary_speller_create(void);
/* Frees it and all it holds; NULL is no error. */
DICTIONARY_C_API void dictionary_speller_free(DictionarySpeller* speller);

/* Why the last call that failed did, "" when none has: valid until the next call. */
DICTIONARY_C_API const char* dictionary_speller_message(const DictionarySpeller* speller);

/* Adds a word list from a file, or from bytes in memory (name names them in messages): the lists
   known are then one set. On failure, the speller keeps the lists it had. */
DICTIONARY_C_API int32_t dictionary_speller_load_list(DictionarySpeller* speller, const char* path);
DICTIONARY_C_API int32_t dictionary_speller_load_list_bytes(DictionarySpeller* speller,
                                                            const char* bytes, size_t size,
                                                            const char* name);

/* How common each word is (lines "LEVEL WORD", SCOWL's size levels), so that a common word is
   suggested first. */
DICTIONARY_C_API int32_t dictionary_speller_load_commonness(DictionarySpeller* speller,
                                                            const char* path);

/* The personal list: its words accepted, read now, created with its folder when missing; the
   words added later are appended to it. */
DICTIONARY_C_API int32_t dictionary_speller_set_personal_list(DictionarySpeller* speller,
                                                              const char* path);

/* The keyboard that weighs typing errors: "qwerty" (the default), "qwertz", "azerty", "dvorak"
   or "colemak". */
DICTIONARY_C_API int32_t dictionary_speller_set_layout(DictionarySpeller* speller,
                                                       const char* layout);

/* 1: a word is known when a word of the lists has its letters, case and accents ignored; 0 (the
   default): as spelled, or in small letters for a word Capitalised or in capitals. */
DICTIONARY_C_API int32_t dictionary_speller_set_ignore_case(DictionarySpeller* speller,
                                                            int32_t ignore_case);

/* 1 when the word is known, 0 when not, or a status below 0. */
DICTIONARY_C_API int32_t dictionary_speller_check(const DictionarySpeller* speller,
                                                  const char* word, size_t length);

/* The unknown words of a text, in order: the first `most` of them into spans; returns how many
   there are in all (more than most when spans had too little room), or a status below 0. */
DICTIONARY_C_API int32_t dictionary_speller_check_text(const DictionarySpeller* speller,
                                                       const char* text, size_t length,
                                                       DictionarySpan* spans, size_t most);

/* The spellings most likely meant by word, best first, at most `most` (1..10): written into
   buffer one after another, each ended by a NUL. Returns how many were written (those that fit
   in size bytes; DICTIONARY_SUGGESTIONS_SIZE always holds ten), 0 for none, or a status below
   0. */
DICTIONARY_C_API int32_t dictionary_speller_suggest(const DictionarySpeller* speller,
                                                    const char* word, size_t length, char* buffer,
                                                    size_t size, int32_t most);

/* Accepts a word from now on (appended to the personal list, where one is set). */
DICTIONARY_C_API int32_t dictionary_speller_add_word(DictionarySpeller* speller, const char* word,
                                                     size_t length);

/* Takes back, while the speller lives, a word added or read from the personal list; a word of
   the lists stays known. */
DICTIONARY_C_API int32_t dictionary_speller_remove_word(DictionarySpeller* speller,
                                                        const char* word, size_t length);

#ifdef __cplusplus
}
#endif

#endif /* DICTIONARY_SPELLER_H */
