#!/usr/bin/env bash
# Whole documents through the programs: tvldc on a 50 MB phonetic file
# against the plugin's own warm speed for that pair, its peak resident
# memory at two file sizes, tvlbrl on the same file beside tvldc and its
# peak resident memory at 50 and 500 MB; tvlsort on 1 and 5 million
# Grantha lines against LC_ALL=C sort, and its peak memory on 50 and 500 MB
# of Grantha, 500 MB of Latin text and 10 million empty lines.
# Build first: cmake --preset bench && cmake --build --preset bench
# Usage: bench/documents_bench.sh [build folder, default build/bench]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench}
bin=$build/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data TMPDIR=$work

# A file of about the given size in MB, of the sample repeated.
make_file() {
  local mb=$1 file=$2 block=$work/block.txt
  : >"$block"
  while [ "$(stat -c %s "$block")" -lt 1000000 ]; do
    cat "$root/samples/grantha_phonetic.txt" >>"$block"
  done
  : >"$file"
  for ((i = 0; i < mb; i++)); do cat "$block" >>"$file"; done
}

# Seconds (to the millisecond) and peak resident kB of a command:
# "<seconds> <kB>".
measure() {
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f "%M" -o "$work/measured" "$@" >/dev/null
  end=$(date +%s%N)
  echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", (b - a) / 1e9 }') $(cat "$work/measured")"
}

# The median seconds of five runs of a program from $2 to $3 ($1 the
# program, the rest its further arguments), the output removed before each.
median_run() {
  local program=$1 in=$2 out=$3 runs=()
  shift 3
  for _ in 1 2 3 4 5; do
    rm -f "$out"
    read -r secs _ < <(measure "$bin/$program" "$in" "$out" "$@")
    runs+=("$secs")
  done
  printf '%s\n' "${runs[@]}" | sort -n | sed -n 3p
}

# The median seconds of five runs of tvldc from $1 to $2.
median_tvldc() { median_run tvldc "$1" "$2" Grantha UNICODE false; }

# "<program>: peak resident <a> / <b> MB" of one run on each given file;
# its arguments after InFile OutFile follow the files.
peak_row() {
  local program=$1 files=$2 row=""
  shift 2
  for file in $files; do
    read -r _ rss < <(measure "$bin/$program" "$file" "$work/peak.out" "$@")
    rm -f "$work/peak.out"
    row="${row:+$row / }$((rss / 1024))"
  done
  echo "$program: peak resident $row MB"
}

mb_per_s() { awk -v b="$1" -v s="$2" 'BEGIN { printf "%.1f", b / 1e6 / s }'; }

echo "== tvldc: phonetic text to Grantha script"
make_file 50 "$work/big.txt"
size=$(stat -c %s "$work/big.txt")
"$bin/tvldc" "$work/big.txt" "$work/warm.txt" Grantha UNICODE false  # warm the caches
read -r secs rss < <(measure "$bin/tvldc" "$work/big.txt" "$work/out.txt" Grantha UNICODE false)
echo "tvldc: peak resident $((rss / 1024)) MB"
secs=$(median_tvldc "$work/big.txt" "$work/out.txt")
speed=$(mb_per_s "$size" "$secs")
echo "tvldc, file on disk: $size bytes in ${secs}s (median of 5) = $speed MB/s"
# The same in memory: what the program itself does, without the disk's
# time to take the 150 MB output durably (the output is synced before it
# is renamed into place).
shm_root=""
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  shm_root=/dev/shm
  shm=$(mktemp -d /dev/shm/tvldc.XXXXXX)
  cp "$work/big.txt" "$shm/big.txt"
  shm_secs=$(median_tvldc "$shm/big.txt" "$shm/out.txt")
  rm -rf "$shm"
  shm_speed=$(mb_per_s "$size" "$shm_secs")
  echo "tvldc, file in memory (/dev/shm): ${shm_secs}s (median of 5) = $shm_speed MB/s"
fi
if [ -x "$build/bench/tvl_bench" ]; then
  # The median warm speed from the benchmark's own table: "PHONETIC>UNICODE/  105 (103-106) ...".
  plugin_mb=$("$build/bench/tvl_bench" --benchmark_filter='^PHONETIC>UNICODE/warm' 2>/dev/null |
                awk '$1 == "PHONETIC>UNICODE/" && $2 != "-" && !found { print $2; found = 1 }')
  share() { awk -v t="$1" -v p="$plugin_mb" 'BEGIN { printf "%d", 100 * t / p }'; }
  echo "plugin's own warm speed: $plugin_mb MB/s; tvldc reaches $(share "$speed")% of it on disk" \
    "${shm_speed:+and $(share "$shm_speed")% in memory}"
