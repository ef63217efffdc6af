// The word lists a Debian machine has installed, as Enchant's languages: dictionaries-common
// registers each list package in /var/lib/dictionaries-common/wordlist/ (a file named for the
// package, "wamerican-huge", saying "Hash-Name: american-english-huge", the list's name in
// /usr/share/dict). Each package is one language's (wngerman: de_DE), the largest list of a
// language answering for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dict {

struct InstalledList {
    std::string tag;    // the language's tag, "en_US"
    std::string path;   // the list, "/usr/share/dict/american-english-huge"
    uintmax_t size;     // its bytes: the largest of a tag is used
    std::string layout; // the keyboard its users type on: "qwerty", "qwertz", "azerty"
};

// The tags of a list package by its name ("wamerican-large": {"en_US"}); none for a package
// this table does not know.
std::vector<std::string> tagsOfWordList(const std::string& package);

// The keyboard layout a language's users type on, by its tag: QWERTZ for German, AZERTY for
// French, QWERTY otherwise.
std::string layoutOfTag(const std::string& tag);

// The lists registered in registry (dictionaries-common's wordlist folder) whose file is in
// lists (/usr/share/dict), one for each tag, the largest; in tag order.
std::vector<InstalledList> findInstalledLists(const std::string& registry,
                                              const std::string& lists);

// The list for a tag as Enchant asks ("en_US", "en_US.UTF-8", "en-us", or "en" for the first
// of its language); null for none.
const InstalledList* listForTag(const std::vector<InstalledList>& installed,
                                const std::string& tag);

} // namespace dict
