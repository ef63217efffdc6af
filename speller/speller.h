// The speller: a value the caller owns that knows word lists and checks and corrects spelling by
// them. It holds the lists (several, read as one), their keys, how common each word is, the
// personal list, the keyboard layout that weighs typing errors, and the rules of checking. It is
// made by createSpeller and freed by freeSpeller; it owns its memory between the two. Loading
// returns a status and leaves a message the caller may print (spellerMessage); nothing here
// prints, ends the process or lets an exception out: memory that cannot be had is
// SPELLER_NO_MEMORY.
//
// Threads: once loaded, a speller may be read by any number of threads at once (checkWord,
// checkText, suggestSpellings, the list and its keys). Whatever changes it (loading, the
// layout, the rules, addWord) must not run beside anything else on the same speller.
#pragma once

#include "dictionary/limits.h"
#include "lookup/lookup.h"
#include "lookup/suggest.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace dict {

struct Speller; // opaque: reached only through the functions here

enum SpellerStatus : int32_t {
    SPELLER_DONE = 0,
    SPELLER_BAD_CALL = -1,      // a null pointer, a layout outside its values
    SPELLER_NO_MEMORY = -2,     // memory could not be had; the speller is as it was
    SPELLER_CANNOT_READ = -3,   // a file could not be opened, read or written
    SPELLER_NOT_TEXT = -4,      // a zero byte, or no line end, in the first megabyte
    SPELLER_TOO_LARGE = -5,     // more words or bytes than the speller takes
    SPELLER_NO_WORDS = -6,      // a list holding no word
    SPELLER_REFUSED_WORD = -7,  // addWord: empty, too long, or holding a NUL or a line end
    SPELLER_NO_LIST = -8,       // checking before any list is loaded
    SPELLER_CR_LINE_ENDS = -9,  // a list whose lines end with CR alone
    SPELLER_CANNOT_WRITE = -10, // the personal list could not be written
};

// A new speller with no list, on QWERTY, or null when memory cannot be had. freeSpeller(null) is
// a no-op.
DICTIONARY_API Speller* createSpeller();
DICTIONARY_API void freeSpeller(Speller* speller);

// Why the last call that failed did: "word list words.txt is not text: line 3 holds a zero byte";
// "" when none has. Valid until the next call on the speller.
DICTIONARY_API const char* spellerMessage(const Speller* speller);

// What reading a list left out, for the caller's notes.
struct SpellerListReport {
    int64_t long_lines;      // lines longer than MAX_WORD_LENGTH bytes, left out
    int64_t first_long_line; // the first of them, from 1
    int64_t duplicates;      // lines holding a word already read
    int64_t empty_lines;
    int32_t unfolded; // words holding characters other than letters: not suggested or measured
    int32_t latin1;   // 1 when the lists are not UTF-8 throughout, and read as Latin-1
};

// Adds a word list, one word a line (LF or CR LF; a UTF-8 byte-order mark is no part of it), to
// the lists the speller knows: from a file, a stream open for reading in binary mode (read to its
// end), or bytes; `name` names it in messages. Each is read once, whole. The lists known are then
// one set; report, when not null, says what this one left out. On failure the speller keeps the
// lists it had. Each list is taken for a language of its own: a word's suggestions keep to the
// language of the nearest word that one list alone holds (the eighth list and later count as one).
DICTIONARY_API int32_t addListFile(Speller* speller, const char* path, SpellerListReport* report);
DICTIONARY_API int32_t addListStream(Speller* speller, std::FILE* file, const char* name,
                                     SpellerListReport* report);
DICTIONARY_API int32_t addListBytes(Speller* speller, const char* bytes, size_t size,
                                    const char* name, SpellerListReport* report);

// How common each word is, from the file at path (lines "LEVEL WORD", SCOWL's size levels): a
// common word is suggested before a rare one as close. Weighs the lists known now and any added
// later.
DICTIONARY_API int32_t setCommonnessFile(Speller* speller, const char* path);

// The same in two steps, so that the file may be read on a thread of its own while the lists
// load: readCommonnessFile reads it apart from any speller (null when memory cannot be had), and
// useCommonnessFile gives it to one, which takes it (freeing it on failure too) and answers the
// status of its read.
struct CommonnessFile;
DICTIONARY_API CommonnessFile* readCommonnessFile(const char* path);
DICTIONARY_API int32_t useCommonnessFile(Speller* speller, const char* path, CommonnessFile* file);
DICTIONARY_API void freeCommonnessFile(CommonnessFile* file);

// The personal list at path: words accepted beside the lists', one a line, read now; the file
// and its folder are created when missing. Words added later are appended to it.
DICTIONARY_API int32_t setPersonalList(Speller* speller, const char* path);

