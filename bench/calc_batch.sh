#!/usr/bin/env bash
# kelvad-calc as a user runs it: LINES triangle lines (1,000,000 by default) through the real
# program, text in and text out, timed; prints the triangles per second of CPU and of clock.
# Usage: bench/calc_batch.sh PATH_TO_KELVAD_CALC [LINES]
set -euo pipefail
program=$1
lines=${2:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Four families of known parameters in turn, decimal values, one line in four with two solutions.
awk -v n="$lines" 'BEGIN {
    for (i = 0; i < n; i++) {
        x = 20 + (i % 97) * 0.5; k = i % 4
        if (k == 0) printf "a=%.6f b=%.6f C=33.3\n", x, x + 10.5
        else if (k == 1) printf "a=50 b=60 A=%.6f\n", x * 0.5
        else if (k == 2) printf "A=%.6f B=146.7 c=%.6f\n", x, x + 3.25
        else printf "a=%.6f b=%.6f c=%.6f\n", x, x + 20, x + 25
    } }' > "$work/in.txt"
TIMEFORMAT='%U %S %R'
{ time "$program" triangle < "$work/in.txt" > "$work/out.txt"; } 2> "$work/time"
read -r user sys real < "$work/time"
results=$(wc -l < "$work/out.txt")
awk -v n="$lines" -v u="$user" -v s="$sys" -v r="$real" -v out="$results" 'BEGIN {
    printf "kelvad-calc: %d triangle lines, %d result lines, %.2f s CPU (%.0f triangles/s), %.2f s clock (%.0f triangles/s)\n",
           n, out, u + s, n / (u + s), r, n / r }'
