// The word table: loading (line rules, fatal cases, what a load leaves behind), sorting, the
// order check and its message, and the listing.
#include "dictionary/dictionary.h"
#include "dictionary/read_order.h"
#include "test_support.h"

#include <algorithm>
#include <memory>
#include <random>

namespace {

const std::string LETTERS_29 = "abcdefghijklmnopqrstuvwxyzabc";
const std::string LETTERS_30 = LETTERS_29 + "d";

struct LoadCase { // NOLINT(clang-analyzer-optin.performance.Padding): rows read best in this order
    const char* name;
    std::string bytes;
    int32_t status;
    std::vector<std::string> words; // when loaded
    int32_t failed_line;            // when a line is too long
};

void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.name;
}

class LoadCases : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadCases, ReadsTheFileByTheLineRules) {
    const LoadCase& c = GetParam();
    ScratchDirectory scratch;
    const std::string path = scratch.write("dict.txt", c.bytes);
    wordCount = 12345;
    int64_t failed_line = 0;
    EXPECT_EQ(readDictionary(path.c_str(), &defaultTable, &failed_line), c.status);
    if (c.status == DICTIONARY_LOADED) {
        EXPECT_EQ(tableWords(), c.words);
    } else {
        EXPECT_EQ(wordCount, 12345) << "a failed load leaves the count alone";
    }
    if (c.status == DICTIONARY_LINE_TOO_LONG) {
        EXPECT_EQ(failed_line, c.failed_line);
    }
}

const LoadCase LOAD_CASES[] = {
    {"EmptyFile", "", DICTIONARY_LOADED, {}, 0},
    {"OneLine", "cover\n", DICTIONARY_LOADED, {"cover"}, 0},
    {"LastLineWithoutLineFeed", "cover\nzebra", DICTIONARY_LOADED, {"cover", "zebra"}, 0},
    {"BlankLinesAreEmptyWords", "a\n\nb\n\n", DICTIONARY_LOADED, {"a", "", "b", ""}, 0},
    {"OnlyALineFeed", "\n", DICTIONARY_LOADED, {""}, 0},
    {"TwentyNineCharactersAreOneWord",
     LETTERS_29 + "\nzebra\n",
     DICTIONARY_LOADED,
     {LETTERS_29, "zebra"},
     0},
    {"TwentyNineCharactersThenCrLf", LETTERS_29 + "\r\n", DICTIONARY_LOADED, {LETTERS_29}, 0},
    {"TwentyNineCharactersAtTheEnd", LETTERS_29, DICTIONARY_LOADED, {LETTERS_29}, 0},
    {"CrLfLineEnds", "cover\r\nzebra\r\n", DICTIONARY_LOADED, {"cover", "zebra"}, 0},
    {"CrLfBlankLine", "cover\r\n\r\nzebra", DICTIONARY_LOADED, {"cover", "", "zebra"}, 0},
    {"CrInsideALineStays", "co\rver\n", DICTIONARY_LOADED, {"co\rver"}, 0},
    {"CrAtTheEndOfTheFileStays", "cover\r", DICTIONARY_LOADED, {"cover\r"}, 0},
    {"OnlyTheLastCrBelongsToTheLineEnd", "cover\r\r\n", DICTIONARY_LOADED, {"cover\r"}, 0},
    {"ZeroByteEndsTheWord",
     std::string("co\0ver\nzebra\n", 13),
     DICTIONARY_LOADED,
     {"co", "zebra"},
     0},
    {"SpacesAndTabsStay", "cover \n\tzebra\n", DICTIONARY_LOADED, {"cover ", "\tzebra"}, 0},
    {"HighBytesStay", "\xe9t\xe9\n\x80\xff\n", DICTIONARY_LOADED, {"\xe9t\xe9", "\x80\xff"}, 0},
    {"DuplicatesAreAllStored", "cover\ncover\n", DICTIONARY_LOADED, {"cover", "cover"}, 0},
    {"ThirtyCharacters", "cover\n" + LETTERS_30 + "\nzebra\n", DICTIONARY_LINE_TOO_LONG, {}, 2},
    {"ThirtyCharactersAtTheEnd", "cover\n" + LETTERS_30, DICTIONARY_LINE_TOO_LONG, {}, 2},
    {"TwentyNineCharactersAndALoneCr", LETTERS_29 + "\r", DICTIONARY_LINE_TOO_LONG, {}, 1},
    {"TwentyNineCharactersAndTwoCrs", LETTERS_29 + "\r\r\n", DICTIONARY_LINE_TOO_LONG, {}, 1},
    {"LongLineWithAZeroByteIsStillLong",
     std::string("ab\0", 3) + LETTERS_30 + "\n",
     DICTIONARY_LINE_TOO_LONG,
     {},
     1},
    {"VeryLongLine", "a\nb\nc\n" + std::string(5000, 'x') + "\n", DICTIONARY_LINE_TOO_LONG, {}, 4},
};

