// The default table, its workspace and result lists, and the self-test's operations over them.
#include "default_table.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace dict {

// Keeps one word table, one workspace and one set of result lists in static storage, and forwards
// the self-test's calls to the library with them filled in. A load sets the shared word count,
// which the sort, the checks and the lookups then read, so loading comes first. Lookups leave
// their words in the shared lists, where the next lookup of the same kind overwrites them.
// Wrappers that cannot give an answer print a message and exit instead of returning an error.
Word dictionary[MAX_WORDS];
Table defaultTable = {dictionary, MAX_WORDS, 0};
// An alias, not a copy: assigning wordCount changes the count that every call given &defaultTable
// sees.
int32_t& wordCount = defaultTable.count;

Word prefixMatches[MAX_MATCHES];
Word closestMatches[MAX_MATCHES];
int32_t closestDistances[MAX_MATCHES];

namespace {

// Sorting refuses scratch memory that is not aligned to 16 bytes, so the alignas on the scratch
// array must stay.
alignas(16) unsigned char workspaceMemory[workspaceSize(MAX_WORDS)];
alignas(16) unsigned char scratchMemory[scratchSize(MAX_WORDS)];

// The default table with the count of the moment, over the slots of table.
Table tableOfWords(const Word table[]) {
    // The count is always the shared one, whichever array is passed: with wordCount at 3, the
    // result covers slots 0 to 2 of table. The const_cast is needed because Table holds a plain
    // pointer; callers passing a const array must only read through the result.
    return {const_cast<Word*>(table), MAX_WORDS, wordCount};
}

// Made when the program starts, before main: at namespace scope, so that no guard is needed, and
// the self-test needs nothing of the C++ runtime's.
Workspace* const work = startWorkspace(workspaceMemory, sizeof workspaceMemory, MAX_WORDS);

} // namespace

Workspace* defaultWorkspace() {
    return work;
}

Scratch defaultScratch() {
    return {scratchMemory, sizeof scratchMemory};
}

void reportDictionaryFailure(int32_t status, const char* path, int64_t failed_line) {
    switch (status) {
    case DICTIONARY_CANNOT_OPEN:
        std::printf("ERROR: Cannot open dictionary file %s. Exiting.\n", path);
        break;
    // Only this case uses failed_line; the cast matches %lld wherever int64_t is not long long.
    case DICTIONARY_LINE_TOO_LONG:
        std::printf("ERROR: Line %lld of dictionary file %s is longer than %d characters. "
                    "Exiting.\n",
                    static_cast<long long>(failed_line), path, static_cast<int>(MAX_WORD_LENGTH));
        break;
    case DICTIONARY_TOO_MANY_WORDS:
        std::printf("ERROR: Dictionary file %s holds more than %d words. Exiting.\n", path,
                    static_cast<int>(MAX_WORDS));
        break;
    // Takes DICTIONARY_CANNOT_READ and also every status without a message of its own, such as
    // DICTIONARY_BAD_CALL.
    default:
        std::printf("ERROR: Cannot read dictionary file %s. Exiting.\n", path);
        break;
    }
    // exit flushes standard output, so the message appears even when output is buffered.
    std::exit(1);
}

void loadDictionary(const char* path, Word table[]) {
    Table loaded = tableOfWords(table);
    int64_t failed_line = 0;
    const int32_t status = readDictionary(path, &loaded, &failed_line);
    // The report never returns, so the count below is stored only after a complete read.
    if (status != DICTIONARY_LOADED) {
        reportDictionaryFailure(status, path, failed_line);
    }
    // The read filled in the local Table, so its count must be copied back. This happens even when
    // table is not dictionary, and the lookups would then apply the new count to dictionary's
    // slots.
    wordCount = loaded.count;
}

void sortDictionary() {
    sortWordTable(&defaultTable, defaultScratch(), nullptr);
}

int32_t checkDictionaryIsSorted(const Word table[]) {
    const Table checked = tableOfWords(table);
    return checkTableIsSorted(&checked);
}

void printDictionary(const Word table[]) {
    const Table listed = tableOfWords(table);
    printTable(&listed);
}

int32_t plainLookup(const char* word) {
    // The extra table argument selects the library's overload, so this is not a call to itself;
    // the other wrappers of the same name work likewise.
    return plainLookup(&defaultTable, word);
}

void rangeSearch(const char* word, int32_t& low_index, int32_t& high_index) {
    rangeSearch(&defaultTable, word, &low_index, &high_index);
}

void rangeSearchInOrder(const char* word, int32_t* low_index, int32_t* high_index) {
    rangeSearchInOrder(&defaultTable, word, low_index, high_index);
}

int32_t prefixLookup(const char* prefix) {
    return prefixLookup(&defaultTable, prefix, prefixMatches);
}

int32_t prefixLookupInOrder(const char* prefix) {
    return prefixLookupInOrder(&defaultTable, prefix, prefixMatches);
}

void setKeyboardLayout(KeyboardLayout layout) {
    setWorkspaceLayout(defaultWorkspace(), layout);
}

KeyboardLayout keyboardLayout() {
    return workspaceLayout(defaultWorkspace());
}

int32_t keyDistance(char a, char b) {
    // The layout is read on each call, so a change by setKeyboardLayout applies from the next
    // distance on.
    return keyDistance(keyboardLayout(), a, b);
}

int32_t measureEditDistance(const char* s, const char* t, int32_t* distance, char* bad_s,
                            char* bad_t) {
    return measureEditDistance(defaultWorkspace(), s, t, distance, bad_s, bad_t);
}

int32_t findClosestMatches(const char* word, LetterRule rule, int32_t* best_distance, char* bad_s,
                           char* bad_t) {
    NearestWords nearest;
    const int32_t status =
        findClosestMatchesIn(&defaultTable, word, rule, defaultWorkspace(), &nearest);
    // Both arrays are copied whole, whatever the status, so no entry of an earlier lookup stays
    // behind.
    std::memcpy(closestMatches, nearest.words, sizeof closestMatches);
    std::memcpy(closestDistances, nearest.distances, sizeof closestDistances);
    *best_distance = nearest.best_distance;
    *bad_s = nearest.bad_s;
    *bad_t = nearest.bad_t;
    // Folds the library's statuses into two: 1 for LOOKUP_DONE, 0 for anything else.
    return status == LOOKUP_DONE ? 1 : 0;
}

void reportUnmeasurablePair(char a, char b) {
    std::printf("ERROR: Problem in Manhattan distance function. Characters passed = %c,%c. "
                "Exiting.\n",
                a, b);
    std::exit(1);
}

int32_t manhattanDistance(char a, char b) {
    const int32_t distance = keyDistance(a, b);
    if (distance == CANNOT_MEASURE) {
        reportUnmeasurablePair(a, b);
    }
    return distance;
}

int32_t editDistance(const char* s, const char* t) {
    int32_t distance = 0;
    char bad_s = 0;
    char bad_t = 0;
    // Here 0 means failure, not a distance of zero; the distance itself comes back through the
    // pointer.
    if (measureEditDistance(s, t, &distance, &bad_s, &bad_t) == 0) {
        reportUnmeasurablePair(bad_s, bad_t);
    }
    return distance;
}

int32_t approximateLookup(const char* word) {
    int32_t best_distance = -1;
    char bad_s = 0;
    char bad_t = 0;
    if (findClosestMatches(word, SMALL_LETTERS_ONLY, &best_distance, &bad_s, &bad_t) == 0) {
        reportUnmeasurablePair(bad_s, bad_t);
    }
    return best_distance;
}

} // namespace dict
