#!/usr/bin/env bash
# Proves that a benchmark still measures: runs it once at its smallest size and fails when it could
# not measure. A benchmark that rots (a screen that no longer loads, a fixture the code outgrew)
# otherwise fails for weeks, since nobody runs the benches by hand between two measurements.
#   tools/bench/smoke.sh gbench <program> [extra arguments...]
#       a Google Benchmark program: the first instance of every family it lists (its smallest size
#       where sizes go up), one repetition of the fewest iterations; fails on a non-zero exit, an
#       error a benchmark reported (error_occurred in its JSON), a family that did not run, or no
#       benchmark at all.
#   tools/bench/smoke.sh script <script> [arguments...]
#       a shell bench: fails on its non-zero exit or when it printed no figure (no line that starts
#       with the script's name and a colon, or that SMOKE_FIGURE="regex" matches).
# SMOKE_FILTER="regex" narrows the families of a Google Benchmark program to those it matches
# ("-regex": to those it does not match). SMOKE_XVFB=1 runs the program on a private Xvfb (for a
# bench that needs a display with OpenGL).
set -uo pipefail
kind=${1:-}
program=${2:-}
[ -n "$kind" ] && [ -n "$program" ] || { sed -n '5,13p' "$0" >&2; exit 2; }
shift 2
work=$(mktemp -d "${TMPDIR:-/tmp}/bench-smoke.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "smoke: $(basename "$program"): $*" >&2
    [ -s "$work/out.log" ] && tail -n 40 "$work/out.log" >&2
    exit 1
}

if [ "$kind" = script ]; then
    name=$(basename "$program" .sh)
    "$program" "$@" >"$work/out.log" 2>&1
    status=$?
    [ "$status" = 0 ] || fail "ended with $status"
    figure=${SMOKE_FIGURE:-^$name: }
    grep -q "$figure" "$work/out.log" || fail "printed no figure"
    grep "$figure" "$work/out.log"
    exit 0
fi
[ "$kind" = gbench ] || { echo "smoke: unknown kind $kind" >&2; exit 2; }
command -v jq >/dev/null || { echo "smoke: jq is needed" >&2; exit 1; }
if [ -n "${SMOKE_XVFB:-}" ]; then
    command -v Xvfb >/dev/null || { echo "smoke: Xvfb is needed" >&2; exit 1; }
    # -displayfd: Xvfb picks a free display and writes its number once it accepts clients.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb=$!
    trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
    for _ in $(seq 1 600); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n 1 "$work/display")" QT_QPA_PLATFORM=xcb
fi

# The bench's files (a composed PDF, a cache) go to a folder of this run's own, removed with it.
mkdir -m 700 "$work/tmp" "$work/run"
export TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/run"

"$program" --benchmark_list_tests=true ${SMOKE_FILTER:+--benchmark_filter="$SMOKE_FILTER"} \
    >"$work/list" 2>"$work/out.log" || fail "could not list its benchmarks"
# A family's instances are listed in the order they were registered: the first is its smallest.
# Its name without the arguments after the first "/" (or its whole name) is the family.
awk '{ family = $0; sub(/\/.*/, "", family); if (!(family in seen)) { seen[family] = 1; print } }' \
    "$work/list" >"$work/chosen"
[ -s "$work/chosen" ] || fail "lists no benchmark"
# An exact match of the chosen names, their regex characters escaped.
filter="^($(sed 's/[][\.*^$+?(){}|]/\\&/g' "$work/chosen" | paste -sd '|'))\$"
"$program" --benchmark_filter="$filter" --benchmark_repetitions=1 \
    --benchmark_min_time=0.000001 --benchmark_out_format=json --benchmark_out="$work/out.json" \
    "$@" >"$work/out.log" 2>&1
status=$?
[ "$status" = 0 ] || fail "ended with $status"
[ -s "$work/out.json" ] || fail "wrote no results"
errors=$(jq -r '.benchmarks[] | select(.error_occurred == true)
                | "\(.name): \(.error_message // "error")"' "$work/out.json") ||
    fail "wrote results that are not JSON"
[ -z "$errors" ] || fail "could not measure: $errors"
jq -r '.benchmarks[] | select(.run_type == "iteration") | .run_name // .name' "$work/out.json" |
    sort -u >"$work/ran"
missing=$(sort -u "$work/chosen" | comm -23 - "$work/ran")
[ -z "$missing" ] || fail "did not run: $(echo "$missing" | paste -sd ' ')"
grep -v "^\*\*\*WARNING" "$work/out.log"
echo "smoke: $(basename "$program"): $(wc -l <"$work/ran") benchmarks measured"
