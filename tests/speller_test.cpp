// The speller as a unit: folding a word to its key, UTF-8 and UTF-16 and letter case, the
// filters, the lists and their keys, the rules of checking, the suggestions, the personal list
// and the commonness file, each with the input that shows the fault it guards against; and the
// query tool's output over a speller.
#include "query/answers.h"
#include "query/output.h"
#include "speller/dictionary_speller.h"
#include "speller/filters.h"
#include "speller/folding.h"
#include "speller/speller.h"
#include "speller/utf.h"
#include "test_support.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Turns a refusal into the text "(none)", so that one table can hold both keys and words that have
// none. A return of 0 from foldWord is the refusal; what the slot holds is then not looked at.
std::string keyOf(const std::string& text, bool latin1) {
    Word key = {};
    return foldWord(text.c_str(), latin1, key) != 0 ? std::string(key) : std::string("(none)");
}

// Each row gives a text, whether its bytes are Latin-1, and the key expected. The apostrophes and
// the hyphen vanish, an accented letter loses its accent, and one character may give two letters,
// as "\xc6" gives "ae". The sharp s row is split into two literals because a hex escape takes
// every hex digit after it: "\x9fe" would be read as one escape.
TEST(Folding, FoldsEachCharacterToItsLetters) {
    const struct {
        const char* text;
        bool latin1;
        const char* key;
    } cases[] = {
        {"don\xe2\x80\x99t", false, "dont"}, // U+2019, the typographer's apostrophe
        {"don't", false, "dont"},
        {"well-known", false, "wellknown"},
        {"\xc3\x80nd", false, "and"}, // capital A grave
        {"\xc5\xbe", false, "z"},     // z caron, not s
        {"\xc5\xa1", false, "s"},     // s caron
        {"stra\xc3\x9f"
         "e",
         false, "strasse"},
        {"caf\xe9", true, "cafe"}, // Latin-1
        {"\xc6", true, "ae"},
        {"x1", false, "(none)"},       // a digit
        {"\xce\xb1", false, "(none)"}, // Greek alpha
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyOf(c.text, c.latin1), c.key) << c.text;
    }
}

// A key fits a slot as a word does: 29 letters. A letter that folds to two must not take the
// slot's last byte.
TEST(Folding, KeepsAKeyOfTwoLetterFoldsWithinASlot) {
    // The byte 0xdf is a sharp s in Latin-1 and folds to "ss": 27 letters and two make 29, the
    // longest key that fits.
    EXPECT_EQ(keyOf(std::string(27, 'a') + "\xdf", true), std::string(27, 'a') + "ss");
    // One letter more leaves room for only the first s. The word must be refused whole, not cut to
    // a key of 29 letters that would stand for another word.
    EXPECT_EQ(keyOf(std::string(28, 'a') + "\xdf", true), "(none)"); // 30 letters
    // The same limit reached by plain letters alone, so that a bound tightened for the two-letter
    // folds is noticed when it also costs an ordinary word its last letter.
    EXPECT_EQ(keyOf(std::string(29, 'a'), true), std::string(29, 'a'));
}

// ---- UTF-8, UTF-16, positions and letter case --------------------------------------------------

// Each position conversion with an ASCII row, BMP rows and an astral row, in both encodings.
TEST(Utf, ConvertsPositionsInUtf16UnitsAndInBytes) {
    // In each row, byte and utf16 name the same place in the line. The astral character takes four
    // bytes in UTF-8 and two units in UTF-16, so byte 4 is position 2; the euro sign takes three
    // bytes and one unit, so byte 3 is position 1.
    const struct {
        const char* name;
        std::string line;
        size_t byte;
        int64_t utf16;
    } cases[] = {
        {"ascii", "abc", 2, 2},
        {"yen, two bytes", "\xc2\xa5x", 2, 1},
        {"euro, three bytes",
         "\xe2\x82\xac"
         "x",
         3, 1},
        {"astral, two units", "\xf0\x9f\x98\x82x", 4, 2},
        {"past the end", "ab", 2, 2},
    };
    for (const auto& c : cases) {
        // Both directions are checked on each row, so a place must survive being converted and
        // converted back.
        EXPECT_EQ(positionOfByte(c.line, c.byte, UTF16), c.utf16) << c.name;
        EXPECT_EQ(byteOfPosition(c.line, c.utf16, UTF16), c.byte) << c.name;
        // With UTF8 a position is the byte offset itself, so both conversions must leave the
        // number as it is, also after a character of several bytes.
        EXPECT_EQ(positionOfByte(c.line, c.byte, UTF8), static_cast<int64_t>(c.byte)) << c.name;
        EXPECT_EQ(byteOfPosition(c.line, static_cast<int64_t>(c.byte), UTF8), c.byte) << c.name;
    }
    // A position outside the line is brought to its nearest end: 99 in a line of two bytes gives
    // 2, and -1 gives 0. The result can therefore be used as an offset into the line.
    EXPECT_EQ(byteOfPosition("ab", 99, UTF16), 2U);
    EXPECT_EQ(byteOfPosition("ab", -1, UTF8), 0U);
}

