// Several lists are read as one: each added in turn to a speller of their own, which takes the
// place of the settings' once all are read, so that a list that cannot be read changes nothing.
#include "lists.h"

#include "query/installed_files.h"

#include <cstdio>
#include <memory>

namespace dict {

bool loadLists(const std::vector<std::string>& paths, ServerSettings* settings, std::string* why,
               const std::function<void(size_t)>& loaded_one) {
    if (paths.empty()) {
        *why = "no word list given";
        return false;
    }
    std::unique_ptr<Speller, void (*)(Speller*)> loaded(createSpeller(), freeSpeller);
    if (loaded == nullptr) {
        *why = "out of memory";
        return false;
    }
    setKeepKeys(loaded.get(), 0); // the server checks and suggests: no nearest words
    for (size_t k = 0; k < paths.size(); ++k) {
        if (addListFile(loaded.get(), paths[k].c_str(), nullptr) != SPELLER_DONE) {
            *why = spellerMessage(loaded.get());
            return false;
        }
        loaded_one(k + 1);
    }
    // Without the installed file, the suggestions rank by closeness alone.
    setCommonnessFile(loaded.get(), installedFile("english-commonness.txt").c_str());
    setSpellerLayout(loaded.get(), settings->layout);
    // A personal list that cannot be read leaves the server checking all the same: the words
    // added then last while it runs.
    if (!settings->personal_list.empty() &&
        setPersonalList(loaded.get(), settings->personal_list.c_str()) != SPELLER_DONE) {
        std::fprintf(stderr, "dictionary-lsp: %s; words added are kept only while it runs\n",
                     spellerMessage(loaded.get()));
        settings->personal_list.clear();
    }
    if (settings->workers->workspaces.empty() &&
        !startWorkers(settings->workers, 0, settings->layout)) {
        *why = "out of memory";
        return false;
    }
    freeSpeller(settings->speller);
    settings->speller = loaded.release();
    return true;
}

} // namespace dict
