// The Enchant provider: Enchant 2's module interface (enchant-provider.h) over the speller's C
// API. Enchant asks it for a language's dictionary by tag; each dictionary is a speller over the
// installed list of that language (installed_lists.h), with the keyboard its users type on and,
// for English, how common each word is. Enchant keeps the personal word list and the session's
// exclusions itself; words added or removed here last while the program runs.
#include "installed_lists.h"
#include "speller/dictionary_speller.h"

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <enchant-provider.h>
#include <glib.h>
#include <string>
#include <vector>

#ifndef DICTIONARY_COMMONNESS_FROM_MODULE
#define DICTIONARY_COMMONNESS_FROM_MODULE "../../../share/dictionary/english-commonness.txt"
#endif

namespace {

// How common each English word is: the file the dictionary package installs, found from the
// folder this module was loaded from; "" where that cannot be told.
std::string commonnessFile() {
    Dl_info info = {};
    if (dladdr(reinterpret_cast<void*>(&commonnessFile), &info) == 0 || info.dli_fname == nullptr) {
        return "";
    }
    const std::string module = info.dli_fname;
    const size_t slash = module.rfind('/');
    return slash == std::string::npos
               ? ""
               : module.substr(0, slash + 1) + DICTIONARY_COMMONNESS_FROM_MODULE;
}

// Where the lists are registered and kept; a setting for tests and for other systems.
std::vector<dict::InstalledList> installedLists() {
    const char* registry = std::getenv("DICTIONARY_WORDLIST_REGISTRY");
    const char* lists = std::getenv("DICTIONARY_WORDLIST_FOLDER");
    return dict::findInstalledLists(registry != nullptr ? registry
                                                        : "/var/lib/dictionaries-common/wordlist",
                                    lists != nullptr ? lists : "/usr/share/dict");
}

DictionarySpeller* spellerOf(EnchantDict* me) {
    return static_cast<DictionarySpeller*>(me->user_data);
}

// 0 for a word known, 1 for one not, -1 for trouble, as Enchant counts.
int check(EnchantDict* me, const char* const word, size_t length) {
    const int32_t known = dictionary_speller_check(spellerOf(me), word, length);
    return known == 1 ? 0 : known == 0 ? 1 : -1;
}

// The suggestions, best first, as Enchant frees them: a NULL-ended array of GLib strings.
char** suggest(EnchantDict* me, const char* const word, size_t length, size_t* out_count) {
    char buffer[DICTIONARY_SUGGESTIONS_SIZE];
    const int32_t count = dictionary_speller_suggest(spellerOf(me), word, length, buffer,
                                                     sizeof buffer, DICTIONARY_MOST_SUGGESTIONS);
    *out_count = 0;
    if (count <= 0) {
        return nullptr;
    }
    char** suggestions = g_new0(char*, static_cast<size_t>(count) + 1);
    const char* at = buffer;
    for (int32_t k = 0; k < count; ++k) {
        suggestions[k] = g_strdup(at);
        at += std::strlen(at) + 1;
    }
    *out_count = static_cast<size_t>(count);
    return suggestions;
}

void addWord(EnchantDict* me, const char* const word, size_t length) {
    dictionary_speller_add_word(spellerOf(me), word, length);
}

void removeWord(EnchantDict* me, const char* const word, size_t length) {
    dictionary_speller_remove_word(spellerOf(me), word, length);
}

EnchantDict* requestDict(EnchantProvider* me, const char* const tag) {
    const std::vector<dict::InstalledList> installed = installedLists();
    const dict::InstalledList* list = dict::listForTag(installed, tag);
    if (list == nullptr) {
        enchant_provider_set_error(me, "no word list of that language is installed");
        return nullptr;
    }
    DictionarySpeller* speller = dictionary_speller_create();
    if (speller == nullptr || dictionary_speller_load_list(speller, list->path.c_str()) != 0) {
        enchant_provider_set_error(me, speller != nullptr ? dictionary_speller_message(speller)
                                                          : "out of memory");
        dictionary_speller_free(speller);
        return nullptr;
    }
    const char* layout = std::getenv("DICTIONARY_LAYOUT");
    if (layout == nullptr || dictionary_speller_set_layout(speller, layout) != 0) {
        dictionary_speller_set_layout(speller, list->layout.c_str());
    }
    if (list->tag.compare(0, 3, "en_") == 0) {
        // Without the file, which the dictionary package installs, closeness alone ranks.
        dictionary_speller_load_commonness(speller, commonnessFile().c_str());
    }
    auto* dict = g_new0(EnchantDict, 1);
    dict->user_data = speller;
    dict->check = check;
    dict->suggest = suggest;
    dict->add_to_personal = addWord;
    dict->add_to_session = addWord;
    dict->add_to_exclude = removeWord;
    return dict;
}

void disposeDict(EnchantProvider* /*me*/, EnchantDict* dict) {
    dictionary_speller_free(spellerOf(dict));
    g_free(dict);
}

int dictionaryExists(EnchantProvider* /*me*/, const char* const tag) {
    return dict::listForTag(installedLists(), tag) != nullptr ? 1 : 0;
}

const char* identify(EnchantProvider* /*me*/) {
    return "dictionary";
}

const char* describe(EnchantProvider* /*me*/) {
    return "Dictionary Provider";
}

// The tags of the lists installed, as Enchant frees them.
char** listDicts(EnchantProvider* /*me*/, size_t* out_count) {
    const std::vector<dict::InstalledList> installed = installedLists();
    *out_count = installed.size();
    if (installed.empty()) {
        return nullptr;
    }
    char** tags = g_new0(char*, installed.size() + 1);
    for (size_t k = 0; k < installed.size(); ++k) {
        tags[k] = g_strdup(installed[k].tag.c_str());
    }
    return tags;
}

void dispose(EnchantProvider* me) {
    g_free(me);
}

} // namespace

// The one symbol the module exports: Enchant calls it when it loads the module.
// NOLINTNEXTLINE(readability-identifier-naming): the name Enchant looks for
extern "C" __attribute__((visibility("default"))) EnchantProvider* init_enchant_provider(void) {
    auto* provider = g_new0(EnchantProvider, 1);
    provider->dispose = dispose;
    provider->request_dict = requestDict;
    provider->dispose_dict = disposeDict;
    provider->dictionary_exists = dictionaryExists;
    provider->identify = identify;
    provider->describe = describe;
    provider->list_dicts = listDicts;
    return provider;
}
