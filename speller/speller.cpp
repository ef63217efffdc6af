// The speller's life: made, given its lists, its commonness file, its personal list, its layout
// and its rules, asked, and freed. Every entry point turns a failure into a status and a message;
// memory that cannot be had is caught here, never let out.
#include "folding.h"
#include "reading.h"
#include "speller_internal.h"
#include "utf.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>

namespace dict {

namespace {

// Runs a step that may run out of memory: its status, or SPELLER_NO_MEMORY.
template <typename Step>
int32_t guarded(Speller* speller, Step step) {
    // Each step runs as a lambda inside this try, so an allocation that fails anywhere in it ends
    // up here as a status. The steps build their results apart and hand them to the speller late,
    // which lets a failure leave what it held in place.
    try {
        return step();
    } catch (const std::bad_alloc&) {
        // Setting the message may itself need memory, so it has a try of its own: a second
        // bad_alloc must not escape from the handler.
        try {
            speller->message = "out of memory";
        } catch (...) { // NOLINT(bugprone-empty-catch): the status says it all the same
        }
        return SPELLER_NO_MEMORY;
    }
}

// Returns the status it is given, so that a caller can set the message and leave in one return
// statement.
int32_t fail(Speller* speller, int32_t status, const std::string& message) {
    speller->message = message;
    return status;
}

// Turns a read that did not end in READ_DONE into a status and a message. `what` names the input
// in it, and `most` is used for READ_TOO_LARGE alone: 256 << 20 bytes shifted back by 20 is
// printed as 256 MiB.
int32_t failedRead(Speller* speller, const ReadResult& read, const std::string& what, size_t most) {
    switch (read.status) {
    case READ_CANNOT_OPEN:
        return fail(speller, SPELLER_CANNOT_READ,
                    "cannot open " + what + ": " + std::strerror(read.error));
    case READ_FAILED:
        return fail(speller, SPELLER_CANNOT_READ,
                    "cannot read " + what + ": " + std::strerror(read.error));
    case READ_TOO_LARGE:
        return fail(speller, SPELLER_TOO_LARGE,
                    what + " is larger than " + std::to_string(most >> 20) +
                        " MiB, the most this tool takes");
    // READ_NOT_TEXT comes here. A zero_byte_line above 0 is the line of a zero byte; 0 means that
    // no line end was found.
    default:
        return fail(speller, SPELLER_NOT_TEXT,
                    what +
                        (read.zero_byte_line > 0
                             ? " is not text: line " + std::to_string(read.zero_byte_line) +
                                   " holds a zero byte"
                             : std::string(" is not text: its first megabyte holds no line end")));
    }
}

// The bytes past a UTF-8 byte-order mark, which is no part of a list.
size_t pastByteOrderMark(const char* bytes, size_t size) {
    // The size is tested first, so memcmp never looks past a list shorter than three bytes, nor at
    // a null pointer of size 0.
    return size >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
}

// Called both when a list is added and when a commonness file is taken, and does nothing until
// both are there. The two may therefore be loaded in either order.
void reweigh(Speller* speller) {
    if (speller->has_commonness && speller->has_list) {
        weighByCommonness(speller->commonness, &speller->list);
    }
}

// Adds the list in bytes; owned, when not null, holds them and is freed once they are read.
int32_t addList(Speller* speller, const char* bytes, size_t size, const std::string& name,
                SpellerListReport* report, std::vector<char>* owned) {
    // The mark is stepped over before anything else looks at the bytes; otherwise it would become
    // part of the first word.
    const size_t skip = pastByteOrderMark(bytes, size);
    bytes += skip;
    size -= skip;
    const std::string what = "word list " + name;
    if (endsLinesWithCrAlone(bytes, size)) {
        return fail(speller, SPELLER_CR_LINE_ENDS,
                    what +
                        " ends its lines with CR alone: write them with LF (or CR LF) line ends");
    }
    // A list of no words answers nothing: every query would find nothing near.
    const auto line_end = [](char c) { return c == '\n' || c == '\r'; };
    // all_of is true of an empty range, so a list of no bytes, or of a byte-order mark alone, is
    // refused here as well as one of blank lines.
    if (std::all_of(bytes, bytes + size, line_end)) {
        return fail(speller, SPELLER_NO_WORDS, what + " holds no words");
    }
    // A list added to others is read with their words after its own lines, so that its notes
    // count its own lines.
    std::vector<char> joined;
    const size_t own_size = size; // joined's first bytes are the list's own
    if (speller->has_list) {
        // joined takes its own copy of the new list before the caller's buffer is emptied below.
        // The swap with an empty vector gives the memory back at once, where clear() would keep
        // it, so the two copies do not both stay while the words are added and the list is built.
        joined.assign(bytes, bytes + size);
        if (owned != nullptr) {
            std::vector<char>().swap(*owned);
        }
        const Table& words = speller->list.words;
        // The line end goes before each word, so that a list whose last line has none does not run
        // into the first old word. With "cat\ndog" added to a speller that knows "ant", joined is
        // "cat\ndog\nant" and own_size stays 7, the end of the new list's own bytes.
        for (int32_t k = 0; k < words.count; ++k) {
            joined.push_back('\n');
            joined.insert(joined.end(), words.words[k],
                          words.words[k] + std::strlen(words.words[k]));
        }
        bytes = joined.data();
        size = joined.size();
        owned = nullptr; // kept, to tell this list's words from the others'
    }
    // Built apart from speller->list: each failure below returns before the move, and the speller
    // keeps the lists it had.
    WordList built;
    ListReport read = {};
    const int32_t status = buildWordList(bytes, size, speller->keep_keys, &built, &read, owned);
    switch (status) {
    case DICTIONARY_LOADED:
        break;
    case DICTIONARY_TOO_MANY_WORDS:
        return fail(speller, SPELLER_TOO_LARGE,
                    what + " holds more than " + std::to_string(MOST_LIST_WORDS) +
                        " distinct words, the most this tool takes");
    case DICTIONARY_NOT_TEXT:
        // The bound is passed as 0 because the message for READ_NOT_TEXT does not use it.
        return failedRead(speller, {READ_NOT_TEXT, 0, read.read.zero_byte_line}, what, 0);
    default:
        return fail(speller, SPELLER_CANNOT_READ, "cannot read " + what);
    }
    if (built.words.count == 0) { // lines of zero bytes only
        return fail(speller, SPELLER_NO_WORDS, what + " holds no words");
    }
    // Must come before the move below, since it is given the list still held. own_size tells the
    // new list's bytes from the words joined after them.
    markLists(&built, speller->has_list ? &speller->list : nullptr, bytes, own_size);
    speller->list = std::move(built);
    speller->has_list = true;
    // The list just moved in replaces the one weighed before, so a commonness file taken earlier
    // has to be applied again.
    reweigh(speller);
    // Filled in only once the list is in place; on a failure the caller's report is left
    // untouched.
    if (report != nullptr) {
        *report = {read.read.long_lines.count,
                   read.read.long_lines.first_line,
                   read.read.duplicates,
                   read.read.empty_lines,
                   read.unfolded,
                   read.latin1 ? 1 : 0};
    }
    speller->message.clear();
    return SPELLER_DONE;
}

// Tries the whole word first, so that a hyphenated word standing in the lists is known even where
// its parts are not. Only then is it split, and every part that is not empty must be known by
// itself.
bool knownByParts(const Speller& speller, const std::string& word, bool latin1) {
    if (wordIsKnown(speller, word, latin1)) {
        return true;
    }
    if (word.find('-') == std::string::npos) {
        return false;
    }
    for (size_t start = 0;;) {
        const size_t end = word.find('-', start);
        // For "well-known" the first round has start 0 and end 4 and takes "well"; the next has
        // start 5 and no further hyphen, so end is npos and substr takes the rest, "known".
        const std::string part = word.substr(start, end == std::string::npos ? end : end - start);
        // An empty part, as between the two hyphens of "well--known" or before a leading one, is
        // passed over and does not make the word unknown.
        if (!part.empty() && !wordIsKnown(speller, part, latin1)) {
            return false;
        }
        if (end == std::string::npos) {
            return true;
        }
        start = end + 1;
    }
}

// The lines of a personal list into words: CR LF or LF, a byte-order mark at the start left out,
// empty lines left out.
void readPersonalWords(const std::vector<char>& bytes, std::unordered_set<std::string>* words) {
    const size_t skip = pastByteOrderMark(bytes.data(), bytes.size());
    // For "cat\r\ndog" the first line feed is at 4 and the CR before it is dropped, giving "cat";
    // at then becomes 5, no feed is left, end is the size 8, and "dog" is taken although no line
    // end follows it. at becomes 9 and the loop ends.
    for (size_t at = skip; at < bytes.size();) {
        const void* feed = std::memchr(bytes.data() + at, '\n', bytes.size() - at);
        const size_t end = feed == nullptr
                               ? bytes.size()
                               : static_cast<size_t>(static_cast<const char*>(feed) - bytes.data());
        size_t word_end = end;
        // The test against at keeps this from looking at the byte before the line, which for an
        // empty first line would lie before the buffer.
        if (word_end > at && bytes[word_end - 1] == '\r') {
            --word_end;
        }
        if (word_end > at) {
            words->emplace(bytes.data() + at, word_end - at);
        }
        at = end + 1;
    }
}

} // namespace

Speller* createSpeller() {
    // The nothrow form gives null in place of an exception when the speller's own memory cannot be
    // had, and the caller gets that null.
    auto* speller = new (std::nothrow) Speller;
    if (speller != nullptr) {
        startTypoCosts(QWERTY, &speller->typo);
    }
    return speller;
}

void freeSpeller(Speller* speller) {
    delete speller;
}

const char* spellerMessage(const Speller* speller) {
    // The pointer leads into the speller's own string, so a call that sets or clears the message,
    // or frees the speller, ends its use. checkWord, checkText and suggestSpellings take a const
    // speller and leave the message alone.
    return speller != nullptr ? speller->message.c_str() : "no speller";
}

int32_t addListFile(Speller* speller, const char* path, SpellerListReport* report) {
    if (speller == nullptr || path == nullptr) {
        return SPELLER_BAD_CALL;
    }
    return guarded(speller, [&] {
        std::vector<char> bytes;
        const std::string what = std::string("word list ") + path;
        const ReadResult read = readWholeFile(path, MOST_LIST_BYTES, true, &bytes);
        if (read.status != READ_DONE) {
            return failedRead(speller, read, what, MOST_LIST_BYTES);
        }
        // The buffer is passed twice: as the bytes to read, and as the vector addList may empty
        // once it no longer needs it. It must not be used after this call.
        return addList(speller, bytes.data(), bytes.size(), path, report, &bytes);
    });
}

// Reads the stream to its end but does not close it; that stays with the caller.
int32_t addListStream(Speller* speller, std::FILE* file, const char* name,
                      SpellerListReport* report) {
    if (speller == nullptr || file == nullptr || name == nullptr) {
        return SPELLER_BAD_CALL;
    }
    return guarded(speller, [&] {
        std::vector<char> bytes;
        const ReadResult read = readWholeStream(file, MOST_LIST_BYTES, true, &bytes);
        if (read.status != READ_DONE) {
            return failedRead(speller, read, std::string("word list ") + name, MOST_LIST_BYTES);
        }
        return addList(speller, bytes.data(), bytes.size(), name, report, &bytes);
    });
}

int32_t addListBytes(Speller* speller, const char* bytes, size_t size, const char* name,
                     SpellerListReport* report) {
    if (speller == nullptr || (bytes == nullptr && size > 0) || name == nullptr) {
        return SPELLER_BAD_CALL;
    }
    // The bytes are already in memory and do not pass through the bounded reading, so the same
    // bound is applied here.
    if (size > MOST_LIST_BYTES) {
        return fail(speller, SPELLER_TOO_LARGE,
                    std::string("word list ") + name + " is larger than " +
                        std::to_string(MOST_LIST_BYTES >> 20) + " MiB, the most this tool takes");
    }
    // The null for `owned` says that the bytes are the caller's: addList reads them but must not
    // free them.
    return guarded(speller, [&] { return addList(speller, bytes, size, name, report, nullptr); });
}

CommonnessFile* readCommonnessFile(const char* path) {
    if (path == nullptr) {
        return nullptr;
    }
    try {
        // A file that could not be opened or read still gives an object, whose result holds the
        // failure until useCommonnessFile reports it. Null is left for a null path or for want of
        // memory.
        return new CommonnessFile(readCommonness(path));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void freeCommonnessFile(CommonnessFile* file) {
    delete file;
}

int32_t useCommonnessFile(Speller* speller, const char* path, CommonnessFile* file) {
    if (speller == nullptr || path == nullptr || file == nullptr) {
        // The file is taken even when the call is refused, so the caller never has to free it
        // after this call. A null file with a speller present is answered as want of memory, which
        // is how setCommonnessFile reports a null from readCommonnessFile.
        freeCommonnessFile(file);
        return file == nullptr && speller != nullptr ? SPELLER_NO_MEMORY : SPELLER_BAD_CALL;
    }
    const int32_t status = guarded(speller, [&] {
        // A failed read is turned away before anything is moved, so commonness taken earlier stays
        // in use.
        if (file->result.status != READ_DONE) {
            return failedRead(speller, file->result, path, MOST_COMMONNESS_BYTES);
        }
        speller->commonness = std::move(*file);
        speller->has_commonness = true;
        reweigh(speller);
        speller->message.clear();
        // The cast is needed because a lambda's returns must all have one type, and failedRead
        // gives int32_t, not SpellerStatus.
        return static_cast<int32_t>(SPELLER_DONE);
    });
    // Runs for success and failure alike; after a success only the moved-from object is left to
    // free.
    freeCommonnessFile(file);
    return status;
}

int32_t setCommonnessFile(Speller* speller, const char* path) {
    if (speller == nullptr || path == nullptr) {
        return SPELLER_BAD_CALL;
    }
    return useCommonnessFile(speller, path, readCommonnessFile(path));
}

// Reads the words into a set of their own and then adds them to those accepted already, so a
// second personal list does not drop the words of the first. Only the last path set is kept, and
// addWord appends to that one.
int32_t setPersonalList(Speller* speller, const char* path) {
    if (speller == nullptr || path == nullptr || path[0] == '\0') {
        return SPELLER_BAD_CALL;
    }
    return guarded(speller, [&] {
        const std::string what = std::string("personal list ") + path;
        std::vector<char> bytes;
        ReadResult read = readWholeFile(path, MOST_PERSONAL_BYTES, true, &bytes);
        // Only a file that does not exist is created. Any other failure to open, such as a lack of
        // permission, goes on to the error below.
        if (read.status == READ_CANNOT_OPEN && read.error == ENOENT) {
            // Missing: made, empty, with the folders it needs.
            std::error_code ignored;
            const std::filesystem::path file(path);
            if (file.has_parent_path()) {
                // An error here is not looked at, because a folder that could not be made shows
                // itself when fopen fails next.
                std::filesystem::create_directories(file.parent_path(), ignored);
            }
            // Append mode creates the file without emptying it, should another program have made
            // it since the read above.
            std::FILE* made = std::fopen(path, "ab");
            if (made == nullptr || std::fclose(made) != 0) {
                return fail(speller, SPELLER_CANNOT_READ,
                            "cannot read " + what + ": " + std::strerror(errno));
            }
            read = {READ_DONE, 0, 0};
        }
        if (read.status == READ_CANNOT_OPEN) {
            read.status = READ_FAILED; // "cannot read personal list", as it always said
        }
        if (read.status != READ_DONE) {
            return failedRead(speller, read, what, MOST_PERSONAL_BYTES);
        }
        std::unordered_set<std::string> words;
        readPersonalWords(bytes, &words);
        speller->personal.insert(words.begin(), words.end());
        speller->personal_path = path;
        speller->message.clear();
        return static_cast<int32_t>(SPELLER_DONE);
    });
}

// Checks the word, writes it to the personal list's file if one is set, and only then puts it in
// the set, so a word whose write failed is not accepted either.
int32_t addWord(Speller* speller, const char* word, size_t length) {
    if (speller == nullptr || word == nullptr) {
        return SPELLER_BAD_CALL;
    }
    // Made with the given length, so that a NUL inside the word is kept and found by the test
    // below. The set of refused characters needs its length of 7 for the same reason: it ends with
    // a NUL.
    const std::string spelled(word, length);
    if (length == 0 ||
        spelled.find_first_of(std::string(" \t\r\n\v\f\0", 7)) != std::string::npos) {
        return fail(speller, SPELLER_REFUSED_WORD,
                    "not one word: a word is not empty and holds no white space, line end or NUL");
    }
    return guarded(speller, [&] {
        // The lists' apostrophe: "zorbly’s" added is "zorbly's", as it is checked.
        std::string plain;
        for (size_t at = 0; at < spelled.size(); ++at) {
            // U+2019 is three bytes in UTF-8. When they match, one ' is written and at moves on by
            // 2, with the loop's own step making the third. compare stops at the string's end, so
            // a cut-off sequence does not match and is copied byte by byte.
            const bool apostrophe = spelled.compare(at, 3, "\xE2\x80\x99") == 0;
            plain.push_back(apostrophe ? '\'' : spelled[at]);
            at += apostrophe ? 2 : 0;
        }
        if (!speller->personal_path.empty()) {
            std::FILE* file = std::fopen(speller->personal_path.c_str(), "ab");
            bool written = file != nullptr && std::fprintf(file, "%s\n", plain.c_str()) > 0;
            const int error = errno;
            // fclose stands before `written` so that an opened file is closed even when the print
            // failed. Its result counts too, since buffered bytes may reach the disk only at the
            // close.
            written = file != nullptr && std::fclose(file) == 0 && written;
            if (!written) {
                return fail(speller, SPELLER_CANNOT_WRITE,
                            "cannot write the personal list " + speller->personal_path + ": " +
                                std::strerror(error));
            }
        }
        speller->personal.insert(plain);
        speller->message.clear();
        return static_cast<int32_t>(SPELLER_DONE);
    });
}

// Takes the personal list's path away for the length of the call, so that addWord finds it empty
// and skips the file, then puts it back whether or not the word was accepted. Checks and
// apostrophes are thus the same as addWord's.
int32_t acceptWord(Speller* speller, const char* word, size_t length) {
    if (speller == nullptr) {
        return SPELLER_BAD_CALL;
    }
    const std::string path = std::move(speller->personal_path);
    speller->personal_path.clear();
    const int32_t status = addWord(speller, word, length);
    speller->personal_path = path;
    return status;
}

int32_t removeWord(Speller* speller, const char* word, size_t length) {
    if (speller == nullptr || word == nullptr) {
        return SPELLER_BAD_CALL;
    }
    return guarded(speller, [&] {
        std::string plain(word, length);
        // Changes U+2019 to ' just as addWord does before storing, so that a word can be taken
        // back in the spelling it was added with.
        for (size_t at = plain.find("\xE2\x80\x99"); at != std::string::npos;
             at = plain.find("\xE2\x80\x99", at)) {
            plain.replace(at, 3, "'");
        }
        speller->personal.erase(plain);
        return static_cast<int32_t>(SPELLER_DONE);
    });
}

int32_t setSpellerLayout(Speller* speller, KeyboardLayout layout) {
    // startTypoCosts answers 0 for a layout it does not take. The layout is recorded only after it
    // succeeds, so that spellerLayout names the one the costs were made for.
    if (speller == nullptr || startTypoCosts(layout, &speller->typo) == 0) {
        return SPELLER_BAD_CALL;
    }
    speller->layout = layout;
    return SPELLER_DONE;
}

KeyboardLayout spellerLayout(const Speller* speller) {
    return speller != nullptr ? speller->layout : QWERTY;
}

int32_t setIgnoreCase(Speller* speller, int32_t ignore_case) {
    if (speller == nullptr) {
        return SPELLER_BAD_CALL;
    }
    speller->ignore_case = ignore_case != 0;
    return SPELLER_DONE;
}

int32_t checkWord(const Speller* speller, const char* word, size_t length) {
    if (speller == nullptr || word == nullptr) {
        return SPELLER_BAD_CALL;
    }
    if (!speller->has_list) {
        return SPELLER_NO_LIST;
    }
    // Has a try of its own because guarded writes to the speller's message, and this call takes a
    // const speller that several threads may be reading.
    try {
        const std::string spelled(word, length);
        // The encoding is judged from this word's bytes alone: not valid UTF-8 means Latin-1,
        // whatever the lists are in.
        return knownByParts(*speller, spelled, !isUtf8(spelled.data(), spelled.size())) ? 1 : 0;
    } catch (const std::bad_alloc&) {
        return SPELLER_NO_MEMORY;
    }
}

int32_t checkText(const Speller* speller, const char* text, size_t length,
                  std::vector<UnknownSpan>* spans) {
    if (speller == nullptr || (text == nullptr && length > 0) || spans == nullptr) {
        return SPELLER_BAD_CALL;
    }
    if (!speller->has_list) {
        return SPELLER_NO_LIST;
    }
    try {
        // A null text is let through when its length is 0, and is passed on as an empty string so
        // that no null pointer reaches the search.
        findUnknownWords(*speller, text != nullptr ? text : "", length, spans);
        return SPELLER_DONE;
    } catch (const std::bad_alloc&) {
        // Spans found before memory ran out are dropped, so that a partial answer is not taken for
        // the whole.
        spans->clear();
        return SPELLER_NO_MEMORY;
    }
}

int32_t suggestSpellings(const Speller* speller, const char* text, int32_t want,
                         Word suggestions[MAX_MATCHES]) {
    // want is held to MAX_MATCHES because that is the room the caller's array has.
    if (speller == nullptr || text == nullptr || suggestions == nullptr || want < 1 ||
        want > MAX_MATCHES) {
        return SPELLER_BAD_CALL;
    }
    if (!speller->has_list) {
        return SPELLER_NO_LIST;
    }
    try {
        return findSuggestions(*speller, text, want, suggestions);
    } catch (const std::bad_alloc&) {
        return SPELLER_NO_MEMORY;
    }
}

const Table* spellerWords(const Speller* speller) {
    // Points into the speller's own list, which adding another list replaces: what was read
    // through it must be fetched again afterwards.
    return speller != nullptr && speller->has_list ? &speller->list.words : nullptr;
}

const KeptTable* spellerKeys(const Speller* speller) {
    return speller != nullptr && speller->has_list ? speller->list.keys : nullptr;
}

int32_t setKeepKeys(Speller* speller, int32_t keep) {
    // Refused once a list is held, because addList reads keep_keys at the time it builds.
    if (speller == nullptr || speller->has_list) {
        return SPELLER_BAD_CALL;
    }
    speller->keep_keys = keep != 0;
    return SPELLER_DONE;
}

int32_t findSpellerKey(const Speller* speller, const char* key) {
    return speller != nullptr && key != nullptr ? findKey(speller->list, key) : -1;
}

int32_t spellerSpellingCount(const Speller* speller, int32_t key) {
    // A position outside the keys counts as having no spellings, which spellerSpellingAt relies on
    // for its own checks.
    if (speller == nullptr || !speller->has_list || key < 0 || key >= keyCount(speller->list)) {
        return 0;
    }
    return spellingCount(speller->list, key);
}

int32_t spellerSpellingAt(const Speller* speller, int32_t key, int32_t k) {
    // The count is 0 for a null speller, for one with no list and for a key out of range, so every
    // k is refused in those cases and the list below is reached only with a valid pair.
    if (k < 0 || k >= spellerSpellingCount(speller, key)) {
        return -1;
    }
    return spellingAt(speller->list, key, k);
}

int32_t spellerIsLatin1(const Speller* speller) {
    return speller != nullptr && speller->has_list && speller->list.latin1 ? 1 : 0;
}

int32_t isPersonalWord(const Speller* speller, const char* word) {
    // Compares the bytes exactly, with no change of case or apostrophe: after addWord of a word
    // with U+2019, it is the form with ' that is found here.
    return speller != nullptr && word != nullptr && speller->personal.count(word) != 0 ? 1 : 0;
}

} // namespace dict
