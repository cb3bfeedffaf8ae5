#!/usr/bin/env bash
# Runs every fuzz target of a build directory for SECONDS each, at most JOBS at a time, and
# prints a coverage table (libFuzzer's edges "cov" and features "ft" at the end of the run).
#
# Each target starts from its working corpus, kept between runs in BUILD_DIR/fuzz-corpus
# (outside the repository), and from the seeds of the repository (fuzz/corpus, read only),
# with the dictionary of its format (fuzz/dict) and a maximum length. The readers' size
# limits (files of megabytes) are held by the unit tests, so that every run stays fast.
# Findings are copied to BUILD_DIR/fuzz-findings.
# Usage: fuzz/run.sh BUILD_DIR SECONDS [JOBS]
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=$2
jobs=${3:-2}
here=$(cd "$(dirname "$0")" && pwd)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

max_len() {
    case $1 in
        notation) echo 256 ;;
        year_box) echo 128 ;;
        settings_sequence) echo 4096 ;;
        *) echo 8192 ;;
    esac
}

run_one() {
    local target=$1 name
    name=$(basename "$target" _fuzz)
    local corpus="$build/fuzz-corpus/$name" findings="$logs/$name-artifacts/"
    mkdir -p "$corpus" "$findings"
    local args=(-max_total_time="$seconds" -print_final_stats=1 -max_len="$(max_len "$name")"
                -artifact_prefix="$findings")
    [ -f "$here/dict/$name.dict" ] && args+=(-dict="$here/dict/$name.dict")
    local seeds=()
    [ -d "$here/corpus/$name" ] && seeds=("$here/corpus/$name")
    local launcher=()
    if [ "$name" = windows ]; then
        # Real windows: an X server of their own; GTK keeps memory until the end, which
        # libFuzzer's leak check after each input would take for leaks.
        # LeakSanitizer still checks at the end, without the desktop libraries' memory.
        launcher=(env "LSAN_OPTIONS=suppressions=$here/../tests/lsan.supp:print_suppressions=0"
                  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset")
        args+=(-detect_leaks=0)
    fi
    if "${launcher[@]}" "$target" "${args[@]}" "$corpus" "${seeds[@]}" >"$logs/$name.log" 2>&1; then
        echo ok >"$logs/$name.status"
    else
        echo finding >"$logs/$name.status"
        mkdir -p "$build/fuzz-findings"
        cp "$findings"/* "$build/fuzz-findings/" 2>/dev/null || true
    fi
}

targets=("$build"/*_fuzz)
running=0
for target in "${targets[@]}"; do
    echo "== fuzz $(basename "$target" _fuzz) for ${seconds}s"
    run_one "$target" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || true
        running=$((running - 1))
    fi
done
wait

status=0
printf '\n%-22s %10s %8s %8s %8s  %s\n' target runs cov ft corpus result
for target in "${targets[@]}"; do
    name=$(basename "$target" _fuzz)
    log="$logs/$name.log"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 || true)
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$done_line")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$done_line")
    corp=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$done_line")
    result=$(cat "$logs/$name.status" 2>/dev/null || echo "did not run")
    printf '%-22s %10s %8s %8s %8s  %s\n' "$name" "${runs:--}" "${cov:--}" "${ft:--}" "${corp:--}" "$result"
    if [ "$result" != ok ]; then
        status=1
        echo "   FINDING in $name:"
        tail -n 40 "$log" | sed 's/^/   /'
    fi
done
exit $status
