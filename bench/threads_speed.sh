#!/usr/bin/env bash
# The query tool's throughput with 1, 2, 4 and 8 threads, in one hyperfine run each: answering
# 100,000 misspellings, and checking a text of 5 MB, over american-english (Debian's wamerican,
# 104,334 words). The misspellings and the text are made here from the list itself by a seeded
# generator, so that every run reads the same bytes: each misspelling is a word of the list with
# one typing slip (two letters swapped, a letter left out or doubled, a neighbouring key), and
# the text is words of the list in lines of twelve, one in twenty slipped.
# Needs hyperfine (Debian package hyperfine).
# Usage: bench/threads_speed.sh   (after cmake --preset default && cmake --build --preset default)
set -euo pipefail
cd "$(dirname "$0")/.."
tool=build/default/bin/dictionary-query
list=/usr/share/dict/american-english
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The slips, on QWERTY: a letter's neighbour is the key beside it in its row.
slip='
BEGIN { srand(20261224); rows = "qwertyuiop asdfghjkl zxcvbnm" }
function neighbour(c,   i, r) {
  i = index(rows, c)
  r = substr(rows, i + 1, 1)
  return (r == " " || r == "") ? substr(rows, i - 1, 1) : r
}
function slipped(w,   n, k, kind) {
  n = length(w); k = 1 + int(rand() * n); kind = int(rand() * 4)
  if (kind == 0 && n > 1 && k < n) return substr(w, 1, k - 1) substr(w, k + 1, 1) substr(w, k, 1) substr(w, k + 2)
  if (kind == 1 && n > 2) return substr(w, 1, k - 1) substr(w, k + 1)
  if (kind == 2) return substr(w, 1, k) substr(w, k)
  return substr(w, 1, k - 1) neighbour(substr(w, k, 1)) substr(w, k + 1)
}
/^[a-z]+$/ && length($0) > 3 { words[count++] = $0 }
'
awk "$slip"'
END { for (q = 0; q < 100000; ++q) print slipped(words[int(rand() * count)]) }' "$list" >"$scratch/misspellings.txt"
awk "$slip"'
END {
  while (bytes < 5 * 1024 * 1024) {
    line = ""
    for (k = 0; k < 12; ++k) {
      w = words[int(rand() * count)]
      if (rand() < 0.05) w = slipped(w)
      line = line (k ? " " : "") w
    }
    print line; bytes += length(line) + 1
  }
}' "$list" >"$scratch/text.txt"
echo "list: $(wc -l <"$list") lines; misspellings: $(wc -l <"$scratch/misspellings.txt");" \
  "text: $(wc -c <"$scratch/text.txt") bytes"
# The answers are the same at every count of threads.
"$tool" -q -j 1 "$list" <"$scratch/misspellings.txt" | cksum
"$tool" -q -j 8 "$list" <"$scratch/misspellings.txt" | cksum
hyperfine --warmup 1 --runs "${RUNS:-5}" -L threads 1,2,4,8 \
  --export-json "${JSON:-/dev/null}" \
  "$tool -q -j {threads} $list < $scratch/misspellings.txt > /dev/null" \
  "$tool -q -c -j {threads} $list < $scratch/text.txt > /dev/null || true"
