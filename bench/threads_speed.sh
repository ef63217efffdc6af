#!/usr/bin/env bash
# The query tool's throughput with 1, 2, 4 and 8 threads, in one hyperfine run each: answering
# 100,000 misspellings, and checking a text of 5 MB, over american-english (Debian's wamerican,
# 104,334 words). The misspellings and the text are made from the list itself by
# bench/slipped_words.awk, the same bytes in every run.
# Needs hyperfine (Debian package hyperfine).
# Usage: bench/threads_speed.sh   (after cmake --preset default && cmake --build --preset default)
set -euo pipefail
cd "$(dirname "$0")/.."
tool=build/default/bin/dictionary-query
list=/usr/share/dict/american-english
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
awk -v make=misspellings -v count=100000 -f bench/slipped_words.awk "$list" \
  >"$scratch/misspellings.txt"
awk -v make=text -v bytes=$((5 * 1024 * 1024)) -f bench/slipped_words.awk "$list" >"$scratch/text.txt"
echo "list: $(wc -l <"$list") lines; misspellings: $(wc -l <"$scratch/misspellings.txt");" \
  "text: $(wc -c <"$scratch/text.txt") bytes"
# The answers are the same at every count of threads.
"$tool" -q -j 1 "$list" <"$scratch/misspellings.txt" | cksum
"$tool" -q -j 8 "$list" <"$scratch/misspellings.txt" | cksum
hyperfine --warmup 1 --runs "${RUNS:-5}" -L threads 1,2,4,8 \
  --export-json "${JSON:-/dev/null}" \
  "$tool -q -j {threads} $list < $scratch/misspellings.txt > /dev/null" \
  "$tool -q -c -j {threads} $list < $scratch/text.txt > /dev/null || true"