INSTANTIATE_TEST_SUITE_P(Loader, LoadCases, testing::ValuesIn(LOAD_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

std::string numberedLines(int32_t count) {
    std::string text;
    for (int32_t i = 0; i < count; ++i) {
        text += "w" + std::to_string(i) + "\n";
    }
    return text;
}

TEST(Loader, FillsTheTableToCapacity) {
    ScratchDirectory scratch;
    int64_t line = 0;
    std::string full = numberedLines(MAX_WORDS);
    EXPECT_EQ(readDictionary(scratch.write("a", full).c_str(), &defaultTable, &line),
              DICTIONARY_LOADED);
    EXPECT_EQ(wordCount, MAX_WORDS);
    EXPECT_STREQ(dictionary[MAX_WORDS - 1], "w49999");

    full.pop_back(); // the last line without its line feed is still the 50000th word
    EXPECT_EQ(readDictionary(scratch.write("b", full).c_str(), &defaultTable, &line),
              DICTIONARY_LOADED);
    EXPECT_EQ(wordCount, MAX_WORDS);
}

TEST(Loader, RefusesALineBeyondCapacity) {
    ScratchDirectory scratch;
    int64_t line = 0;
    const std::string full = numberedLines(MAX_WORDS);
    for (const std::string& extra : {std::string("\n"), std::string("x"), std::string("x\n")}) {
        wordCount = 7;
        EXPECT_EQ(readDictionary(scratch.write("c", full + extra).c_str(), &defaultTable, &line),
                  DICTIONARY_TOO_MANY_WORDS);
        EXPECT_EQ(wordCount, 7);
    }
}

TEST(Loader, ReportsFilesItCannotOpenOrRead) {
    ScratchDirectory scratch;
    int64_t line = 0;
    EXPECT_EQ(
        readDictionary((scratch.path() / "missing.txt").string().c_str(), &defaultTable, &line),
        DICTIONARY_CANNOT_OPEN);
    EXPECT_EQ(readDictionary(scratch.path().string().c_str(), &defaultTable, &line),
              DICTIONARY_CANNOT_OPEN)
        << "a directory is not a dictionary file";
    // A stream open for writing only fails at its first read.
    std::FILE* file = std::fopen(scratch.write("w.txt", "cover\n").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    wordCount = 3;
    EXPECT_EQ(readDictionaryStream(file, &defaultTable, &line), DICTIONARY_CANNOT_READ);
    EXPECT_EQ(wordCount, 3);
    std::fclose(file);
}

TEST(Loader, LeavesSlotsBeyondAShorterLoadAsTheyWere) {
    ScratchDirectory scratch;
    loadDictionary(
        scratch.write("long", lines({"abasement", "bibliographic", "cover", "zebra"})).c_str(),
        dictionary);
    loadDictionary(scratch.write("short", lines({"ox", "act"})).c_str(), dictionary);
    EXPECT_EQ(tableWords(), (std::vector<std::string>{"ox", "act"}));
    EXPECT_STREQ(dictionary[2], "cover");
    EXPECT_STREQ(dictionary[3], "zebra");
    // Within a rewritten slot the bytes after the new terminator are the old word's.
    EXPECT_STREQ(dictionary[0] + 3, "sement");
}

// A load over a table that held a longer list gives exactly the words that a load into an
// empty table gives: a slot's old bytes never show through a stored word. Every line length
// from 0 to 29 and the first over (left out by readWordList), with a zero byte inside or not,
// as a middle line and as the last line with and without its line end, each placed at the
// start of the file (the loader's fast path with SSE2) and across the loader's 64 KiB blocks
// (its line-by-line path).
TEST(Loader, OverALongerListGivesTheTableOfAnEmptyOne) {
    constexpr size_t BLOCK_BYTES = size_t{1} << 16; // the loader's read
    ScratchDirectory scratch;
    const auto fill = [](char byte) {
        for (Word& slot : dictionary) {
            std::memset(slot, byte, WORD_SIZE - 1);
            slot[WORD_SIZE - 1] = '\0';
        }
    };
    const auto load = [&](const std::string& path, bool word_list) {
        if (word_list) {
            LeftOutLines left_out = {0, 0};
            EXPECT_EQ(readWordList(path.c_str(), &defaultTable, &left_out), DICTIONARY_LOADED);
        } else {
            int64_t failed_line = 0;
            EXPECT_EQ(readDictionary(path.c_str(), &defaultTable, &failed_line), DICTIONARY_LOADED);
        }
        return tableWords();
    };
    int32_t files = 0;
    for (int32_t length = 0; length <= MAX_WORD_LENGTH + 3; ++length) {
        for (const bool zero_inside : {false, true}) {
            if (zero_inside && length < 2) {
                continue;
            }
            std::string line = LETTERS_30.substr(0, static_cast<size_t>(std::min(length, 30)));
            line.resize(static_cast<size_t>(length), 'q');
            if (zero_inside) {
                line[static_cast<size_t>(length / 2)] = '\0';
            }
            const bool fits = length <= MAX_WORD_LENGTH;
            const std::string word = line.substr(0, line.find('\0'));
            for (const bool across_blocks : {false, true}) {
                for (const bool last_line_ended : {true, false}) {
                    // Short lines before, so that the line's middle falls on the block's end.
                    std::string text;
                    std::vector<std::string> expected;
                    const size_t start = across_blocks ? BLOCK_BYTES - 1 - line.size() / 2 : 0;
                    while (text.size() < start) {
                        const std::string pad = start - text.size() == 3 ? "pp" : "p";
                        text += pad + "\n";
                        expected.push_back(pad);
                    }
                    text += line;
                    text += '\n';
                    text += line;
                    text += last_line_ended ? "\n" : "";
                    // An empty last line without its end is no line at all.
                    const int copies = length == 0 && !last_line_ended ? 1 : 2;
                    for (int copy = 0; copy < copies && fits; ++copy) {
                        expected.push_back(word);
                    }
                    const std::string path = scratch.write("f" + std::to_string(files++), text);
                    for (const bool word_list : {true, false}) {
                        if (!word_list && !fits) {
                            continue; // the dictionary format refuses the line
                        }
                        SCOPED_TRACE("length " + std::to_string(length) +
                                     (zero_inside ? ", a zero byte inside" : "") +
                                     (across_blocks ? ", across blocks" : ", at the start") +
                                     (last_line_ended ? "" : ", no line end at the end") +
                                     (word_list ? ", word list" : ", dictionary file"));
                        fill('\0');
                        const std::vector<std::string> into_empty = load(path, word_list);
                        fill('x');
                        EXPECT_EQ(load(path, word_list), into_empty);
                        EXPECT_EQ(into_empty, expected);
                    }
                }
            }
        }
    }
}

// A full table and then a last line without a line end: the file is as overfull as with one,
// nothing is stored past the table, and the count is left alone. Tables of the default size and
// of sizes that are not a multiple of sixteen, the lookups' block.
TEST(Loader, StoresNothingPastAFullTable) {
    ScratchDirectory scratch;
    for (const int32_t capacity : {MAX_WORDS, 50003, 17, 1}) {
        std::vector<Word> slots(static_cast<size_t>(capacity) + 1); // one more, to see a store
        const std::string full = numberedLines(capacity);
        for (const std::string& last :
             {std::string("x"), std::string("abcdefghijklmnopqrstuvwxyzabc"), std::string("\n"),
              std::string("x\n")}) {
            SCOPED_TRACE("capacity " + std::to_string(capacity) + ", last line \"" + last + "\"");
            const std::string path = scratch.write("over", full + last);
            std::memcpy(slots[static_cast<size_t>(capacity)], "guard", 6);
            Table table = {slots.data(), capacity, 7 < capacity ? 7 : 0};
            const int32_t count_before = table.count;
            int64_t line = 0;
            EXPECT_EQ(readDictionary(path.c_str(), &table, &line), DICTIONARY_TOO_MANY_WORDS);
            EXPECT_STREQ(slots[static_cast<size_t>(capacity)], "guard");
            EXPECT_EQ(table.count, count_before);
            LeftOutLines left_out = {0, 0};
            EXPECT_EQ(readWordList(path.c_str(), &table, &left_out), DICTIONARY_TOO_MANY_WORDS);
            EXPECT_STREQ(slots[static_cast<size_t>(capacity)], "guard");
            EXPECT_EQ(table.count, count_before);
        }
        const std::string path = scratch.write("full", full);
        Table table = {slots.data(), capacity, 0};
        ASSERT_EQ(readWordList(path.c_str(), &table, nullptr), DICTIONARY_LOADED);
        EXPECT_EQ(table.count, capacity);
        EXPECT_EQ(slots[static_cast<size_t>(capacity) - 1], "w" + std::to_string(capacity - 1));
    }
}

// What the caller passes is checked before anything is read or written: a table without slots,
// a capacity out of range, a count beyond the capacity, scratch too small or misaligned.
TEST(Loader, RefusesACallItCannotServe) {
    ScratchDirectory scratch;
    const std::string path = scratch.write("list", lines({"b", "a", "b"}));
    Word slots[4] = {};
    alignas(16) static unsigned char memory[scratchSize(4) + 1];
    const Scratch enough = {memory, scratchSize(4)};
    struct Case {
        const char* name;
        Table table;
        Scratch scratch;
    };
    const Case cases[] = {
        {"no slots", {nullptr, 4, 0}, enough},
        {"capacity 0", {slots, 0, 0}, enough},
        {"negative capacity", {slots, -1, 0}, enough},
        {"capacity past the most allowed", {slots, MOST_WORDS_ALLOWED + 1, 0}, enough},
        {"count beyond the capacity", {slots, 4, 5}, enough},
        {"scratch too small", {slots, 4, 0}, {memory, scratchSize(4) - 1}},
        {"scratch misaligned", {slots, 4, 0}, {memory + 1, scratchSize(4)}},
        {"no scratch", {slots, 4, 0}, {nullptr, scratchSize(4)}},
    };
    for (const Case& c : cases) {
        Table table = c.table;
        EXPECT_EQ(readWordSet(path.c_str(), &table, c.scratch, nullptr), DICTIONARY_BAD_CALL)
            << c.name;
        EXPECT_STREQ(slots[0], "") << c.name << ": nothing written";
        EXPECT_EQ(table.count, c.table.count) << c.name;
    }
    EXPECT_EQ(readDictionary(path.c_str(), nullptr, nullptr), DICTIONARY_BAD_CALL);
    EXPECT_EQ(readDictionary(nullptr, &defaultTable, nullptr), DICTIONARY_BAD_CALL);
    EXPECT_EQ(readWordListStream(nullptr, &defaultTable, nullptr), DICTIONARY_BAD_CALL);
    Table table = {slots, 4, 0};
    setTable({"the", "default", "table"});
    ASSERT_EQ(readWordSet(path.c_str(), &table, enough, nullptr), DICTIONARY_LOADED);
    EXPECT_EQ(wordCount, 3) << "a table of the caller's own has a count of its own";
    EXPECT_EQ(std::vector<std::string>(slots, slots + table.count),
              (std::vector<std::string>{"a", "b"}));
    table.count = 2;
    EXPECT_EQ(sortWordTable(&table, {memory, scratchSize(2) - 1}, nullptr), 0);
    EXPECT_EQ(checkTableIsSorted(nullptr), 0);
}

// A word set: each distinct word once, in table order, with what was left out counted; a file
// that is not text refused with the line of its first zero byte.
TEST(Loader, ReadsAWordSetAsTheDistinctWordsOfTextOnly) {
    using namespace std::string_literals;
    constexpr size_t MEGABYTE = size_t{1} << 20;
    const std::string long_line(100000, 'x'); // across the loader's 64 KiB blocks
    struct Case {
        const char* what;
        std::string text;
        int32_t status;
        std::vector<std::string> words;
        int32_t duplicates;
        int32_t empty_lines;
        int32_t long_lines;
        int32_t zero_byte_line;
    };
    const Case cases[] = {
        {"duplicates and empty lines",
         "b\na\n\nb\r\nc\n\n\nb",
         DICTIONARY_LOADED,
         {"a", "b", "c"},
         2,
         3,
         0,
         0},
        {"only empty lines", "\n\r\n\n", DICTIONARY_LOADED, {}, 0, 3, 0, 0},
        {"a long line between", "b\n" + long_line + "\nb\n", DICTIONARY_LOADED, {"b"}, 1, 0, 1, 0},
        {"a zero byte on line 3", "a\nb\nc\0d\ne\n"s, DICTIONARY_NOT_TEXT, {}, 0, 0, 0, 3},
        {"a zero byte after a line across blocks",
         long_line + "\nab\n\0"s,
         DICTIONARY_NOT_TEXT,
         {},
         0,
         0,
         0,
         3},
        {"a zero byte inside a line across blocks",
         long_line + "\0\n"s,
         DICTIONARY_NOT_TEXT,
         {},
         0,
         0,
         0,
         1},
        {"no line end in the first megabyte",
         std::string(MEGABYTE, 'x') + "\nword\n",
         DICTIONARY_NOT_TEXT,
         {},
         0,
         0,
         0,
         0},
        {"a line end just inside the first megabyte",
         std::string(MEGABYTE - 1, 'x') + "\nword",
         DICTIONARY_LOADED,
         {"word"},
         0,
         0,
         1,
         0},
        {"a zero byte past the first megabyte",
         std::string(MEGABYTE, '\n') + "ab\0c\n"s,
         DICTIONARY_LOADED,
         {"ab"},
         0,
         static_cast<int32_t>(MEGABYTE),
         0,
         0},
    };
    ScratchDirectory scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = scratch.write("set", c.text);
        WordSetReport report = {};
        wordCount = 7;
        ASSERT_EQ(readWordSet(path.c_str(), &defaultTable, defaultScratch(), &report), c.status);
        EXPECT_EQ(report.zero_byte_line, c.zero_byte_line);
        if (c.status == DICTIONARY_LOADED) {
            EXPECT_EQ(tableWords(), c.words);
            EXPECT_EQ(report.duplicates, c.duplicates);
            EXPECT_EQ(report.empty_lines, c.empty_lines);
            EXPECT_EQ(report.long_lines.count, c.long_lines);
        } else {
            EXPECT_EQ(wordCount, 7) << "a refused file leaves the count alone";
        }
    }
}

// The table limit counts distinct words: a set of more lines than slots loads when its distinct
// words fit, and is refused when one more distinct word comes.
TEST(Loader, CountsOnlyDistinctWordsOfAWordSetAgainstTheTable) {
    ScratchDirectory scratch;
    const std::string distinct = numberedLines(MAX_WORDS);
    const std::string path = scratch.write("thrice", distinct + "\n\n" + distinct + distinct);
    WordSetReport report = {};
    ASSERT_EQ(readWordSet(path.c_str(), &defaultTable, defaultScratch(), &report),
              DICTIONARY_LOADED);
    EXPECT_EQ(wordCount, MAX_WORDS);
    EXPECT_EQ(report.duplicates, 2 * MAX_WORDS);
    EXPECT_EQ(report.empty_lines, 2);
    EXPECT_EQ(checkDictionaryIsSorted(dictionary), 1);
    const std::string over = scratch.write("over", distinct + distinct + "one more\n");
    EXPECT_EQ(readWordSet(over.c_str(), &defaultTable, defaultScratch(), &report),
              DICTIONARY_TOO_MANY_WORDS);
}

// A set read from bytes in memory, as the speller reads its lists: a table of 16 slots takes 16
// distinct words among any number of duplicates, and refuses a 17th (its hash has room to spare,
// so that a full table still answers).
TEST(Loader, ReadsASetFromBytesUpToAFullTable) {
    std::vector<Word> slots(16);
    Table table = tableOver(slots.data(), 16);
    std::vector<unsigned char> memory(scratchSize(16) + 16);
    const Scratch scratch = {aligned16(memory), scratchSize(16)};
    const std::string sixteen = numberedLines(16);
    WordSetReport report = {};
    const std::string doubled = sixteen + sixteen;
    EXPECT_EQ(readWordSetBytes(doubled.data(), doubled.size(), &table, scratch, &report),
              DICTIONARY_LOADED);
    EXPECT_EQ(table.count, 16);
    EXPECT_EQ(report.duplicates, 16);
    const std::string seventeen = numberedLines(17);
    EXPECT_EQ(readWordSetBytes(seventeen.data(), seventeen.size(), &table, scratch, &report),
              DICTIONARY_TOO_MANY_WORDS);
    EXPECT_EQ(readWordSetBytes(nullptr, 0, &table, scratch, &report), DICTIONARY_LOADED);
    EXPECT_EQ(table.count, 0);
    EXPECT_EQ(readWordSetBytes(nullptr, 5, &table, scratch, &report), DICTIONARY_BAD_CALL);
}

// A set read as its words came, then sorted in the same scratch, as the speller reads its lists
// to free their bytes before the sort: the distinct words stay in the order of their first
// lines, and the sort then leaves the table that readWordSetBytes makes. Enough words that the
// sort goes through copies, over where the hash lay.
TEST(Loader, ReadsASetAsItsWordsCameForASortLater) {
    constexpr int32_t DISTINCT = 70001;
    static_assert(DISTINCT > CYCLE_SORT_MOST, "the table must be sorted through copies");
    std::string text;
    std::vector<std::string> first_seen;
    for (int32_t i = 0; i < DISTINCT; ++i) {
        // Out of table order, each word twice, the second time much later.
        first_seen.push_back("w" + std::to_string((i * 7919) % DISTINCT));
        text += first_seen.back() + "\n";
        if (i % 3 == 0) {
            text += first_seen[static_cast<size_t>(i / 2)] + "\n\n";
        }
    }
    const int32_t capacity = DISTINCT + 100;
    std::vector<Word> as_read(static_cast<size_t>(capacity));
    std::vector<Word> at_once(static_cast<size_t>(capacity));
    Table read_table = tableOver(as_read.data(), capacity);
    Table once_table = tableOver(at_once.data(), capacity);
    std::vector<unsigned char> memory(scratchSize(capacity) + 16);
    const Scratch scratch = {aligned16(memory), scratchSize(capacity)};
    WordSetReport read_report = {};
    WordSetReport once_report = {};
    ASSERT_EQ(readWordSetBytesAsRead(text.data(), text.size(), &read_table, scratch, &read_report),
              DICTIONARY_LOADED);
    ASSERT_EQ(read_table.count, DISTINCT);
    for (int32_t i = 0; i < DISTINCT; ++i) {
        ASSERT_EQ(as_read[static_cast<size_t>(i)], first_seen[static_cast<size_t>(i)]) << i;
    }
    ASSERT_EQ(sortWordTable(&read_table, scratch, nullptr), 1);
    ASSERT_EQ(readWordSetBytes(text.data(), text.size(), &once_table, scratch, &once_report),
              DICTIONARY_LOADED);
    ASSERT_EQ(once_table.count, DISTINCT);
    EXPECT_EQ(std::memcmp(as_read.data(), at_once.data(), sizeof(Word) * DISTINCT), 0);
    EXPECT_EQ(checkTableIsSorted(&read_table), 1);
    EXPECT_EQ(read_report.duplicates, once_report.duplicates);
    EXPECT_EQ(read_report.duplicates, (DISTINCT + 2) / 3);
    EXPECT_EQ(read_report.empty_lines, once_report.empty_lines);
}

// ---- Sorting and the order check -------------------------------------------------------------

std::vector<std::string> byteOrder(std::vector<std::string> words) {
    std::sort(words.begin(), words.end()); // std::string compares as unsigned char
    return words;
}

TEST(Sort, PutsWordsInTableOrder) {
    const std::vector<std::vector<std::string>> tables = {
        {},
        {"only"},
        {"zebra", "cover", "abasement", "cover"},
        {"abdomens", "abdomen", "", "Zebra", "apple", "\x80x", "\xffz", "Apple", "~"},
        {"abcdefghij", "abcdefgh", "abcdefghi", "abcdefg", "abcdefgha", "abcdefgh"},
        {"same", "same", "same"},
    };
    for (const auto& table : tables) {
        setTable(table);
        sortDictionary();
        EXPECT_EQ(tableWords(), byteOrder(table));
        EXPECT_EQ(checkDictionaryIsSorted(dictionary), 1);
    }
}

TEST(Sort, MatchesByteOrderOnRandomTables) {
    std::mt19937 random(7);
    const std::string alphabet = std::string("aabz\x01\x7f\x80\xff", 8);
    for (int round = 0; round < 50; ++round) {
        std::vector<std::string> table(random() % 3000);
        for (std::string& word : table) {
            word.resize(random() % 14);
            for (char& c : word) {
                c = alphabet[random() % alphabet.size()];
            }
        }
        setTable(table);
        sortDictionary();
        ASSERT_EQ(tableWords(), byteOrder(table)) << "round " << round;
    }
}

// Another table sorts as the dictionary does, and says where each word came from; the dictionary
// is left as it was.
TEST(Sort, SortsAnotherTableAndTellsWhereEachWordCameFrom) {
    std::mt19937 random(9);
    static Word other[3000];
    static int32_t came_from[3000];
    for (int round = 0; round < 30; ++round) {
        std::vector<std::string> table(random() % 3000);
        for (std::string& word : table) {
            word.resize(random() % 20);
            for (char& c : word) {
                c = "abzAZ\x80"[random() % 6];
            }
        }
        for (size_t i = 0; i < table.size(); ++i) {
            std::strcpy(other[i], table[i].c_str());
        }
        setTable({"dictionary", "words", "stay"});
        Table other_table = {other, 3000, static_cast<int32_t>(table.size())};
        ASSERT_EQ(sortWordTable(&other_table, defaultScratch(), came_from), 1);
        const std::vector<std::string> sorted(other, other + table.size());
        ASSERT_EQ(sorted, byteOrder(table)) << "round " << round;
        std::vector<int32_t> positions(came_from, came_from + table.size());
        for (size_t i = 0; i < table.size(); ++i) {
            ASSERT_EQ(table[static_cast<size_t>(came_from[i])], sorted[i]) << "round " << round;
        }
        std::sort(positions.begin(), positions.end());
        for (size_t i = 0; i < positions.size(); ++i) {
            ASSERT_EQ(positions[i], static_cast<int32_t>(i)) << "each position once";
        }
        EXPECT_EQ(tableWords(), (std::vector<std::string>{"dictionary", "words", "stay"}));
    }
}

// Tables of more than 65,536 words move their slots through copies, not along cycles: every
// word must land where the order puts it, from the slot it came from. Reversed, distinct words
// move almost every slot.
TEST(Sort, SortsALargeTableThroughCopies) {
    constexpr int32_t COUNT = 70001; // nor a multiple of sixteen
    static_assert(COUNT > CYCLE_SORT_MOST, "the table must be sorted through copies");
    std::vector<Word> slots(COUNT);
    std::vector<std::string> words(COUNT);
    for (int32_t i = 0; i < COUNT; ++i) {
        words[static_cast<size_t>(i)] = "w" + std::to_string(1000000 + i);
        std::strcpy(slots[static_cast<size_t>(COUNT - 1 - i)],
                    words[static_cast<size_t>(i)].c_str());
    }
    const size_t size = scratchSize(COUNT);
    std::unique_ptr<unsigned char[]> memory(new unsigned char[size + 16]);
    auto* aligned = memory.get() + (16 - reinterpret_cast<uintptr_t>(memory.get()) % 16) % 16;
    Table table = {slots.data(), COUNT, COUNT};
    std::vector<int32_t> came_from(COUNT);
    ASSERT_EQ(sortWordTable(&table, {aligned, size}, came_from.data()), 1);
    for (int32_t i = 0; i < COUNT; ++i) {
        ASSERT_EQ(slots[static_cast<size_t>(i)], words[static_cast<size_t>(i)]) << "position " << i;
        ASSERT_EQ(came_from[static_cast<size_t>(i)], COUNT - 1 - i) << "position " << i;
    }
    EXPECT_EQ(checkTableIsSorted(&table), 1);
}

TEST(Sort, TouchesNoSlotBeyondTheCountAndMovesWholeSlots) {
    setTable({"zebra", "ant", "cow", "bee"});
    std::memcpy(dictionary[1], "ant\0xyz", 8);
    wordCount = 3;
    sortDictionary();
    EXPECT_EQ(tableWords(), (std::vector<std::string>{"ant", "cow", "zebra"}));
    EXPECT_STREQ(dictionary[0] + 4, "xyz") << "a slot moves as one unit";
    EXPECT_STREQ(dictionary[3], "bee");
}

TEST(Sort, SortingTwiceGivesTheOrderOfSortingOnce) {
    setTable({"b", "a", "c", "a"});
    sortDictionary();
    const auto once = tableWords();
    sortDictionary();
    EXPECT_EQ(tableWords(), once);
}

TEST(OrderCheck, NamesOnlyTheFirstPairOutOfOrder) {
    struct Case {
        std::vector<std::string> table;
        int32_t result;
        std::string message;
    };
    const Case cases[] = {
        {{}, 1, ""},
        {{"zebra"}, 1, ""},
        {{"cover", "cover", "zebra"}, 1, ""},
        {{"Zebra", "cover", "\x80"}, 1, ""},
        {{"ant", "bee", "cow", "bat"},
         0,
         "Message from checkDictionaryIsSorted function: Dictionary not sorted. cow comes before "
         "bat.\n"},
        {{"cow", "bee", "ant"},
         0,
         "Message from checkDictionaryIsSorted function: Dictionary not sorted. cow comes before "
         "bee.\n"},
        {{"abdomens", "abdomen"},
         0,
         "Message from checkDictionaryIsSorted function: Dictionary not sorted. abdomens comes "
         "before abdomen.\n"},
        {{"\x80", "a"},
         0,
         "Message from checkDictionaryIsSorted function: Dictionary not sorted. \x80 comes before "
         "a.\n"},
    };
    for (const Case& c : cases) {
        setTable(c.table);
        int32_t result = -1;
        EXPECT_EQ(captureStdout([&] { result = checkDictionaryIsSorted(dictionary); }), c.message);
        EXPECT_EQ(result, c.result);
    }
}

TEST(OrderCheck, ReadsNoSlotBeyondTheCount) {
    setTable({"ant", "cow", "bee"});
    wordCount = 2;
    EXPECT_EQ(checkDictionaryIsSorted(dictionary), 1);
}

// ---- Listing ---------------------------------------------------------------------------------

TEST(Listing, PrintsOneWordPerLineAndNothingElse) {
    setTable({"cover", "", "zebra", "left over"});
    wordCount = 3;
    EXPECT_EQ(captureStdout([] { printDictionary(dictionary); }), "cover\n\nzebra\n");
    wordCount = 0;
    EXPECT_EQ(captureStdout([] { printDictionary(dictionary); }), "");
}

} // namespace

namespace {

// ---- Faults that only show over an earlier load, or with many equal words ---------------------

TEST(Loader, AZeroByteWordOverALongerOneKeepsNothingOfIt) {
    ScratchDirectory scratch;
    loadDictionary(scratch.write("long", lines({"abasement", "bibliographic"})).c_str(),
                   dictionary);
    loadDictionary(scratch.write("zero", std::string("co\0ver\n\0\nab\0\0cd\n", 16)).c_str(),
                   dictionary);
    EXPECT_EQ(tableWords(), (std::vector<std::string>{"co", "", "ab"}));
    // The terminator stands right after the bytes before the zero byte; the old word's bytes
    // after it are left alone and never read.
    EXPECT_EQ(std::memcmp(dictionary[0], "co\0sement", 10), 0);
    EXPECT_EQ(std::memcmp(dictionary[1], "\0ibliographic", 14), 0);
}

TEST(Sort, OrdersManyEqualLongWordsAmongNeighboursSharingTheirFirstEightBytes) {
    const std::string word = "abcdefghij"; // longer than the eight bytes of a sort key
    std::vector<std::vector<std::string>> tables;
    tables.emplace_back(40, word);
    std::vector<std::string> mixed(25, word);
    for (const char* neighbour : {"abcdefgh", "abcdefghi", "abcdefghiz", "abcdefghj", "abcdefgha",
                                  "abcdefgh", "abcdefghij", "abcdefghijk", "abcdefg"}) {
        mixed.insert(mixed.begin() + static_cast<long>(mixed.size() / 2), neighbour);
        mixed.emplace_back(neighbour);
    }
    tables.push_back(mixed);
    std::reverse(mixed.begin(), mixed.end());
    tables.push_back(mixed);
    for (const auto& table : tables) {
        // A slot past the words guards against a sort that runs off their end.
        setTable(table);
        std::memcpy(dictionary[table.size()], "guard", 6);
        sortDictionary();
        EXPECT_EQ(tableWords(), byteOrder(table));
        EXPECT_STREQ(dictionary[table.size()], "guard");
    }
}

} // namespace
