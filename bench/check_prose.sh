#!/usr/bin/env bash
# The check mode on real prose beside hunspell: ten licence texts of Debian's base-files
# (/usr/share/common-licenses), checked by dictionary-query -c against american-english-large
# (wamerican-large) and by hunspell -l with its en_US dictionary (hunspell-en-us). Prints how
# many words each flags, text by text and in all, and a sample of the words each flags that the
# other does not.
# Needs hunspell, hunspell-en-us and wamerican-large.
#   bench/check_prose.sh
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${TOOL:-build/default/bin/dictionary-query}
list=/usr/share/dict/american-english-large
texts=(Apache-2.0 Artistic BSD CC0-1.0 GFDL-1.3 GPL-2 GPL-3 LGPL-2.1 LGPL-3 MPL-2.0)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
total_words=0 total_tool=0 total_hunspell=0
printf '%-10s %7s %16s %8s\n' text words dictionary-query hunspell
for name in "${texts[@]}"; do
  text=/usr/share/common-licenses/$name
  words=$(wc -w <"$text")
  "$tool" -c -q -n 1 "$list" <"$text" | sed 's/^[0-9]*:[0-9]*: \(.*\): .*$/\1/; s/^[0-9]*:[0-9]*: \(.*\):$/\1/' \
    >"$scratch/$name.tool" || true
  hunspell -l -d en_US <"$text" >"$scratch/$name.hunspell" || true
  printf '%-10s %7d %16d %8d\n' "$name" "$words" "$(wc -l <"$scratch/$name.tool")" \
    "$(wc -l <"$scratch/$name.hunspell")"
  total_words=$((total_words + words))
  total_tool=$((total_tool + $(wc -l <"$scratch/$name.tool")))
  total_hunspell=$((total_hunspell + $(wc -l <"$scratch/$name.hunspell")))
done
printf '%-10s %7d %16d %8d\n' "in all" "$total_words" "$total_tool" "$total_hunspell"
cat "$scratch"/*.tool | sort -u >"$scratch/tool.txt"
cat "$scratch"/*.hunspell | sort -u >"$scratch/hunspell.txt"
echo "flagged by dictionary-query only: $(comm -23 "$scratch/tool.txt" "$scratch/hunspell.txt" | head -40 | tr '\n' ' ')"
echo "flagged by hunspell only: $(comm -13 "$scratch/tool.txt" "$scratch/hunspell.txt" | head -40 | tr '\n' ' ')"
