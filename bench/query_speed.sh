#!/usr/bin/env bash
# The query tool on the largest lists, as a whole process: it makes the 970,943-line
# concatenation of american-english-huge, american-english-large, words and british-english-huge
# (Debian's wamerican-huge, wamerican-large and wbritish-huge), then times with hyperfine the
# load alone and the load with the 1,000 misspellings of bench/data/misspellings.txt, all four
# answers each, reads the peak memory with GNU time, and runs the load's benchmark case.
# Needs hyperfine and GNU time (Debian packages hyperfine, time).
# Usage: bench/query_speed.sh   (after cmake --preset default && cmake --build --preset default
#                                and cmake --preset bench && cmake --build --preset bench)
set -euo pipefail
cd "$(dirname "$0")/.."
tool=build/default/bin/dictionary-query
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
list=$scratch/concatenated-lists.txt
for name in american-english-huge american-english-large words british-english-huge; do
  [[ -e /usr/share/dict/$name ]] || { echo "query_speed.sh: /usr/share/dict/$name is missing"; exit 1; }
  cat "/usr/share/dict/$name"
done >"$list"
cut -d' ' -f1 bench/data/misspellings.txt >"$scratch/queries.txt"
echo "list: $(wc -l <"$list") lines; queries: $(wc -l <"$scratch/queries.txt")"
hyperfine --warmup 2 --runs "${RUNS:-10}" \
  "$tool -q $list < /dev/null" \
  "$tool -q $list < $scratch/queries.txt > /dev/null"
/usr/bin/time -f 'peak memory, load and 1,000 queries: %M KB' \
  "$tool" -q "$list" <"$scratch/queries.txt" >/dev/null
DICTIONARY_BENCH_LIST=$list build/bench/bin/query-load-bench
