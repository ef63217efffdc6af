#!/usr/bin/env bash
# Makes the benchmark's data, reproducibly, from two Debian packages:
#   data/words-50000.txt   50,000 words of wamerican's american-english, lowercased, letters a..z
#                          only, every correction below among them, the rest thinned evenly
#   data/misspellings.txt  1,000 real misspellings with their corrections ("wrong right"),
#                          taken evenly from codespell's dictionary: both words of 3 to 29
#                          letters a..z, the correction in the list, the misspelling not
# Usage: bench/make_bench_data.sh [WORD_LIST [CODESPELL_DICTIONARY]]
set -euo pipefail
cd "$(dirname "$0")"
word_list=${1:-/usr/share/dict/american-english}
codespell=${2:-/usr/lib/python3/dist-packages/codespell_lib/data/dictionary.txt}
export LC_ALL=C
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p data

tr 'A-Z' 'a-z' <"$word_list" | grep -E '^[a-z]{1,29}$' | sort -u >"$scratch/all"

# "wrong->right" or "wrong->right, other, ..."; the first correction is taken.
awk -v all="$scratch/all" '
  BEGIN { while ((getline word < all) > 0) known[word] = 1 }
  {
    split($0, sides, "->"); wrong = sides[1]; right = sides[2]; sub(/,.*/, "", right)
    if (wrong ~ /^[a-z][a-z][a-z]+$/ && right ~ /^[a-z][a-z][a-z]+$/ && length(wrong) <= 29 &&
        (right in known) && !(wrong in known) && !(wrong in seen)) {
      seen[wrong] = 1; print wrong, right
    }
  }' "$codespell" >"$scratch/pairs"
awk -v total="$(wc -l <"$scratch/pairs")" -v want=1000 '
  { if (int((NR - 1) * want / total) != int(NR * want / total)) print }' \
  "$scratch/pairs" >data/misspellings.txt

awk '{ print $2 }' data/misspellings.txt | sort -u >"$scratch/needed"
comm -23 "$scratch/all" "$scratch/needed" >"$scratch/others"
keep=$((50000 - $(wc -l <"$scratch/needed")))
awk -v total="$(wc -l <"$scratch/others")" -v want="$keep" '
  { if (int((NR - 1) * want / total) != int(NR * want / total)) print }' \
  "$scratch/others" >"$scratch/kept"
sort -u "$scratch/needed" "$scratch/kept" >data/words-50000.txt
echo "data/words-50000.txt: $(wc -l <data/words-50000.txt) words"
echo "data/misspellings.txt: $(wc -l <data/misspellings.txt) pairs of $(wc -l <"$scratch/pairs")"