TEST(Utf, ReadsUtf16AndLatin1AsUtf8) {
    // The length is given because the bytes hold zeros: built from the literal alone, the string
    // would end after the T. The last four bytes are the units D83D and DE02, a surrogate pair:
    // 0x3D times 0x400, plus 0x202, plus 0x10000 is 0x1F602.
    const std::string le("T\0h\0\xe9\0\x3d\xd8\x02\xde", 10); // T h é U+1F602
    EXPECT_EQ(utf8OfUtf16(le.data(), le.size(), LITTLE_ENDIAN_UNITS), "Th\xc3\xa9\xf0\x9f\x98\x82");
    const std::string be("\0T\0h", 4);
    EXPECT_EQ(utf8OfUtf16(be.data(), be.size(), BIG_ENDIAN_UNITS), "Th");
    // The unit D800 begins a pair that never comes, and the x is half a unit. Together they give a
    // single U+FFFD, the bytes ef bf bd, and the x does not come through as a letter.
    const std::string lone("\x00\xd8x", 3); // a lone surrogate, an odd last byte
    EXPECT_EQ(utf8OfUtf16(lone.data(), lone.size(), LITTLE_ENDIAN_UNITS), "\xef\xbf\xbd");
    EXPECT_EQ(utf8OfLatin1("caf\xe9", 4), "caf\xc3\xa9");
    // Without a mark the zero bytes decide: plain letters in UTF-16 have them at odd offsets in
    // little-endian text and at even ones in big-endian text. The last row has one zero at offset
    // 7, an odd one, and must still count as 8-bit text, so a lone zero is not enough.
    const struct {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
    } guesses[] = {
        {"mark, little-endian", std::string("\xff\xfeT\0", 4), UTF16_LITTLE_ENDIAN},
        {"mark, big-endian", std::string("\xfe\xff\0T", 4), UTF16_BIG_ENDIAN},
        {"no mark, little-endian", std::string("T\0h\0e\0 \0", 8), UTF16_LITTLE_ENDIAN},
        {"no mark, big-endian", std::string("\0T\0h\0e", 6), UTF16_BIG_ENDIAN},
        {"UTF-8", "caf\xc3\xa9", EIGHT_BIT_TEXT},
        {"a zero byte in 8-bit text", std::string("the cat\0", 8), EIGHT_BIT_TEXT},
    };
    for (const auto& g : guesses) {
        EXPECT_EQ(guessTextEncoding(g.bytes.data(), g.bytes.size()), g.encoding) << g.name;
    }
}

// One classifier of case for every rule: ASCII, Latin-1 and Latin Extended-A alike.
TEST(Utf, ClassifiesLetterCaseAcrossLatinScripts) {
    // A literal is split wherever a letter that is also a hex digit follows an escape: joined,
    // "\xb3" and "dz" would read as the escape \xb3d. When adding a row, split it in the same way
    // before any of a to f, A to F or a digit.
    const struct {
        const char* word;
        LetterCase letter_case;
    } cases[] = {
        {"cat", SMALL},
        {"Cat", CAPITALISED},
        {"CAT", CAPITALS},
        {"X", CAPITALISED}, // one capital alone is no word in capitals
        {"iPhone", MIXED},
        {"\xc3\x89lann", CAPITALISED}, // Élann
        {"\xc3\xa9lan", SMALL},        // élan
        {"\xc5\x81\xc3\xb3"
         "dz",
         CAPITALISED}, // Łódz
        {"\xc3\x89"
         "COLE",
         CAPITALS}, // ÉCOLE
        {"stra\xc3\x9f"
         "e",
         SMALL}, // ß has no capital here
    };
    for (const auto& c : cases) {
        EXPECT_EQ(letterCaseOf(c.word, false), c.letter_case) << c.word;
    }
    // The same word as the UTF-8 row above, with its capital as the single byte c9. Only the flag
    // tells the classifier to read that byte as a letter of its own.
    EXPECT_EQ(letterCaseOf("\xc9lann", true), CAPITALISED); // Latin-1
    // Only the first letter changes, and it is a whole character: the bytes c3 a9 become c3 89
    // while "cole" stays small.
    EXPECT_EQ(withFirstCapital("\xc3\xa9"
                               "cole",
                               false),
              "\xc3\x89"
              "cole");
    // Two kinds of case pair in one word. The capital of U+0142 is the code just below it, U+0141,
    // while that of U+00F3 lies 32 below, at U+00D3, so one fixed step for all letters would fail
    // here.
    EXPECT_EQ(inCapitals("\xc5\x82\xc3\xb3"
                         "dz",
                         false),
              "\xc5\x81\xc3\x93"
              "DZ");
    EXPECT_EQ(inSmallLetters("\xc5\x81\xc3\x93"
                             "DZ",
                             false),
              "\xc5\x82\xc3\xb3"
              "dz");
    // In Latin-1 the answer stays in Latin-1: one byte c9 becomes one byte e9, not the two bytes
    // of UTF-8.
    EXPECT_EQ(inSmallLetters("\xc9"
                             "COLE",
                             true),
              "\xe9"
              "cole");
}

// ---- The filters -----------------------------------------------------------------------------

std::string blanked(const std::string& text) {
    // One flag for each byte of the text, all zero to begin with. blankFiltered gets a bare
    // pointer, so the vector must be as long as the text before the call.
    std::vector<uint8_t> blank(text.size());
    blankFiltered(text.data(), text.size(), false, blank.data());
    std::string shown = text;
    for (size_t k = 0; k < text.size(); ++k) {
        shown[k] = blank[k] != 0 ? '_' : text[k];
    }
    return shown;
}

