// The query tool's rooms as units: folding a word to its key, the list and its keys, and the
// output's escaping, each with the input that shows the fault it guards against.
#include "query/answers.h"
#include "query/commonness.h"
#include "query/folding.h"
#include "query/output.h"
#include "query/word_list.h"
#include "test_support.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace {

std::string keyOf(const std::string& text, bool latin1) {
    Word key = {};
    return foldWord(text.c_str(), latin1, key) != 0 ? std::string(key) : std::string("(none)");
}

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
    EXPECT_EQ(keyOf(std::string(27, 'a') + "\xdf", true), std::string(27, 'a') + "ss");
    EXPECT_EQ(keyOf(std::string(28, 'a') + "\xdf", true), "(none)"); // 30 letters
    EXPECT_EQ(keyOf(std::string(29, 'a'), true), std::string(29, 'a'));
}

// One list for the rest, loaded once as the tool loads it; the notes it wrote.
const std::string& loadTheList() {
    static std::string notes;
    static bool loaded = false;
    if (!loaded) {
        ScratchDirectory scratch;
        scratch.write("list.txt",
                      lines({"-", "cat", "", "Cat", "don\xe2\x80\x99t", "dog", "", "\xc2\x9fodd"}));
        const std::string path = (scratch.path() / "list.txt").string();
        testing::internal::CaptureStderr();
        loadWordList(path.c_str(), false, false);
        notes = testing::internal::GetCapturedStderr();
        loaded = true;
    }
    return notes;
}

TEST(LoadedList, KeepsNoEmptyKeyAndGroupsTheSpellingsOfOne) {
    const std::string& notes = loadTheList();
    EXPECT_EQ(findKey(""), -1) << "\"-\" folds to no letters: it is no key";
    for (int32_t k = 0; k < keyCount(); ++k) {
        EXPECT_NE(keyAt(k)[0], '\0');
    }
    const int32_t cat = findKey("cat");
    ASSERT_GE(cat, 0);
    EXPECT_EQ(spellingCount(cat), 2); // Cat, cat
    EXPECT_GE(findKey("dont"), 0) << "U+2019 is an apostrophe, left out of the key";
    EXPECT_NE(notes.find("left out 0 duplicate lines and 2 empty lines"), std::string::npos)
        << notes;
}

TEST(LoadedList, SuggestsNoWordForAKeyOfNoLetters) {
    loadTheList();
    AnswerSettings settings = {false, MAX_MATCHES, -1, QWERTY, {}};
    startTypoCosts(QWERTY, &settings.typo);
    Word found[MAX_MATCHES];
    EXPECT_EQ(findSuggestions("-", settings, found), -1);
    EXPECT_GE(findSuggestions("dont", settings, found), 1);
    EXPECT_STREQ(found[0], "don\xe2\x80\x99t");
}

TEST(LoadedList, EscapesC1ControlsAndWritesNullPastTheEnd) {
    loadTheList();
    Answers answers = {};
    answers.low_index = listTable()->count - 1;
    answers.high_index = listTable()->count; // past the end: no word
    answers.nearest_count = -1;
    answers.suggestion_count = -1;
    answers.prefix_count = 1;
    std::memcpy(answers.prefix_matches[0], "\xc2\x9fodd", 6);
    const AnswerSettings settings = {false, MAX_MATCHES, -1, QWERTY, {}};
    testing::internal::CaptureStdout();
    printJson("zzz", answers, settings);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("\"high_word\":null"), std::string::npos) << out;
    EXPECT_NE(out.find("\"prefix\":[\"\\u009fodd\"]"), std::string::npos) << out;
    EXPECT_EQ(out.find("\xc2\x9f"), std::string::npos) << out;
}

// A suggestion's own cost, by how common the file says its word is: of two words as close to
// what was typed, the common one first; a Capitalised word found in small letters; a file that
// holds too few of the list's words (another language's) weighs nothing.
TEST(Commonness, PutsTheCommonWordFirstOfTwoAsClose) {
    ScratchDirectory scratch;
    scratch.write("list.txt", lines({"Pares", "Paris", "cat", "cut", "dog", "fig", "hat", "sun"}));
    scratch.write("sorted.txt", lines({"10 cut", "10 dog", "20 paris", "10 sun"}));
    scratch.write("unsorted.txt", lines({"10 sun", "20 paris", "10 dog", "10 cut"}));
    scratch.write("foreign.txt", lines({"10 cut"}));
    loadWordList((scratch.path() / "list.txt").string().c_str(), false, true);
    AnswerSettings settings = {false, 2, -1, QWERTY, {}};
    startTypoCosts(QWERTY, &settings.typo);
    const auto best_two = [&](const char* typed) {
        Word found[MAX_MATCHES];
        const int32_t count = findSuggestions(typed, settings, found);
        return count == 2 ? std::string(found[0]) + " " + found[1] : std::string("(fewer)");
    };
    // Each is one plain error away from both: ties, the earlier in the table first.
    EXPECT_EQ(best_two("cxt"), "cat cut");
    EXPECT_EQ(best_two("Parxs"), "Pares Paris");
    for (const char* file : {"sorted.txt", "unsorted.txt"}) {
        weighByCommonness(readCommonness((scratch.path() / file).string().c_str()));
        EXPECT_EQ(best_two("cxt"), "cut cat") << file;
        EXPECT_EQ(best_two("Parxs"), "Paris Pares") << file << ": \"paris\" weighs \"Paris\"";
    }
    weighByCommonness(readCommonness((scratch.path() / "foreign.txt").string().c_str()));
    EXPECT_EQ(best_two("cxt"), "cat cut") << "one word of eight known: weighed alike";
    const CommonnessFile missing = readCommonness((scratch.path() / "none.txt").string().c_str());
    EXPECT_FALSE(missing.read);
    EXPECT_EQ(missing.error, ENOENT);
}

} // namespace
