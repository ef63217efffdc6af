/* A C program against the installed speller: loads a list, checks the words it is given and
   prints each unknown one with its first suggestion, then a text's unknown spans.
     check-words LIST WORD...   */
#include <speller/dictionary_speller.h>

#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
    DictionarySpeller* speller;
    char suggestions[DICTIONARY_SUGGESTIONS_SIZE];
    DictionarySpan spans[8];
    const char* text = "teh dog sat on teh";
    int32_t found;
    int32_t k;
    int i;
    if (argc < 2) {
        fputs("usage: check-words LIST WORD...\n", stderr);
        return 2;
    }
    printf("library %s (%d)\n", dictionary_version(), (int)dictionary_version_number());
    speller = dictionary_speller_create();
    if (speller == NULL || dictionary_speller_load_list(speller, argv[1]) != 0) {
        fprintf(stderr, "check-words: %s\n", dictionary_speller_message(speller));
        dictionary_speller_free(speller);
        return 2;
    }
    for (i = 2; i < argc; ++i) {
        if (dictionary_speller_check(speller, argv[i], strlen(argv[i])) == 1) {
            printf("%s: known\n", argv[i]);
            continue;
        }
        found = dictionary_speller_suggest(speller, argv[i], strlen(argv[i]), suggestions,
                                           sizeof suggestions, 3);
        printf("%s: unknown; %s\n", argv[i], found > 0 ? suggestions : "(none)");
    }
    found = dictionary_speller_check_text(speller, text, strlen(text), spans, 8);
    for (k = 0; k < found && k < 8; ++k) {
        printf("span %d:%d %.*s\n", (int)spans[k].line, (int)spans[k].column,
               (int)(spans[k].end - spans[k].begin), text + spans[k].begin);
    }
    dictionary_speller_free(speller);
    return 0;
}
