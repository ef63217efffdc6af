// The C API: each function a thin call of the speller's, with C's types, and no exception out.
#include "dictionary_speller.h"
#include "speller.h"

#include <cstring>
#include <string>
#include <vector>

#ifndef DICTIONARY_VERSION
// Used where neither the build nor a header above has defined the macro, so dictionary_version has
// a string to return either way.
#define DICTIONARY_VERSION "unknown"
#endif
#ifndef DICTIONARY_VERSION_NUMBER
// Guarded apart from the string, so a build that sets just one of the two still gets the default
// for the other.
#define DICTIONARY_VERSION_NUMBER 0
#endif

// The opaque handle is the speller itself.
struct DictionarySpeller {
    // Owned by the handle. It is never null in a handle that create returns, and it is released
    // together with the handle.
    dict::Speller* speller;
};

namespace {

// Turns a null handle into a null speller, so the functions below can pass their argument on
// without reading through it.
dict::Speller* of(const DictionarySpeller* handle) {
    return handle != nullptr ? handle->speller : nullptr;
}

} // namespace

extern "C" {

const char* dictionary_version(void) {
    return DICTIONARY_VERSION;
}

int32_t dictionary_version_number(void) {
    return DICTIONARY_VERSION_NUMBER;
}

DictionarySpeller* dictionary_speller_create(void) {
    dict::Speller* speller = dict::createSpeller();
    if (speller == nullptr) {
        return nullptr;
    }
    // Set before the handle exists, so the choice is in force before a caller can load a list.
    dict::setKeepKeys(speller, 0); // the C API checks and suggests: no nearest words
    // The handle is the caller's, freed by dictionary_speller_free.
    // cppcheck-suppress [unusedAllocatedMemory, unreadVariable]
    auto* handle = new (std::nothrow) DictionarySpeller{speller};
    if (handle != nullptr) {
        return handle;
    }
    // Without a handle nobody would own the speller. The nothrow new gives null here instead of
    // throwing through C.
    dict::freeSpeller(speller);
    return nullptr;
}

void dictionary_speller_free(DictionarySpeller* speller) {
    // Null is a no-op. The inner speller goes first, because its pointer is read from the handle.
    if (speller != nullptr) {
        dict::freeSpeller(speller->speller);
        delete speller;
    }
}

const char* dictionary_speller_message(const DictionarySpeller* speller) {
    return dict::spellerMessage(of(speller));
}

int32_t dictionary_speller_load_list(DictionarySpeller* speller, const char* path) {
    return dict::addListFile(of(speller), path, nullptr);
}

int32_t dictionary_speller_load_list_bytes(DictionarySpeller* speller, const char* bytes,
                                           size_t size, const char* name) {
    // A null name is allowed, and the list is then called "(bytes)".
    return dict::addListBytes(of(speller), bytes, size, name != nullptr ? name : "(bytes)",
                              nullptr);
}

int32_t dictionary_speller_load_commonness(DictionarySpeller* speller, const char* path) {
    return dict::setCommonnessFile(of(speller), path);
}

int32_t dictionary_speller_set_personal_list(DictionarySpeller* speller, const char* path) {
    return dict::setPersonalList(of(speller), path);
}

int32_t dictionary_speller_set_layout(DictionarySpeller* speller, const char* layout) {
    dict::KeyboardLayout found = dict::QWERTY;
    // Null is tested first, so the lookup sees just real strings. The QWERTY above is a mere
    // starting value: an unknown name ends in an error, not in that layout.
    if (layout == nullptr || dict::findKeyboardLayout(layout, &found) == 0) {
        return dict::SPELLER_BAD_CALL;
    }
    return dict::setSpellerLayout(of(speller), found);
}

int32_t dictionary_speller_set_ignore_case(DictionarySpeller* speller, int32_t ignore_case) {
    return dict::setIgnoreCase(of(speller), ignore_case);
}

int32_t dictionary_speller_check(const DictionarySpeller* speller, const char* word,
                                 size_t length) {
    return dict::checkWord(of(speller), word, length);
}

int32_t dictionary_speller_check_text(const DictionarySpeller* speller, const char* text,
                                      size_t length, DictionarySpan* spans, size_t most) {
    // Null spans are fine when most is 0: nothing is written and the caller learns the count
    // alone.
    if (spans == nullptr && most > 0) {
        return dict::SPELLER_BAD_CALL;
    }
    try {
        std::vector<dict::UnknownSpan> found;
        const int32_t status = dict::checkText(of(speller), text, length, &found);
        if (status != dict::SPELLER_DONE) {
            return status;
        }
        for (size_t k = 0; k < found.size() && k < most; ++k) {
            // Filled by position, in the order DictionarySpan declares its members, so a change of
            // order there must be made here too.
            spans[k] = {found[k].begin, found[k].end, found[k].line, found[k].column,
                        found[k].kind};
        }
        // The count of all unknown words, not of the spans written: with 5 found and most 2, two
        // spans are filled and 5 is returned, so the caller can see that its array was too short.
        return static_cast<int32_t>(found.size());
    } catch (...) {
        return dict::SPELLER_NO_MEMORY;
    }
}

int32_t dictionary_speller_suggest(const DictionarySpeller* speller, const char* word,
                                   size_t length, char* buffer, size_t size, int32_t most) {
    // A null buffer needs size 0. DICTIONARY_MOST_SUGGESTIONS must not exceed MAX_MATCHES, the
    // number of slots in found below.
    if (word == nullptr || (buffer == nullptr && size > 0) || most < 1 ||
        most > DICTIONARY_MOST_SUGGESTIONS) {
        return dict::SPELLER_BAD_CALL;
    }
    try {
        const std::string text(word, length);
        // The call below takes a C string, which would end at the NUL and get suggestions for the
        // first part alone.
        if (text.find('\0') != std::string::npos) {
            return 0; // no word of the lists holds a NUL, nor is near one
        }
        dict::Word found[dict::MAX_MATCHES];
        const int32_t count = dict::suggestSpellings(of(speller), text.c_str(), most, found);
        // Below -1 is an error status. A count of -1 passes on, skips the loop and is returned as
        // 0 suggestions.
        if (count < -1) {
            return count;
        }
        int32_t written = 0;
        size_t at = 0;
        for (int32_t k = 0; k < count; ++k) {
            const size_t bytes = std::strlen(found[k]) + 1;
            // Suggestions lie back to back, each with its NUL. The first that does not fit ends
            // the list, so what is written is the best ones in order: with size 10, "cans" takes 5
            // bytes, "can's" would need 6 more, and 1 is returned.
            if (at + bytes > size) {
                break;
            }
            std::memcpy(buffer + at, found[k], bytes);
            at += bytes;
            ++written;
        }
        return written;
    } catch (...) {
        return dict::SPELLER_NO_MEMORY;
    }
}

int32_t dictionary_speller_add_word(DictionarySpeller* speller, const char* word, size_t length) {
    return dict::addWord(of(speller), word, length);
}

int32_t dictionary_speller_remove_word(DictionarySpeller* speller, const char* word,
                                       size_t length) {
    return dict::removeWord(of(speller), word, length);
}

} // extern "C"