fi
make_file 150 "$work/bigger.txt"
read -r secs rss < <(measure "$bin/tvldc" "$work/bigger.txt" "$work/out.txt" Grantha UNICODE false)
echo "tvldc on $(stat -c %s "$work/bigger.txt") bytes: peak resident $((rss / 1024)) MB"

echo "== tvlbrl: the same 50 MB laid out (FILETYPE 1, then 2) beside tvldc"
# The text stays Latin, so the time is the service's reading and writing
# and the layout's; FILETYPE 2 with the default page settings.
brl=$work
if [ -n "$shm_root" ]; then
  brl=$(mktemp -d /dev/shm/tvlbrl.XXXXXX)
  cp "$work/big.txt" "$brl/big.txt"
fi
ini="$XDG_CONFIG_HOME/Tavilo Software/Settings.ini"
mkdir -p "$(dirname "$ini")"
dc_secs=$(median_tvldc "$brl/big.txt" "$brl/out.txt")
printf '[TAVILO\\EXPORT_OPTIONS\\BRAILLE]\nFILETYPE=1\n' >"$ini"
brl1_secs=$(median_run tvlbrl "$brl/big.txt" "$brl/out.brl")
printf '[TAVILO\\EXPORT_OPTIONS\\BRAILLE]\nFILETYPE=2\n' >"$ini"
brl2_secs=$(median_run tvlbrl "$brl/big.txt" "$brl/out.brl")
rm -f "$ini"
[ "$brl" = "$work" ] || rm -rf "$brl"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "tvldc ${dc_secs}s; tvlbrl indented ${brl1_secs}s = $(ratio "$brl1_secs" "$dc_secs") x," \
  "paged ${brl2_secs}s = $(ratio "$brl2_secs" "$dc_secs") x tvldc's time (median of 5)" \
  "${shm_root:+, files in memory}"

echo "== peak resident memory at 50 and 500 MB"
make_file 500 "$work/huge.txt"
peak_row tvldc "$work/big.txt $work/huge.txt" Grantha UNICODE false
peak_row tvlbrl "$work/big.txt $work/huge.txt"
rm -f "$work/huge.txt"

echo "== tvlsort: Grantha lines against LC_ALL=C sort"
# Lines of one to four words of the Grantha sample, in a scrambled order.
"$bin/tvldc" "$root/samples/grantha_phonetic.txt" "$work/grantha.txt" Grantha UNICODE false
tr -s ' \n' '\n' <"$work/grantha.txt" | grep -v '^$' >"$work/words.txt"
grantha_lines() {
  awk -v n="$1" 'BEGIN { srand(7) } { w[NR] = $0 } END {
       for (i = 0; i < n; i++) { k = 1 + int(rand() * 4); line = w[1 + int(rand() * NR)]
         for (j = 1; j < k; j++) line = line " " w[1 + int(rand() * NR)]; print line } }' \
    "$work/words.txt" >"$2"
}
mb() { echo $(($1 / 1024)); }
for n in 1000000 5000000; do
  grantha_lines "$n" "$work/lines.txt"
  read -r csecs crss < <(measure env LC_ALL=C sort -o "$work/c-sorted.txt" "$work/lines.txt")
  read -r ssecs srss < <(measure "$bin/tvlsort" "$work/lines.txt" "$work/sorted.txt" ascending unicode)
  echo "$n lines ($(stat -c %s "$work/lines.txt") bytes): LC_ALL=C sort ${csecs}s, $(mb "$crss") MB;" \
    "tvlsort ${ssecs}s, $(mb "$srss") MB; $(awk -v a="$ssecs" -v b="$csecs" 'BEGIN { printf "%.2f", a / b }') times sort's time"
done
echo "== tvlsort: peak resident memory"
grantha_lines 1000000 "$work/grantha50.txt"
grantha_lines 10000000 "$work/grantha500.txt"
make_file 500 "$work/latin500.txt"
awk 'BEGIN { for (i = 0; i < 10000000; i++) print "" }' >"$work/empty.txt"
for f in grantha50 grantha500 latin500 empty; do
  read -r secs rss < <(measure "$bin/tvlsort" "$work/$f.txt" "$work/out.txt" ascending unicode)
  echo "tvlsort on $f.txt ($(stat -c %s "$work/$f.txt") bytes, $(wc -l <"$work/$f.txt") lines): ${secs}s, peak resident $(mb "$rss") MB"
done
