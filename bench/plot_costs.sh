#!/usr/bin/env bash
# Draws bench/costs.svg, the time per approximate lookup against the table's size and against
# the query's length, for approximateLookup and for the full scan that measures every word with
# editDistance: from lookup-bench's JSON output (median over the queries of each point), and
# over larger tables from lookup-bench-big's (mean over the queries of each point, with the
# lookup over the library's own copy of the table beside them).
# Usage: bench/plot_costs.sh [--measure]
#   --measure   runs both benchmarks first (needs a build of the bench preset, and the lists of
#               bench/make_scaling_lists.sh) and rewrites bench/costs.json and
#               bench/scaling.json; otherwise the committed ones are drawn.
# Needs gnuplot (Debian package gnuplot-nox).
set -euo pipefail
cd "$(dirname "$0")/.."
json=bench/costs.json
scaling=bench/scaling.json
if [[ ${1:-} == --measure ]]; then
  build/bench/bin/lookup-bench --benchmark_filter='By(Size|Length)' --benchmark_format=json >"$json"
  build/bench/bin/lookup-bench-big --benchmark_filter=BM_Scaling --benchmark_format=json >"$scaling"
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Each benchmark's name (BM_<Kind>By<Size|Length>/<argument>/...) and its median_us counter.
awk -v dir="$scratch" '
  /"name":/ { split($0, q, "\""); split(q[4], parts, "/"); name = parts[1]; arg = parts[2] }
  /"median_us":/ { value = $2; sub(/,$/, "", value); print arg, value > (dir "/" name ".dat") }
' "$json"
# Each size of the scaling benchmark: its words and the three means.
awk '
  /"full_scan_mean_us":/ { scan = $2 } /"kept_mean_us":/ { kept = $2 }
  /"lookup_mean_us":/ { lookup = $2 }
  /"words":/ { words = $2; gsub(/,/, "", scan); gsub(/,/, "", kept); gsub(/,/, "", lookup)
               print words, scan, lookup, kept }
' "$scaling" >"$scratch/scaling.dat"

gnuplot <<GNUPLOT
set terminal svg size 1350,380 font "sans,11" background "white"
set output "bench/costs.svg"
set multiplot layout 1,3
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
set logscale x
set xrange [7000:1500000]
set format x "%.0s%c"
set format y "%.0s%c"
set ylabel "time per query (µs, mean)"
set title "Larger tables (50 misspellings)"
set xlabel "words in the table"
plot "$scratch/scaling.dat" using 1:2 with linespoints title "full scan, editDistance", \
     "$scratch/scaling.dat" using 1:3 with linespoints title "approximateLookup", \
     "$scratch/scaling.dat" using 1:4 with linespoints title "over the kept copy"
unset multiplot
GNUPLOT
echo "wrote bench/costs.svg from $json and $scaling"
