#!/usr/bin/env bash
# Runs every fuzz target of a build directory for SECONDS each, starting from the seed
# corpus of the repository (copied, so the repository's corpora stay as they are).
# Usage: fuzz/run.sh BUILD_DIR SECONDS
set -euo pipefail
build=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for target in "$build"/*_fuzz; do
    name=$(basename "$target" _fuzz)
    mkdir -p "$work/$name"
    [ -d "$here/corpus/$name" ] && cp "$here/corpus/$name"/* "$work/$name"/ 2>/dev/null || true
    echo "== fuzz $name for ${seconds}s"
    if "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$work/" \
        "$work/$name" >"$work/$name.log" 2>&1; then
        grep -E 'stat::number_of_executed_units|DONE' "$work/$name.log" | sed 's/^/   /'
    else
        status=1
        echo "   FINDING in $name:"
        tail -n 40 "$work/$name.log"
        mkdir -p "$build/fuzz-findings"
        cp "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$build/fuzz-findings/" 2>/dev/null || true
    fi
done
exit $status
