#!/usr/bin/env bash
# Draws bench/costs.svg, the time per approximate lookup against the table's size and against
# the query's length, for approximateLookup and for the full scan that measures every word with
# editDistance, from lookup-bench's JSON output (median over the queries of each point).
# Usage: bench/plot_costs.sh [--measure]
#   --measure   runs the benchmark first (needs a build of the bench preset) and rewrites
#               bench/costs.json; otherwise the committed bench/costs.json is drawn.
# Needs gnuplot (Debian package gnuplot-nox).
set -euo pipefail
cd "$(dirname "$0")/.."
json=bench/costs.json
if [[ ${1:-} == --measure ]]; then
  build/bench/bin/lookup-bench --benchmark_filter='By(Size|Length)' --benchmark_format=json >"$json"
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Each benchmark's name (BM_<Kind>By<Size|Length>/<argument>/...) and its median_us counter.
awk -v dir="$scratch" '
  /"name":/ { split($0, q, "\""); split(q[4], parts, "/"); name = parts[1]; arg = parts[2] }
  /"median_us":/ { value = $2; sub(/,$/, "", value); print arg, value > (dir "/" name ".dat") }
' "$json"

gnuplot <<GNUPLOT
set terminal svg size 900,380 font "sans,11" background "white"
set output "bench/costs.svg"
set multiplot layout 1,2
set key top left
set grid
set logscale y
set ylabel "time per query (µs, median)"
set logscale x
set title "By table size (100 misspellings)"
set xlabel "words in the table"
plot "$scratch/BM_FullScanBySize.dat" using 1:2 with linespoints title "full scan, editDistance", \
     "$scratch/BM_NearestBySize.dat" using 1:2 with linespoints title "approximateLookup"
unset logscale x
set title "By query length (50,000 words)"
set xlabel "letters in the query"
plot "$scratch/BM_FullScanByLength.dat" using 1:2 with linespoints title "full scan, editDistance", \
     "$scratch/BM_NearestByLength.dat" using 1:2 with linespoints title "approximateLookup"
unset multiplot
GNUPLOT
echo "wrote bench/costs.svg from $json"
