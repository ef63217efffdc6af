// Finding the installed word lists and their languages.
#include "installed_lists.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace dict {

namespace {

// Each list package of Debian and its languages, by the package's name before any size suffix
// ("-small", "-large", "-huge", "-insane").
struct LanguageOfList {
    const char* package;
    // cppcheck-suppress unusedStructMember ; read through find_if's pointer
    const char* tags; // space-separated
};
// Package names stand here without a size suffix, because the lookup compares them with what
// baseName leaves; "wgalician-minimos" stays whole, as "-minimos" is not one of the suffixes
// removed. Tags must be written as normalTag writes them, since listForTag compares them exactly.
const LanguageOfList LIST_LANGUAGES[] = {
    {"wamerican", "en_US"},     {"wbritish", "en_GB"},
    {"wcanadian", "en_CA"},     {"wngerman", "de_DE de_AT"},
    {"wogerman", "de_DE"},      {"wswiss", "de_CH"},
    {"wfrench", "fr_FR fr_BE"}, {"witalian", "it_IT"},
    {"wspanish", "es_ES"},      {"wportuguese", "pt_PT"},
    {"wbrazilian", "pt_BR"},    {"wdutch", "nl_NL"},
    {"wdanish", "da_DK"},       {"wswedish", "sv_SE"},
    {"wnorwegian", "nb_NO"},    {"wpolish", "pl_PL"},
    {"wcatalan", "ca_ES"},      {"wbulgarian", "bg_BG"},
    {"wukrainian", "uk_UA"},    {"wgalician-minimos", "gl_ES"},
    {"wfaroese", "fo_FO"},      {"wirish", "ga_IE"},
    {"wmanx", "gv_GB"},         {"wesperanto", "eo"},
    {"wgaelic", "gd_GB"},       {"wfinnish", "fi_FI"},
};

std::string baseName(const std::string& package) {
    for (const char* suffix : {"-small", "-large", "-huge", "-insane"}) {
        const std::string s = suffix;
        // The strict comparison keeps the subtraction below from wrapping on a short name, and
        // leaves a name that is nothing but a suffix whole.
        if (package.size() > s.size() &&
            package.compare(package.size() - s.size(), s.size(), s) == 0) {
            return package.substr(0, package.size() - s.size());
        }
    }
    return package;
}

// The Hash-Name of a registration file: the list's name in the lists' folder.
std::string hashNameIn(const std::filesystem::path& registration) {
    // A file that cannot be opened yields no lines, so it ends as "", like one without the field.
    std::ifstream in(registration);
    std::string line;
    while (std::getline(in, line)) {
        const std::string field = "Hash-Name:";
        if (line.compare(0, field.size(), field) == 0) {
            const size_t start = line.find_first_not_of(" \t", field.size());
            return start == std::string::npos ? "" : line.substr(start);
        }
    }
    return "";
}

// "en-us" and "en_US.UTF-8" as "en_US".
std::string normalTag(const std::string& tag) {
    // Without a '.' or '@' the search gives npos, and substr then keeps the whole tag.
    std::string normal = tag.substr(0, tag.find_first_of(".@"));
    std::replace(normal.begin(), normal.end(), '-', '_');
    // The first underscore parts language from country: in "EN_us" it is at 2, so places 0 and 1
    // become small and 3 and 4 capital. Without one, the whole tag becomes small.
    const size_t bar = normal.find('_');
    for (size_t k = 0; k < normal.size(); ++k) {
        const char c = normal[k];
        const bool country = bar != std::string::npos && k > bar;
        normal[k] = country && c >= 'a' && c <= 'z'    ? static_cast<char>(c - 'a' + 'A')
                    : !country && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a')
                                                       : c;
    }
    return normal;
}

} // namespace

std::vector<std::string> tagsOfWordList(const std::string& package) {
    const std::string base = baseName(package);
    const auto* row = std::find_if(std::begin(LIST_LANGUAGES), std::end(LIST_LANGUAGES),
                                   [&](const LanguageOfList& r) { return base == r.package; });
    if (row == std::end(LIST_LANGUAGES)) {
        return {};
    }
    std::vector<std::string> tags;
    const std::string all = row->tags;
    // For "de_DE de_AT" the first end is 5 and the next start 6; then no space is found, min gives
    // the length 11, and at becomes 12, which ends the loop.
    for (size_t at = 0; at < all.size();) {
        const size_t end = std::min(all.find(' ', at), all.size());
        tags.push_back(all.substr(at, end - at));
        at = end + 1;
    }
    return tags;
}

std::string layoutOfTag(const std::string& tag) {
    // The country plays no part: "de-AT" and "de_CH" both come down to "de".
    const std::string language = normalTag(tag).substr(0, 2);
    return language == "de" ? "qwertz" : language == "fr" ? "azerty" : "qwerty";
}

std::vector<InstalledList> findInstalledLists(const std::string& registry,
                                              const std::string& lists) {
    // Keyed by tag, so that packages sharing a language compete for one entry, and so that the
    // result comes out in tag order, on which listForTag relies for a language alone.
    std::map<std::string, InstalledList> by_tag;
    std::error_code error;
    // With the error code, a registry that cannot be opened gives an empty walk instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(registry, error)) {
        const std::vector<std::string> tags = tagsOfWordList(entry.path().filename().string());
        const std::string name = hashNameIn(entry.path());
        // A slash could lead out of the lists' folder, and an absolute name would replace that
        // folder in the join below.
        if (tags.empty() || name.empty() || name.find('/') != std::string::npos) {
            continue;
        }
        const std::filesystem::path list = std::filesystem::path(lists) / name;
        // On failure the size returned is the largest uintmax_t, which would beat every real list,
        // so the error must be checked before the size is used. A successful call clears the error
        // left by an earlier entry.
        const uintmax_t size = std::filesystem::file_size(list, error);
        if (error) {
            continue; // registered, but not there
        }
        for (const std::string& tag : tags) {
            const auto found = by_tag.find(tag);
            // Of equal sizes the first one met stays, and the directory walk promises no order.
            // wngerman and wogerman meet here over de_DE.
            if (found == by_tag.end() || found->second.size < size) {
                by_tag[tag] = {tag, list.string(), size, layoutOfTag(tag)};
            }
        }
    }
    std::vector<InstalledList> installed;
    std::transform(by_tag.begin(), by_tag.end(), std::back_inserter(installed),
                   [](const auto& entry) { return entry.second; });
    return installed;
}

// The pointer returned points into installed, so it holds only while that vector lives unchanged.
const InstalledList* listForTag(const std::vector<InstalledList>& installed,
                                const std::string& tag) {
    const std::string normal = normalTag(tag);
    auto found = std::find_if(installed.begin(), installed.end(),
                              [&](const InstalledList& list) { return list.tag == normal; });
    if (found == installed.end() && normal.find('_') == std::string::npos) {
        // A language alone ("en"): its first country's list.
        found = std::find_if(installed.begin(), installed.end(), [&](const InstalledList& list) {
            // The underscore makes the whole language match: "g" looks for "g_" and so does not
            // find "gl_ES". With en_CA and en_US installed, "en" gives en_CA.
            return list.tag.compare(0, normal.size() + 1, normal + "_") == 0;
        });
    }
    return found != installed.end() ? &*found : nullptr;
}

} // namespace dict