// Accepts word (UTF-8, U+2019 read as ') from now on, and appends it to the personal list when
// one is set. Refused (SPELLER_REFUSED_WORD), not cut, when empty or holding a NUL, white space
// or a line end. Not beside any other call on the speller.
DICTIONARY_API int32_t addWord(Speller* speller, const char* word, size_t length);

// Accepts word as addWord does, for as long as the speller lives, without writing it to the
// personal list: for words a program keeps elsewhere (a project's own list).
DICTIONARY_API int32_t acceptWord(Speller* speller, const char* word, size_t length);

// Takes back a word accepted by addWord or the personal list, for as long as the speller lives
// (the personal list's file is left as it is); a word of the lists stays known. SPELLER_DONE
// whether or not it was accepted.
DICTIONARY_API int32_t removeWord(Speller* speller, const char* word, size_t length);

// The keyboard that weighs typing errors, QWERTY until set.
DICTIONARY_API int32_t setSpellerLayout(Speller* speller, KeyboardLayout layout);
DICTIONARY_API KeyboardLayout spellerLayout(const Speller* speller);

// The rule of letter case: with ignore_case, a word is known when any word of the lists folds to
// the same key (case and accents ignored); otherwise as spelled, or in small letters for a word
// Capitalised or in capitals. 0 until set.
DICTIONARY_API int32_t setIgnoreCase(Speller* speller, int32_t ignore_case);

// 1 when word (UTF-8, or Latin-1 where it is not valid UTF-8) is known by the rules of checking
// (its apostrophes ' or U+2019 as spelled, a capital at its start, a hyphenated word by its
// parts), 0 when not; a status below 0 for a call not sound or a speller with no list.
DICTIONARY_API int32_t checkWord(const Speller* speller, const char* word, size_t length);

// What an unknown word is.
enum UnknownKind : int32_t {
    UNKNOWN_WORD = 0, // a word not known
    UNKNOWN_PART = 1, // a part of a hyphenated word, the others known or reported too
};

// An unknown word of a text: where it stands, in bytes of the text and in characters.
struct UnknownSpan {
    size_t begin; // bytes, from 0
    size_t end;
    int32_t column; // the character it starts at on its line, from 1
    int32_t line;   // its line, from 1 (lines end at LF)
    int32_t kind;   // UnknownKind
};

// The words of text that are unknown, in order, into spans (replacing what they held). Text is
// read line by line as UTF-8, or as Latin-1 where a line is not valid UTF-8; URLs, e-mail
// addresses, paths, dotted names and words holding digits or underscores are skipped (the
// filters). SPELLER_DONE, or a status below 0.
DICTIONARY_API int32_t checkText(const Speller* speller, const char* text, size_t length,
                                 std::vector<UnknownSpan>* spans);

// The spellings most likely meant by text, best first, at most want (1..MAX_MATCHES): each
// written in text's letter case (Capitalised or in capitals where the spelling is in small
// letters), the one whose accents fit text first. Returns how many, or -1 when text does not
// fold to letters, or a status below -1.
DICTIONARY_API int32_t suggestSpellings(const Speller* speller, const char* text, int32_t want,
                                        Word suggestions[MAX_MATCHES]);

// ---- The lists as tables, for the lookups of a program's own --------------------------------

// The distinct words of the lists, in table order; null before a list is loaded.
DICTIONARY_API const Table* spellerWords(const Speller* speller);
// The distinct keys, in table order, kept for the lookup; null before a list is loaded, and
// where setKeepKeys turned them off.
DICTIONARY_API const KeptTable* spellerKeys(const Speller* speller);
// Whether the lists added keep their keys as a table for spellerKeys, which the nearest-word
// lookup reads: 1, the default, keeps them; 0 does not, and spellerKeys answers null. A speller
// that only checks and suggests needs no such table: it holds some 49 bytes a key less, about a
// third of what a list takes, and loads a little sooner. SPELLER_DONE, or SPELLER_BAD_CALL once a
// list is added (nothing changes then: the lists are made one way).
DICTIONARY_API int32_t setKeepKeys(Speller* speller, int32_t keep);
// The position among the keys of key (folded as foldText folds, speller/folding.h), or -1 when
// no word of the lists folds to it.
DICTIONARY_API int32_t findSpellerKey(const Speller* speller, const char* key);
// The spellings that fold to the key at a position, in table order: how many, and each one as a
// position in spellerWords.
DICTIONARY_API int32_t spellerSpellingCount(const Speller* speller, int32_t key);
DICTIONARY_API int32_t spellerSpellingAt(const Speller* speller, int32_t key, int32_t k);
// 1 when the lists are not UTF-8 throughout, and so read as Latin-1.
DICTIONARY_API int32_t spellerIsLatin1(const Speller* speller);
// Whether the personal list, or the words added, hold word as it is spelled.
DICTIONARY_API int32_t isPersonalWord(const Speller* speller, const char* word);

} // namespace dict
