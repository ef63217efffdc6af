#!/usr/bin/env bash
# Checking a text through Enchant with each provider in turn: `enchant-2 -l -d en_US` over
# 10,000 lines of twelve words (bench/slipped_words.awk over american-english, one word in
# twenty slipped), in one hyperfine run, and the peak memory of each (GNU time). Each provider
# is named first in an ordering file of its own (ENCHANT_CONFIG_DIR), as the README shows.
# Needs the installed enchant-2-dictionary package, enchant-2, hunspell-en-us, aspell-en,
# hyperfine and GNU time (Debian package time).
# Usage: bench/enchant_speed.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
awk -v make=text -v lines=10000 -f bench/slipped_words.awk /usr/share/dict/american-english \
  >"$scratch/text.txt"
providers=(dictionary hunspell aspell)
for provider in "${providers[@]}"; do
  mkdir -p "$scratch/$provider"
  echo "en_US:$provider" >"$scratch/$provider/enchant.ordering"
  found=$(ENCHANT_CONFIG_DIR="$scratch/$provider" enchant-2 -l -d en_US <"$scratch/text.txt" | wc -l)
  peak=$( { ENCHANT_CONFIG_DIR="$scratch/$provider" /usr/bin/time -f %M \
    enchant-2 -l -d en_US <"$scratch/text.txt" >/dev/null; } 2>&1)
  echo "$provider: $found words reported, peak memory $((peak / 1024)) MB"
done
hyperfine --warmup 1 --runs "${RUNS:-10}" -L provider "$(IFS=,; echo "${providers[*]}")" \
  "ENCHANT_CONFIG_DIR=$scratch/{provider} enchant-2 -l -d en_US < $scratch/text.txt > /dev/null"
