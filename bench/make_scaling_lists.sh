#!/usr/bin/env bash
# Makes the word lists of the scaling benchmark (lookup-bench-big): tables of 10,000, 50,000,
# 200,000 and 1,000,000 words, all thinned evenly from one pool, so that every size holds the
# same mixture. The pool is the keys that dictionary-query makes of four Debian word lists: the
# largest English lists of SCOWL (wamerican-insane, wbritish-insane) with German (wngerman) and
# French (wfrench), 1,222,822 distinct keys. A key is the word with capitals made small,
# apostrophes and hyphens left out, and the Latin letters with marks made plain (é as e, ß as ss,
# æ as ae, ø as o, œ as oe, ł as l); words that are not then of 1 to 29 letters a..z are left
# out. The lists are too large to keep in the repository; they are made again in half a minute.
# Usage: bench/make_scaling_lists.sh [DIRECTORY]
#   DIRECTORY defaults to build/bench/scaling, where the bench preset's lookup-bench-big looks.
#   Needs python3 and the four packages:
#   apt-get install wamerican-insane wbritish-insane wngerman wfrench
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/bench/scaling}
dict=/usr/share/dict
lists=("$dict/american-english-insane" "$dict/british-english-insane" "$dict/ngerman" "$dict/french")
for list in "${lists[@]}"; do
  [[ -r $list ]] || { echo "make_scaling_lists.sh: $list is missing (see the usage line)" >&2; exit 1; }
done
mkdir -p "$out"
export LC_ALL=C
python3 - "${lists[@]}" >"$out/pool.txt" <<'PYTHON'
import sys, unicodedata
# Letters that are not a base letter with a mark, as dictionary-query folds them.
special = {'ß': 'ss', 'æ': 'ae', 'Æ': 'ae', 'ø': 'o', 'Ø': 'o', 'þ': 'th', 'Þ': 'th',
           'œ': 'oe', 'Œ': 'oe', 'ł': 'l', 'Ł': 'l', 'đ': 'd', 'Đ': 'd', 'ð': 'd', 'Ð': 'd'}
keys = set()
for path in sys.argv[1:]:
    for line in open(path, encoding='utf-8'):
        key = []
        for c in line.rstrip('\n'):
            if c in "'’-":
                continue
            if c in special:
                key.append(special[c])
            elif ord(c) <= 0x17F:
                key.append(unicodedata.normalize('NFD', c)[0].lower())
            else:
                key.append(c)
        key = ''.join(key)
        if 1 <= len(key) <= 29 and all('a' <= c <= 'z' for c in key):
            keys.add(key)
sys.stdout.write(''.join(k + '\n' for k in sorted(keys)))
PYTHON
total=$(wc -l <"$out/pool.txt")
for want in 10000 50000 200000 1000000; do
  awk -v total="$total" -v want="$want" \
    '{ if (int((NR - 1) * want / total) != int(NR * want / total)) print }' \
    "$out/pool.txt" >"$out/words-$want.txt"
  echo "$out/words-$want.txt: $(wc -l <"$out/words-$want.txt") words of $total"
done
