#!/usr/bin/env python3
"""Single typing slips over a word list, one "TYPED MEANT" pair a line, for measuring suggestions.

Each slip is one of the four that typists make: a key beside the one meant (on the physical,
staggered keyboard of the layout), two neighbouring letters swapped, a letter left out, a letter
typed twice. A slip that is itself a word of the list is drawn again, so every typed text is a
misspelling. The same seed gives the same slips.

  make_slips.py LIST WORDS LAYOUT SEED COUNT
LIST is the whole list (to reject slips that are words), WORDS the words to slip on.
"""
import random
import sys

ROWS = {
    "qwerty": ["qwertyuiop", "asdfghjkl", "zxcvbnm"],
    "qwertz": ["qwertzuiop", "asdfghjkl", "yxcvbnm"],
    "azerty": ["azertyuiop", "qsdfghjklm", "wxcvbn"],
}


def neighbours(layout):
    """The keys beside each letter key: along its row, and the two each above and below that a
    staggered keyboard puts beside it (a touches q, w, s and z on QWERTY)."""
    rows = ROWS[layout]
    near = {}
    for r, row in enumerate(rows):
        for c, key in enumerate(row):
            keys = set()
            for dc in (-1, 1):
                if 0 <= c + dc < len(row):
                    keys.add(row[c + dc])
            if r > 0:
                for cc in (c, c + 1):
                    if 0 <= cc < len(rows[r - 1]):
                        keys.add(rows[r - 1][cc])
            if r + 1 < len(rows):
                for cc in (c - 1, c):
                    if 0 <= cc < len(rows[r + 1]):
                        keys.add(rows[r + 1][cc])
            near[key] = sorted(keys)
    return near


def slip(word, near, rng):
    kind = rng.choice(("key", "swap", "leave", "double"))
    places = [i for i, c in enumerate(word) if c in near]
    if not places:
        return None
    i = rng.choice(places)
    if kind == "key":
        return word[:i] + rng.choice(near[word[i]]) + word[i + 1:]
    if kind == "swap":
        if i + 1 >= len(word) or word[i] == word[i + 1]:
            return None
        return word[:i] + word[i + 1] + word[i] + word[i + 2:]
    if kind == "leave":
        return word[:i] + word[i + 1:] if len(word) > 1 else None
    return word[:i + 1] + word[i] + word[i + 1:]


def main():
    list_path, words_path, layout, seed, count = sys.argv[1:6]
    with open(list_path, encoding="utf-8", errors="surrogateescape") as f:
        known = {line.rstrip("\n") for line in f}
    known_small = {w.lower() for w in known}
    with open(words_path, encoding="utf-8", errors="surrogateescape") as f:
        words = [line.rstrip("\n") for line in f if line.strip()]
    rng = random.Random(int(seed))
    near = neighbours(layout)
    out = []
    while len(out) < int(count):
        meant = rng.choice(words)
        typed = slip(meant, near, rng)
        if typed and typed not in known and typed.lower() not in known_small:
            out.append(f"{typed} {meant}")
    sys.stdout.write("\n".join(out) + "\n")


main()
