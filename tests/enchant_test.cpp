// The Enchant provider's languages: which list packages answer for which tags, the largest list
// of a language first, and the tag forms Enchant asks with. The provider itself is run by real
// clients in CI (enchant-2, Python's enchant, Emacs).
#include "enchant/installed_lists.h"
#include "test_support.h"

#include <string>
#include <vector>

namespace {

// Whole vectors are compared, so the order of the tags counts too: wngerman must give de_DE before
// de_AT. A size suffix such as -huge leaves the tags as they are, and the unknown wnonesuch gives
// an empty vector.
TEST(InstalledLists, GivesEachListPackageItsLanguages) {
    const struct {
        const char* package;
        std::vector<std::string> tags;
    } cases[] = {
        {"wamerican", {"en_US"}},
        {"wamerican-insane", {"en_US"}},
        {"wbritish-huge", {"en_GB"}},
        {"wngerman", {"de_DE", "de_AT"}},
        {"wfrench", {"fr_FR", "fr_BE"}},
        {"wgalician-minimos", {"gl_ES"}},
        {"wnonesuch", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tagsOfWordList(c.package), c.tags) << c.package;
    }
    // The country decides as well as the language: de_CH gives qwertz though no list above has
    // that tag. A hyphen and small letters are taken too, as fr-be shows.
    EXPECT_EQ(layoutOfTag("de_CH"), "qwertz");
    EXPECT_EQ(layoutOfTag("fr-be"), "azerty");
    EXPECT_EQ(layoutOfTag("en_US"), "qwerty");
}

TEST(InstalledLists, FindsTheLargestListOfEachLanguageThatIsThere) {
    ScratchDirectory scratch;
    std::filesystem::create_directories(scratch.path() / "registry");
    std::filesystem::create_directories(scratch.path() / "dict");
    // Writes the two files a list package is found by: its registry entry, whose Hash-Name line
    // gives the list's file name, and that file under dict. Empty words leave the second one out.
    const auto registered = [&](const char* package, const char* name, const std::string& words) {
        scratch.write(std::string("registry/") + package,
                      std::string("Language: x\nHash-Name: ") + name + "\n");
        if (!words.empty()) {
            scratch.write(std::string("dict/") + name, words);
        }
    };
    // These two compete for en_US, with 4 bytes against 14, so exactly one of them may appear in
    // the result.
    registered("wamerican", "american-english", "the\n");
    registered("wamerican-huge", "american-english-huge", "the\nthen\nthem\n");
    registered("wngerman", "ngerman", "der\n");
    registered("wbritish", "british-english", ""); // registered, its file gone
    // Here the list's file does exist, but the package has no tags, so it must add no entry.
    registered("wnonesuch", "nonesuch", "x\n");
    const std::vector<InstalledList> installed = findInstalledLists(
        (scratch.path() / "registry").string(), (scratch.path() / "dict").string());
    std::vector<std::string> tags;
    tags.reserve(installed.size());
    for (const InstalledList& list : installed) {
        tags.push_back(list.tag);
    }
    // One entry a tag, in the order of the tags: ngerman gives two, the two American lists share
    // one, and en_GB has none because its file is missing.
    EXPECT_EQ(tags, (std::vector<std::string>{"de_AT", "de_DE", "en_US"}));
    const struct {
        const char* asked;
        const char* list; // its file's name, "" for none
    } asks[] = {
        {"en_US", "american-english-huge"},
        {"en_US.UTF-8", "american-english-huge"},
        {"en-us", "american-english-huge"},
        {"en", "american-english-huge"},
        {"de", "ngerman"},
        {"en_GB", ""},
        {"fr_FR", ""},
    };
    for (const auto& a : asks) {
        // A null result is shown as "", which stands for no list. A bare "en" finds the en_US
        // list, but en_GB must not fall back to it: a region that was asked for has to match.
        const InstalledList* list = listForTag(installed, a.asked);
        EXPECT_EQ(list != nullptr ? std::filesystem::path(list->path).filename().string()
                                  : std::string(),
                  a.list)
            << a.asked;
    }
    EXPECT_EQ(listForTag(installed, "de_DE")->layout, "qwertz");
}

} // namespace
