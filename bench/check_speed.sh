#!/usr/bin/env bash
# The check mode as a whole process beside aspell's pipe mode, both in one hyperfine run: 1,000
# misspellings, one a line (the measuring halves of bench/suggest_quality.sh's real misspellings
# and typing slips, which that script makes), checked against american-english-large (Debian's
# wamerican-large) by dictionary-query -c and by aspell -a over a master dictionary made from the
# same list. Then the same with one thread, and the CPU time of each from hyperfine.
# Needs hyperfine, aspell and aspell-en; run bench/suggest_quality.sh once first.
#   bench/check_speed.sh
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${TOOL:-build/default/bin/dictionary-query}
quality=build/bench/quality
[[ -e $quality/en.rws ]] || { echo "check_speed.sh: run bench/suggest_quality.sh first"; exit 1; }
list=/usr/share/dict/american-english-large
queries=$quality/check-1000.txt
cat "$quality/real-measure.txt" "$quality/slips-measure.txt" | cut -d' ' -f1 | head -1000 >"$queries"
hyperfine --warmup 2 --runs "${RUNS:-20}" -N -i \
  "sh -c '$tool -c -q $list < $queries'" \
  "sh -c '$tool -c -q -j 1 $list < $queries'" \
  "sh -c 'aspell -a --lang=en --encoding=utf-8 --master=$PWD/$quality/en.rws < $queries'"
