#!/usr/bin/env bash
# Runs the three programs on the bundled sample: phonetic text to Grantha
# script and back, the Grantha lines sorted, and the phonetic text in Braille.
# Usage: run_sample.sh <folder of the programs> <folder for the results>
set -u
bin=$1
out=$2
sample=$(dirname "$0")/grantha_phonetic.txt
mkdir -p "$out"

step() {
  echo "== $*"
  "$@" || echo "(exit code $?)"
}

step "$bin/tvldc" "$sample" "$out/grantha.txt" Grantha UNICODE false && cat "$out/grantha.txt"
step "$bin/tvldc" "$out/grantha.txt" "$out/phonetic.txt" Grantha TAVILO false && head -3 "$out/phonetic.txt"
step "$bin/tvlsort" "$out/grantha.txt" "$out/sorted.txt" ascending unicode && head -5 "$out/sorted.txt"
step "$bin/tvldc" "$sample" "$out/iast.txt" Grantha IAST false && head -3 "$out/iast.txt"
step "$bin/tvlbrl" "$out/grantha.txt" "$out/grantha.brl" && head -5 "$out/grantha.brl"
# The Grantha text must come out whatever else this build can do yet.
test -s "$out/grantha.txt"