// The misspellings "teh" and "wrod" show what is still left to be checked: a link loses its
// bracketed target but keeps its text. A point counts against a piece only when something follows
// it, so "e.g" is blanked and "teh." is not. In the last row the no-break space, two bytes, stays
// as it is and only "/x" after it is blanked.
TEST(Filters, BlankWholePiecesThatAreNoProseAndKeepPositions) {
    const struct {
        const char* name;
        const char* text;
        const char* shown;
    } cases[] = {
        {"url", "see https://gnu.org now", "see _______________ now"},
        {"www", "at www.teh.org", "at ___________"},
        {"a link's text apart from its target", "[teh wrod](https://x.org)",
         "[teh wrod]_______________"},
        {"e-mail", "mail a@b.c now", "mail _____ now"},
        {"handle", "ask @teh", "ask ____"},
        {"absolute path", "in /usr/bin", "in ________"},
        {"home path", "in ~/teh", "in _____"},
        {"relative paths", "./teh ../teh", "_____ ______"},
        {"backslash", "C:\\teh", "______"},
        {"dotted name", "read README.md", "read _________"},
        {"abbreviation", "e.g teh", "___ teh"},
        {"a full stop is prose", "teh. teh", "teh. teh"},
        {"no-break space cuts pieces", "teh\xc2\xa0/x", "teh\xc2\xa0__"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(blanked(c.text), c.shown) << c.name;
    }
    // A filter added or taken away fails here even if every row above still passes, which points
    // to the rows that need to change with it.
    EXPECT_EQ(textFilterCount, 4);
}

// ---- The speller -------------------------------------------------------------------------------

using SpellerHandle = std::unique_ptr<Speller, void (*)(Speller*)>;

// Loads the words as one list, each ended by LF, and hands over a speller that the handle frees
// through freeSpeller. Because the words travel as the lines of one list, a single word that is
// not UTF-8 decides how the whole list is read.
SpellerHandle spellerOf(const std::vector<std::string>& words) {
    SpellerHandle speller(createSpeller(), freeSpeller);
    std::string bytes;
    for (const std::string& word : words) {
        bytes += word + "\n";
    }
    // EXPECT and not ASSERT, since a fatal assertion of GoogleTest can stand only in a function
    // that returns void. After a failure here the test goes on, and the speller's own message says
    // why the list was refused.
    EXPECT_EQ(addListBytes(speller.get(), bytes.data(), bytes.size(), "test", nullptr),
              SPELLER_DONE)
        << spellerMessage(speller.get());
    return speller;
}

// Shared by the tests of single words, of whole texts and of threads. What is missing matters as
// much as what is there: "dont", "paris", "sat" and "well-known" as a whole are expected to be
// absent, so adding a word here can turn an expected answer round.
const std::vector<std::string> CHECKED_WORDS = {
    "the", "cat", "Paris", "don't", "well", "known", "caf\xc3\xa9", "\xc3\xa9lan", "rock",
};

// Passes the length along with the bytes, so a word with a NUL inside reaches the speller whole
// and is not cut at the NUL. The answer is 1 or 0 for a word, or a status such as SPELLER_NO_LIST,
// so it must not be read as a plain truth value.
int32_t known(const Speller* speller, const std::string& word) {
    return checkWord(speller, word.data(), word.size());
}

// A spelling in small letters also passes Capitalised and in capitals, but a name passes only as
// spelled or in capitals: "PARIS" is known and "paris" is not. "dont" has the same key as "don't",
// so the key alone cannot decide and the spelling must be compared. "well-known" is known only
// because "well" and "known" both are.
TEST(Speller, ChecksAWordByTheRulesOfCaseApostrophesAndCompounds) {
    const SpellerHandle speller = spellerOf(CHECKED_WORDS);
    const struct {
        const char* name;
        std::string word;
        int32_t known;
    } cases[] = {
        {"as spelled", "cat", 1},
        {"Capitalised, at a sentence's start", "The", 1},
        {"in capitals", "THE", 1},
        {"a name in capitals", "PARIS", 1},
        {"a name in small letters", "paris", 0},
        {"capitals inside", "tHe", 0},
        {"one capital letter", "X", 0},
        {"U+2019 as the apostrophe", "don\xe2\x80\x99t", 1},
        {"the apostrophe belongs to the spelling", "dont", 0},
        {"a compound by its parts", "well-known", 1},
        {"a compound with an unknown part", "well-knwon", 0},
        {"an accented word", "caf\xc3\xa9", 1},
        {"an accented word in Latin-1", "caf\xe9", 1},
        {"an accented capital", "\xc3\x89lan", 1},
        {"a NUL inside", std::string("ca\0t", 4), 0},
        {"longer than a slot", std::string(40, 'a'), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(known(speller.get(), c.word), c.known) << c.name;
    }
    // With no list loaded the answer is a status of its own, so a caller can tell "nothing to
    // check against" from "unknown word". A null speller is answered as well, and not followed.
    SpellerHandle empty(createSpeller(), freeSpeller);
    EXPECT_EQ(known(empty.get(), "cat"), SPELLER_NO_LIST);
    EXPECT_EQ(checkWord(nullptr, "cat", 3), SPELLER_BAD_CALL);
}

// A list is read as Latin-1 where one of its words is not UTF-8, wherever in the word its
// accented letter stands; a list of UTF-8 accents is read as UTF-8.
TEST(Speller, ReadsAListAsLatin1WhereverItsAccentStands) {
    // The accent stands first, last and between. At 28 the word is 29 letters long, the longest a
    // key can be, with the accent as its final byte before the line end. The word must also be
    // found again by the very bytes it was listed with.
    for (const size_t at : {size_t{0}, size_t{3}, size_t{15}, size_t{22}, size_t{28}}) {
        const std::string word = std::string(at, 'a') + "\xe9";
        const SpellerHandle speller = spellerOf({"cat", word});
        EXPECT_EQ(spellerIsLatin1(speller.get()), 1) << "at " << at;
        EXPECT_EQ(known(speller.get(), word), 1) << "at " << at;
    }
    // The counterpart at the same length of key: 28 letters and an accented e fold to 29 letters,
    // but the accent takes two bytes here. A valid pair of bytes at the far end of a word must not
    // turn the list into Latin-1.
    const SpellerHandle utf8 = spellerOf({"cat", std::string(28, 'a') + "\xc3\xa9"});
    EXPECT_EQ(spellerIsLatin1(utf8.get()), 0);
}

// Writes each span as line:column:word, with "(part)" after a piece of a compound, so that one
// string shows the place, the text and the kind. The word is cut from the text by begin and end,
// which are byte offsets, while the column comes from the span as it is; a row therefore fails if
// the two disagree.
std::string unknownIn(const Speller* speller, const std::string& text) {
    std::vector<UnknownSpan> spans;
    EXPECT_EQ(checkText(speller, text.data(), text.size(), &spans), SPELLER_DONE);
    std::string found;
    for (const UnknownSpan& span : spans) {
        found += (found.empty() ? "" : " ") + std::to_string(span.line) + ":" +
                 std::to_string(span.column) + ":" +
                 text.substr(span.begin, span.end - span.begin) +
                 (span.kind == UNKNOWN_PART ? "(part)" : "");
    }
    return found;
}

TEST(Speller, ChecksATextGivingEachUnknownWordsSpanAndKind) {
    const SpellerHandle speller = spellerOf(CHECKED_WORDS);
    const struct {
        const char* name;
        std::string text;
        const char* unknown;
    } cases[] = {
        {"words and columns", "the tac sat", "1:5:tac 1:9:sat"},
        {"columns in characters", "caf\xc3\xa9 teh", "1:6:teh"},
        {"lines, LF and CR LF", "teh\r\ncat\nnto", "1:1:teh 3:1:nto"},
        {"a compound's part at its own place", "well-knwon", "1:6:knwon(part)"},
        {"both parts", "wel-knwon", "1:1:wel(part) 1:5:knwon(part)"},
        {"a trailing hyphen", "rock-", ""},
        {"digits and underscores skipped", "GPLv3 snake_case", ""},
        {"underscores of emphasis are no part", "_wrod_ __recieve__ _cat_",
         "1:2:wrod 1:10:recieve"},
        {"filtered pieces skipped", "https://teh.org teh@x.org /teh e.g", ""},
        {"U+00A0 is white space", "cat\xc2\xa0teh", "1:5:teh"},
        {"a NUL ends no check", std::string("cat\0teh", 7), "1:5:teh"},
        {"an apostrophe between letters", "don't dont", "1:7:dont"},
        {"Latin-1 text", "caf\xe9 tca", "1:6:tca"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(unknownIn(speller.get(), c.text), c.unknown) << c.name;
    }
}

// Keeps two empty outcomes apart: a negative count, for a typed text without letters, shows as
// "(no key)", and a count of 0, for nothing near enough, shows as "". The array has MAX_MATCHES
// slots, so want should stay within that; the calls here ask for three at most.
std::string suggested(const Speller* speller, const char* typed, int32_t want = 3) {
    Word found[MAX_MATCHES];
    const int32_t count = suggestSpellings(speller, typed, want, found);
    std::string shown;
    for (int32_t k = 0; k < count; ++k) {
        shown += (k == 0 ? "" : ", ") + std::string(found[k]);
    }
    return count < 0 ? "(no key)" : shown;
}

// Many of these words share a key, such as "cant" and "can't" or "zahlt" and its accented twin, so
// they are equally far from what was typed. Their order then comes from the accents and
// apostrophes typed: "cantt" puts "cant" first, and with U+2019 typed "can't" leads. For "Helo"
// the spellings "hell" and "Hell" both come out as "Hell", which is given once.
TEST(Speller, SuggestsInTheTypedCaseKeepingTheAccentsTyped) {
    const SpellerHandle speller =
        spellerOf({"zahlt", "z\xc3\xa4hlt", "hello", "Hell", "hell", "cans", "can's", "\xc3\xa9lan",
                   "elan", "don't", "cant", "can't", "aper\xc3\xa7ut", "aper\xc3\xa7\xc3\xbbt",
                   "angstrom", "\xc3\x85ngstr\xc3\xb6m"});
    const struct {
        const char* name;
        const char* typed;
        int32_t want;
        const char* suggestions;
    } cases[] = {
        {"small letters", "helo", 3, "hello, hell, Hell"},
        {"Capitalised", "Helo", 3, "Hello, Hell"},
        {"in capitals", "HELO", 2, "HELLO, HELL"},
        {"an accent typed is kept", "z\xc3\xa4hltt", 2, "z\xc3\xa4hlt, zahlt"},
        {"no accent typed", "zahltt", 2, "zahlt, z\xc3\xa4hlt"},
        {"the accents typed, of two accented", "aaper\xc3\xa7\xc3\xbbt", 2,
         "aper\xc3\xa7\xc3\xbbt, aper\xc3\xa7ut"},
        {"fewer accents not typed", "aaper\xc3\xa7ut", 2, "aper\xc3\xa7ut, aper\xc3\xa7\xc3\xbbt"},
        {"an accented capital", "\xc3\x89lann", 1, "\xc3\x89lan"},
        // A name typed in capitals, accents and all: every spelling in capitals, the accented
        // first.
        {"accented capitals", "\xc3\x85NGSTR\xc3\x96MM", 2, "\xc3\x85NGSTR\xc3\x96M, ANGSTROM"},
        {"no apostrophe typed", "cnas", 2, "cans, can's"},
        {"U+2019 typed", "dont\xe2\x80\x99", 1, "don't"},
        {"U+2019 a joiner when ranking", "can\xe2\x80\x99tt", 2, "can't, cant"},
        {"no joiner typed", "cantt", 2, "cant, can't"},
        {"no letters", "-", 1, "(no key)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(suggested(speller.get(), c.typed, c.want), c.suggestions) << c.name;
    }
    // 58 is twice the 29 letters of the longest key, so the typed word may be longer than any word
    // in the list. It must still count as a word with letters and give an empty answer, not "(no
    // key)".
    EXPECT_EQ(suggested(speller.get(), std::string(58, 'a').c_str(), 1), "")
        << "58 letters: measured, nothing near";
}

TEST(Speller, ReadsSeveralListsAsOneAndKeepsThemWhenOneIsRefused) {
    ScratchDirectory scratch;
    scratch.write("one.txt", lines({"cat", "dog"}));
    scratch.write("two.txt", lines({"dog", "emu", "gnu"}));
    // The length of 9 makes the string run past the zero byte; without it only "cat" and "do"
    // would be written, and the file would be a good list. The zero stands on the second line,
    // which the message must name.
    scratch.write("zero.txt", std::string("cat\ndo\0g\n", 9));
    scratch.write("mac.txt", "cat\rdog\r");
    SpellerHandle speller(createSpeller(), freeSpeller);
    SpellerListReport report = {};
    EXPECT_EQ(addListFile(speller.get(), (scratch.path() / "one.txt").string().c_str(), &report),
              SPELLER_DONE);
    EXPECT_EQ(addListFile(speller.get(), (scratch.path() / "two.txt").string().c_str(), &report),
              SPELLER_DONE);
    EXPECT_EQ(report.duplicates, 1) << "dog, in both";
    // Two words from the first file and three from the second, with "dog" in both: 2 + 3 - 1 = 4.
    // The refused files below are measured against this count.
    EXPECT_EQ(spellerWords(speller.get())->count, 4);
    // Each refusal must give its own status and message and leave the lists already read as they
    // were. The row of /dev/zero has no end of file to reach, so reading must stop by itself; a
    // reader that first took in the whole file would never return.
    const struct {
        const char* name;
        const char* file;
        int32_t status;
        const char* message;
    } refused[] = {
        {"missing", "none.txt", SPELLER_CANNOT_READ, "cannot open word list "},
        {"a directory", ".", SPELLER_CANNOT_READ, "cannot open word list "},
        {"a zero byte", "zero.txt", SPELLER_NOT_TEXT, "is not text: line 2 holds a zero byte"},
        {"CR line ends", "mac.txt", SPELLER_CR_LINE_ENDS, "ends its lines with CR alone"},
        {"never ends", "/dev/zero", SPELLER_NOT_TEXT, "is not text: line 1 holds a zero byte"},
    };
    for (const auto& r : refused) {
        // A name that starts with a slash is used as it stands, and the others are looked up in
        // the scratch directory, so "." is that directory itself.
        const std::string path =
            r.file[0] == '/' ? std::string(r.file) : (scratch.path() / r.file).string();
        EXPECT_EQ(addListFile(speller.get(), path.c_str(), nullptr), r.status) << r.name;
        EXPECT_NE(std::string(spellerMessage(speller.get())).find(r.message), std::string::npos)
            << r.name << ": " << spellerMessage(speller.get());
        EXPECT_EQ(spellerWords(speller.get())->count, 4) << r.name << ": the lists kept";
    }
    EXPECT_EQ(addListBytes(speller.get(), "", 0, "empty", nullptr), SPELLER_NO_WORDS);
    // Seven bytes: three of the byte-order mark and four of "yak" with its line end. If the mark
    // stayed on the word, the plain "yak" asked for next would not be found.
    EXPECT_EQ(addListBytes(speller.get(), "\xEF\xBB\xBFyak\n", 7, "marked", nullptr), SPELLER_DONE);
    EXPECT_EQ(known(speller.get(), "yak"), 1) << "the byte-order mark is no part of the word";
}

TEST(Speller, KeepsAPersonalListAndRefusesAWordItCannotHoldWhole) {
    ScratchDirectory scratch;
    // Three things at once that must not end up in a word: a byte-order mark before the first, a
    // CR before the LF, and a last line that nothing ends.
    scratch.write("crlf.txt", "\xEF\xBB\xBFzorbly\r\nquux");
    SpellerHandle speller = spellerOf({"cat"});
    EXPECT_EQ(setPersonalList(speller.get(), (scratch.path() / "crlf.txt").string().c_str()),
              SPELLER_DONE);
    EXPECT_EQ(known(speller.get(), "zorbly"), 1) << "its CR LF and byte-order mark are no part";
    EXPECT_EQ(known(speller.get(), "quux"), 1) << "a last line without LF";
    // Neither "new" nor "folder" exists yet, so setting the list has to make both. From here on
    // added words go to this file and not to the one set before, as the comparison of its content
    // below shows.
    const std::string made = (scratch.path() / "new" / "folder" / "words.txt").string();
    EXPECT_EQ(setPersonalList(speller.get(), made.c_str()), SPELLER_DONE) << "made, with folders";
    // The refused words with something inside all begin with "fr", so one that was cut at its NUL,
    // line end or space and stored would leave "fr" behind, which is looked for below.
    const struct {
        const char* name;
        std::string word;
        int32_t status;
    } adds[] = {
        {"a word", "frob", SPELLER_DONE},
        {"U+2019 stored as the apostrophe", "zorbly\xe2\x80\x99s", SPELLER_DONE},
        {"empty", "", SPELLER_REFUSED_WORD},
        {"a NUL", std::string("fr\0ob", 5), SPELLER_REFUSED_WORD},
        {"a line end", "fr\nob", SPELLER_REFUSED_WORD},
        {"a space", "fr ob", SPELLER_REFUSED_WORD},
    };
    for (const auto& a : adds) {
        EXPECT_EQ(addWord(speller.get(), a.word.data(), a.word.size()), a.status) << a.name;
    }
    // Compares the whole file: the two accepted words, one to a line, with U+2019 written as the
    // plain apostrophe, nothing of the refused ones, and nothing carried over from the first
    // personal list.
    EXPECT_EQ(readFile(made), "frob\nzorbly's\n");
    EXPECT_EQ(known(speller.get(), "zorbly\xe2\x80\x99s"), 1);
    EXPECT_EQ(known(speller.get(), "fr"), 0) << "nothing of a refused word is kept";
    const struct {
        const char* name;
        const char* path;
        int32_t status;
    } refused[] = {
        {"never ends", "/dev/zero", SPELLER_NOT_TEXT},
        {"a directory", "/", SPELLER_CANNOT_READ},
    };
    for (const auto& r : refused) {
        EXPECT_EQ(setPersonalList(speller.get(), r.path), r.status) << r.name;
    }
}

// A suggestion's own cost, by how common the file says its word is: of two words as close to
// what was typed, the common one first; a Capitalised word found in small letters; a file that
// holds too few of the list's words (another language's) weighs nothing.
TEST(Speller, PutsTheCommonWordFirstOfTwoAsClose) {
    ScratchDirectory scratch;
    // The first three files say the same in different forms: in order of the words, out of order,
    // and with CR LF line ends. "cat" and "Pares" are in none of them, so any weight goes to "cut"
    // and "Paris".
    scratch.write("sorted.txt", lines({"10 cut", "10 dog", "20 paris", "10 sun"}));
    scratch.write("unsorted.txt", lines({"10 sun", "20 paris", "10 dog", "10 cut"}));
    scratch.write("crlf.txt", "10 cut\r\n10 dog\r\n20 paris\r\n10 sun\r\n");
    scratch.write("foreign.txt", lines({"10 cut"}));
    // The three full files name four of these eight words, counting "paris" for "Paris", while the
    // foreign one names a single word, "cut". The share of words named is what separates a file
    // that weighs from one that does not.
    const std::vector<std::string> words = {"Pares", "Paris", "cat", "cut",
                                            "dog",   "fig",   "hat", "sun"};
    // The order without any commonness file, which shows that the swaps below come from the file
    // and not from the distance.
    const SpellerHandle plain = spellerOf(words);
    // Each is one plain error away from both: ties, the earlier in the table first.
    EXPECT_EQ(suggested(plain.get(), "cxt", 2), "cat, cut");
    EXPECT_EQ(suggested(plain.get(), "Parxs", 2), "Pares, Paris");
    for (const char* file : {"sorted.txt", "unsorted.txt", "crlf.txt"}) {
        const SpellerHandle speller = spellerOf(words);
        EXPECT_EQ(setCommonnessFile(speller.get(), (scratch.path() / file).string().c_str()),
                  SPELLER_DONE);
        EXPECT_EQ(suggested(speller.get(), "cxt", 2), "cut, cat") << file;
        EXPECT_EQ(suggested(speller.get(), "Parxs", 2), "Paris, Pares")
            << file << ": \"paris\" weighs \"Paris\"";
    }
    const SpellerHandle foreign = spellerOf(words);
    // Were this file weighed, "cut" would come first as it does with the others. The order checked
    // next must be the one the plain speller gives.
    setCommonnessFile(foreign.get(), (scratch.path() / "foreign.txt").string().c_str());
    EXPECT_EQ(suggested(foreign.get(), "cxt", 2), "cat, cut") << "one word of eight: alike";
    EXPECT_EQ(setCommonnessFile(foreign.get(), "/dev/zero"), SPELLER_NOT_TEXT);
    EXPECT_EQ(setCommonnessFile(foreign.get(), (scratch.path() / "none.txt").string().c_str()),
              SPELLER_CANNOT_READ);
}

// Lists of two languages read as one: a word's suggestions keep to the language of the nearest
// word that one list alone holds, ranked as that list alone would rank them: by commonness for
// the file's language, though the other list's words outnumber the file's, by closeness alone
// for the other.
TEST(Speller, RanksEachWordsSuggestionsWithinItsLanguage) {
    ScratchDirectory scratch;
    // Three of the four English words are named here, but only three of the sixteen words in both
    // lists together. Judged over the joined table the file might look like one of another
    // language, so its share has to be taken list by list.
    scratch.write("commonness.txt", lines({"10 cut", "10 dog", "10 sun"}));
    const std::string english = lines({"cat", "cut", "dog", "sun"});
    const std::string german = lines({"Baum", "Blume", "Erde", "Feuer", "Haus", "Hund", "Katze",
                                      "Kunde", "Luft", "Maus", "Stadt", "Wasser"});
    SpellerHandle speller(createSpeller(), freeSpeller);
    // ASSERT here, because with either list missing the answers below would say nothing about two
    // languages.
    ASSERT_EQ(addListBytes(speller.get(), english.data(), english.size(), "en", nullptr),
              SPELLER_DONE);
    ASSERT_EQ(addListBytes(speller.get(), german.data(), german.size(), "de", nullptr),
              SPELLER_DONE);
    ASSERT_EQ(
        setCommonnessFile(speller.get(), (scratch.path() / "commonness.txt").string().c_str()),
        SPELLER_DONE);
    EXPECT_EQ(suggested(speller.get(), "cxt", 2), "cut, cat") << "as the English list ranks them";
    EXPECT_EQ(suggested(speller.get(), "hun", 2), "Hund, Haus")
        << "Hund is nearer to type than sun, which commonness would put first";
    EXPECT_EQ(suggested(speller.get(), "Hasu", 1), "Haus");
}

// A word typed with three errors or more still gets the words nearest it, from a wider walk; one
// that is nothing like any word gets none.
TEST(Speller, SuggestsTheNearestWordsBeyondTwoErrors) {
    // The first word typed has 14 letters for the 11 of "appropriate", so at least three have to
    // go. Only one suggestion is asked for in each call, so the intended word must come first and
    // not merely be among those found.
    const SpellerHandle speller = spellerOf({"appropriate", "dependency", "zucchini", "cat"});
    EXPECT_EQ(suggested(speller.get(), "appropropriate", 1), "appropriate");
    EXPECT_EQ(suggested(speller.get(), "depenendecy", 1), "dependency");
    EXPECT_EQ(suggested(speller.get(), "zoocheini", 1), "zucchini");
    EXPECT_EQ(suggested(speller.get(), "qqqqqqqqqqxw", 1), "");
}

// A list that repeats its words, as lists joined do, moves them into slots of their own number
// once read: it answers as the list of each word once.
TEST(Speller, AnswersAListOfRepeatedWordsAsTheWordsOnce) {
    // Each word once, then the same six words five times over and backwards, 30 lines in all. The
    // loader therefore meets them out of order as well as repeated, and must both sort them and
    // drop 24.
    const std::vector<std::string> once = {"appropriate", "cat", "cot", "dog", "Paris", "zucchini"};
    std::vector<std::string> repeated;
    for (int round = 0; round < 5; ++round) {
        repeated.insert(repeated.end(), once.rbegin(), once.rend());
    }
    const SpellerHandle single = spellerOf(once);
    const SpellerHandle many = spellerOf(repeated);
    // Known words, a name in the wrong case and misspellings, so that checking and suggesting are
    // both compared between the two spellers.
    for (const char* word : {"cat", "Paris", "paris", "zucchini", "cta", "dgo", "Pariss"}) {
        EXPECT_EQ(known(many.get(), word), known(single.get(), word)) << word;
        EXPECT_EQ(suggested(many.get(), word, 3), suggested(single.get(), word, 3)) << word;
    }
    // A fixed answer besides the comparison: two spellers that were wrong in the same way, or that
    // both suggested nothing, would pass the loop above.
    EXPECT_EQ(suggested(many.get(), "cta", 2), "cat, cot");
}

// The lists as the query tool reads them: no empty key, the spellings of one key together.
TEST(Speller, KeepsNoEmptyKeyAndGroupsTheSpellingsOfOne) {
    // Takes in a line with only a hyphen, two empty lines, and a word that begins with a control
    // character: entries that may stand in a list but give little or nothing to a key.
    const SpellerHandle speller =
        spellerOf({"-", "cat", "", "Cat", "don\xe2\x80\x99t", "dog", "", "\xc2\x9fodd"});
    EXPECT_EQ(findSpellerKey(speller.get(), ""), -1) << "\"-\" folds to no letters: no key";
    const int32_t cat = findSpellerKey(speller.get(), "cat");
    ASSERT_GE(cat, 0);
    EXPECT_EQ(spellerSpellingCount(speller.get(), cat), 2); // Cat, cat
    EXPECT_GE(findSpellerKey(speller.get(), "dont"), 0) << "U+2019 is left out of the key";
    // Spellings are counted from 0, so with two of them the index 2 is the first past the end and
    // gives -1.
    EXPECT_EQ(spellerSpellingAt(speller.get(), cat, 2), -1);
}

// A speller that keeps no table of its keys (setKeepKeys) finds each key in their trie: the same
// key, the same checks and the same suggestions as one that keeps it; a beginning of a key, a
// key and one letter more, or a key with its last letter changed is no key.
TEST(Speller, AnswersAlikeWithoutATableOfItsKeys) {
    // The 14 words give 13 keys, since "cats" and "cat's" fold alike. Several keys begin another
    // one, as "a", "ab" and "abacus" do, so the trie must mark where a key ends as well as where
    // it goes on.
    const std::vector<std::string> words = {"Paris", "cat",    "cats",   "cat's",    "caf\xc3\xa9",
                                            "co-op", "dog",    "dogs",   "zucchini", "a",
                                            "ab",    "abacus", "zygote", "Zyzzyva"};
    std::string bytes;
    for (const std::string& word : words) {
        bytes += word + "\n";
    }
    const SpellerHandle keeping = spellerOf(words);
    SpellerHandle lean(createSpeller(), freeSpeller);
    EXPECT_EQ(setKeepKeys(nullptr, 0), SPELLER_BAD_CALL);
    // The choice has to come before the first list: it is taken here, and refused with
    // SPELLER_BAD_CALL once a list has been read.
    ASSERT_EQ(setKeepKeys(lean.get(), 0), SPELLER_DONE);
    ASSERT_EQ(addListBytes(lean.get(), bytes.data(), bytes.size(), "test", nullptr), SPELLER_DONE);
    EXPECT_EQ(setKeepKeys(lean.get(), 1), SPELLER_BAD_CALL) << "the list is made without it";
    EXPECT_EQ(spellerKeys(lean.get()), nullptr);
    // The speller that keeps its keys supplies the table from which the expected places are worked
    // out, so it must outlive this pointer.
    const Table* keys = keptWords(spellerKeys(keeping.get()));
    ASSERT_NE(keys, nullptr);
    for (const char* key :
         {"cat",  "cats", "ca",     "c",      "catss",  "cau",     "cb",       "paris",     "cafe",
          "coop", "coo",  "dog",    "do",     "dogs",   "dogsx",   "zucchini", "zucchinis", "a",
          "ab",   "aba",  "abacus", "abacut", "zygote", "zyzzyva", "zz",       "",          "x"}) {
        // A plain walk over the kept table gives the expected place, or -1 where the text is no
        // key, as for "ca" and "abacut". Neither speller's own search has a part in it.
        int32_t expected = -1; // where the kept table holds it
        for (int32_t k = 0; k < keys->count; ++k) {
            expected = std::strcmp(keys->words[k], key) == 0 ? k : expected;
        }
        // The place must agree, not just the yes or no: the trie has to number its keys exactly as
        // the sorted table would, since callers use that number to reach a key's spellings.
        EXPECT_EQ(findSpellerKey(lean.get(), key), expected) << key;
        EXPECT_EQ(findSpellerKey(keeping.get(), key), expected) << key;
    }
    for (const char* word : {"cats", "Cat", "CAT", "ca", "caf\xc3\xa9", "cafe", "coop", "co-op",
                             "dgo", "paris", "Zyzzyva", "zyzzyvas"}) {
        EXPECT_EQ(checkWord(lean.get(), word, std::strlen(word)),
                  checkWord(keeping.get(), word, std::strlen(word)))
            << word;
    }
    for (const char* typed : {"cta", "dgos", "zuchini", "Pariss", "abacsu"}) {
        EXPECT_EQ(suggested(lean.get(), typed), suggested(keeping.get(), typed)) << typed;
    }
}

// The keys are sorted apart from the words: capitals, joiners and accents fold away and move a
// key among the others (a word in capitals comes before every word in small letters, its key
// among theirs), and many keys share their first eight letters.
TEST(Speller, SortsTheKeysInTableOrderWhateverTheWordsOrder) {
    // These 21 words fold to 15 keys: "over-state", "o'verstate" and "overstate" share one, for
    // example. The word with the accent is put together with + because a "d" straight after "\xa9"
    // would be taken into the escape.
    const std::vector<std::string> words = {
        "Overstatement", "Overstated", "over-state", "overstatement", "overstatements", "overstate",
        std::string("overstat\xc3\xa9") + "d", "overstay", "oversteer", "Over's", "overs",
        "overstatedly", "o'verstate", "OVERSTATEMENT",
        // keys that part from those above at each of their first eight bytes
        "Oz", "Ovz", "Ovez", "Overz", "Oversz", "Overstz", "Overstaz"};
    const SpellerHandle speller = spellerOf(words);
    const Table* keys = keptWords(spellerKeys(speller.get()));
    ASSERT_NE(keys, nullptr);
    // Each key must come strictly before the next, so the loop finds a repeated key as well as one
    // out of order.
    for (int32_t k = 1; k < keys->count; ++k) {
        EXPECT_LT(compareWords(keys->words[k - 1], keys->words[k]), 0)
            << keys->words[k - 1] << " before " << keys->words[k];
    }
    for (const char* key :
         {"overstate", "overstated", "overstatedly", "overstatement", "overstatements", "overstay",
          "oversteer", "overs", "oz", "ovz", "ovez", "overz", "oversz", "overstz", "overstaz"}) {
        EXPECT_GE(findSpellerKey(speller.get(), key), 0) << key;
    }
    EXPECT_EQ(keys->count, 15); // each of those once
    const int32_t statement = findSpellerKey(speller.get(), "overstatement");
    // "Overstatement", "overstatement" and "OVERSTATEMENT", which lie apart in the order of the
    // words, must all be gathered under the one key.
    EXPECT_EQ(spellerSpellingCount(speller.get(), statement), 3);
}

TEST(QueryOutput, EscapesC1ControlsAndWritesNullPastTheEnd) {
    const SpellerHandle speller = spellerOf({"cat", "\xc2\x9fodd"});
    Answers answers = {};
    // The low index is the last word and the high one is the count itself, one past it. The
    // printer must write null there and not read beyond the table.
    answers.low_index = spellerWords(speller.get())->count - 1;
    answers.high_index = spellerWords(speller.get())->count; // past the end: no word
    answers.nearest_count = -1;
    answers.suggestion_count = -1;
    answers.prefix_count = 1;
    // Six bytes: the two of U+009F, the three letters and the closing NUL. The copy must include
    // the NUL, since the printer is given no length.
    std::memcpy(answers.prefix_matches[0], "\xc2\x9fodd", 6);
    const AnswerSettings settings = {false, MAX_MATCHES, -1, QWERTY};
    // printJson writes to standard output, so the capture has to start before it and be read
    // straight after; an output left captured would swallow what later tests print.
    testing::internal::CaptureStdout();
    printJson(speller.get(), "zzz", answers, settings);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("\"high_word\":null"), std::string::npos) << out;
    EXPECT_NE(out.find("\"prefix\":[\"\\u009fodd\"]"), std::string::npos) << out;
    // The escaped form alone is not enough: this also rules out the raw bytes anywhere in the
    // output, the words at the low and high index included.
    EXPECT_EQ(out.find("\xc2\x9f"), std::string::npos) << out;
}

// ---- The C API -------------------------------------------------------------------------------

TEST(SpellerCApi, ChecksSuggestsAndAddsThroughPlainC) {
    DictionarySpeller* speller = dictionary_speller_create();
    ASSERT_NE(speller, nullptr);
    EXPECT_EQ(dictionary_speller_check(speller, "cat", 3), DICTIONARY_SPELLER_NO_LIST);
    const std::string list = lines({"the", "cat", "then", "ten"});
    EXPECT_EQ(dictionary_speller_load_list_bytes(speller, list.data(), list.size(), "mine"),
              DICTIONARY_SPELLER_DONE);
    EXPECT_EQ(dictionary_speller_check(speller, "cat", 3), 1);
    EXPECT_EQ(dictionary_speller_check(speller, "teh", 3), 0);
    char buffer[DICTIONARY_SUGGESTIONS_SIZE];
    const int32_t count = dictionary_speller_suggest(speller, "teh", 3, buffer, sizeof buffer, 3);
    ASSERT_GE(count, 1);
    // The comparison ends at the first NUL, so it looks at the first suggestion only, however many
    // the call returned.
    EXPECT_STREQ(buffer, "the");
    // "the" needs four bytes with its NUL and the buffer is said to have three. The call gives 0
    // suggestions, not a word cut short.
    EXPECT_EQ(dictionary_speller_suggest(speller, "teh", 3, buffer, 3, 3), 0) << "no room";
    DictionarySpan spans[1];
    // There is room for one span but two unknown words, "teh" and "nto". The return value counts
    // both, so a caller can see that its array was too small; only the first span is filled and
    // checked.
    EXPECT_EQ(dictionary_speller_check_text(speller, "teh cat nto", 11, spans, 1), 2);
    EXPECT_EQ(spans[0].begin, 0U);
    EXPECT_EQ(spans[0].end, 3U);
    EXPECT_EQ(dictionary_speller_add_word(speller, "teh", 3), DICTIONARY_SPELLER_DONE);
    EXPECT_EQ(dictionary_speller_check(speller, "teh", 3), 1);
    EXPECT_EQ(dictionary_speller_remove_word(speller, "teh", 3), DICTIONARY_SPELLER_DONE);
    EXPECT_EQ(dictionary_speller_check(speller, "teh", 3), 0) << "taken back";
    // Removing undoes only what was added: for a word from the loaded list the call reports
    // success, yet the word stays known.
    EXPECT_EQ(dictionary_speller_remove_word(speller, "cat", 3), DICTIONARY_SPELLER_DONE);
    EXPECT_EQ(dictionary_speller_check(speller, "cat", 3), 1) << "a word of the list stays";
    EXPECT_EQ(dictionary_speller_set_layout(speller, "qwertz"), DICTIONARY_SPELLER_DONE);
    EXPECT_EQ(dictionary_speller_set_layout(speller, "bogus"), DICTIONARY_SPELLER_BAD_CALL);
    EXPECT_EQ(dictionary_speller_load_list(speller, "/dev/zero"), DICTIONARY_SPELLER_NOT_TEXT);
    EXPECT_NE(std::string(dictionary_speller_message(speller)).find("is not text"),
              std::string::npos);
    EXPECT_EQ(std::string(dictionary_version()), PROJECT_VERSION);
    // A lower bound, so a higher number passes without a change here, while the text of the
    // version must match the project's exactly.
    EXPECT_GE(dictionary_version_number(), 10200);
    dictionary_speller_free(speller);
    // Freeing null must do nothing, as with free itself, so a caller can clean up without a test.
    dictionary_speller_free(nullptr);
}

// Once loaded, a speller is read by any number of threads at once, each answer as one thread's.
TEST(Speller, AnswersAlikeFromManyThreadsAtOnce) {
    const SpellerHandle speller = spellerOf(CHECKED_WORDS);
    // Worked out before any thread starts, so it is the answer of one thread alone that the others
    // are held to.
    const std::string expected = suggested(speller.get(), "teh");
    // Atomic because four threads add to it; with a plain integer the count itself would be a data
    // race.
    std::atomic<int32_t> wrong{0};
    std::vector<std::thread> threads;
    threads.reserve(4);
    for (int32_t t = 0; t < 4; ++t) {
        // The lambda takes the speller, the expected text and the counter by reference. That holds
        // only because every thread is joined before this test returns. In all, 4 threads times
        // 200 rounds times 2 questions make 1600 answers compared.
        threads.emplace_back([&] {
            for (int32_t k = 0; k < 200; ++k) {
                wrong += suggested(speller.get(), "teh") != expected ? 1 : 0;
                wrong += known(speller.get(), "The") != 1 ? 1 : 0;
            }
        });
    }
    // Joining comes before the count is read, so no answer is still on its way, and before the
    // vector goes: destroying a std::thread that is still joinable ends the program.
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
