#!/usr/bin/env bash
# Every Google Benchmark program of a build (bin/*_bench) under each platform asked for: "xvfb",
# a private Xvfb with Mesa's software GL (how the program draws on a desktop without a GPU), and
# "offscreen", the software scene graph. The platforms alternate bench by bench, so that a drift of
# the shared machine favours neither, and a control (the plain window's frame of marketing_bench)
# runs just before each bench on the same platform, so that a loaded moment shows in it as well.
# Each run is one process with --benchmark_repetitions; its JSON goes into the output folder. Then
# prints, for every benchmark, the median of its repetitions with the lowest and highest, for the
# wall time, the processor time and each counter, with the load average at the run's start.
#   tools/bench/run_all.sh [-b build] [-o folder] [-r repetitions (3)] [-p "xvfb offscreen"]
#                          [-c cpus (2-14)] [-t seconds a run may take (900)] [bench ...]
#   tools/bench/run_all.sh -s folder      the summary of an earlier run again
# Benches named (mail_bench, ...) run instead of all of them. BENCH_ARGS is added to every run of
# a bench (for instance --benchmark_filter=FirstFrame); BENCH_CONTROL="program filter" names
# another control (for instance "ai_bench ^BM_ParseAndFoldEvents"). Programs with a main of their
# own (startup_bench, call_bench, pdf_gate_bench) are not Google Benchmark programs and are left
# out. "cpu" is the processor time of the benchmark's thread, as Google Benchmark counts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build
out=""
reps=3
platforms="xvfb offscreen"
cpus=2-14
limit=900
summary_only=""
while getopts "b:o:r:p:c:t:s:" opt; do
    case $opt in
    b) build=$(realpath -m "$OPTARG") ;;
    o) out=$OPTARG ;;
    r) reps=$OPTARG ;;
    p) platforms=$OPTARG ;;
    c) cpus=$OPTARG ;;
    t) limit=$OPTARG ;;
    s) summary_only=$OPTARG ;;
    *) sed -n '10,12p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))

# One line per benchmark and file: "bench platform name  wall med [lo-hi] unit, cpu med, counter
# med [lo-hi] ..., load L"; a failed repetition prints its message instead.
summarise() {
    local folder=$1 file base
    for file in "$folder"/*.json; do
        [ -s "$file" ] || continue
        base=$(basename "$file" .json)
        jq -r --arg run "$base" '
            def med: sort | if length % 2 == 1 then .[length / 2 | floor]
                            else (.[length / 2 - 1] + .[length / 2]) / 2 end;
            def fmt: if . == null then "-" elif fabs >= 100 then "\(. * 10 | round / 10)"
                     elif fabs >= 1 then "\(. * 100 | round / 100)"
                     else "\(. * 10000 | round / 10000)" end;
            def spread: "\(med | fmt) [\(min | fmt)-\(max | fmt)]";
            ["name", "family_index", "per_family_instance_index", "run_name", "run_type",
             "repetitions", "repetition_index", "threads", "iterations", "real_time", "cpu_time",
             "time_unit", "label", "error_occurred", "error_message", "aggregate_name",
             "aggregate_unit"] as $own
            | (.context.load_avg // [] | map(fmt) | join(" ")) as $load
            | [.benchmarks[] | select(.run_type == "iteration")]
            | group_by(.run_name)[]
            | . as $reps
            | ($reps[0].run_name) as $name
            | if any($reps[]; .error_occurred == true) then
                  ([$reps[] | .error_message // empty] | unique | join("; ")) as $why
                  | "\($run) \($name)  failed: \($why)"
              else
                  ([$reps[] | to_entries[] | select(.value | type == "number")
                    | select(.key as $k | $own | index($k) | not) | .key] | unique) as $counters
                  | "\($run) \($name)  wall \([$reps[].real_time] | spread) \($reps[0].time_unit)"
                    + ", cpu \([$reps[].cpu_time] | med | fmt)"
                    + ([$counters[] as $c
                        | ", \($c) \([$reps[][$c] | select(. != null)] | spread)"] | join(""))
                    + ", n \($reps | length), load \($load)"
              end' "$file" 2>/dev/null ||
            echo "$base  unreadable (a run still writing, or cut short)"
    done
}

if [ -n "$summary_only" ]; then
    summarise "$summary_only"
    exit 0
fi

command -v jq >/dev/null || { echo "run_all: jq is needed for the summary" >&2; exit 1; }
[ -n "$out" ] || out=$(mktemp -d /tmp/bench-all.XXXXXX)
mkdir -p "$out"

if [ $# -gt 0 ]; then
    benches=("$@")
else
    benches=()
    for program in "$build"/bin/*_bench; do
        # A Google Benchmark program knows its own flags (in the library it loads, where that is
        # shared); the others have a main of their own.
        { grep -qa -- benchmark_repetitions "$program" || ldd "$program" | grep -q libbenchmark; } &&
            benches+=("$(basename "$program")")
    done
fi

display=""
xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; true; }
trap cleanup EXIT
if [[ " $platforms " == *" xvfb "* ]]; then
    # -displayfd: Xvfb picks a free display and writes its number once it accepts clients.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out/.display" 2>"$out/xvfb.log" &
    xvfb_pid=$!
    # On a loaded machine its start can take many seconds.
    for _ in $(seq 1 600); do
        [ -s "$out/.display" ] && break
        sleep 0.1
    done
    display=:$(head -n 1 "$out/.display")
    [ "$display" != ":" ] || { echo "run_all: Xvfb did not start" >&2; exit 1; }
fi

run() {
    local platform=$1 program=$2 name=$3
    shift 3
    local env=(env -u DISPLAY QT_QPA_PLATFORM=offscreen)
    [ "$platform" = xvfb ] &&
        env=(env DISPLAY="$display" QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1)
    # shellcheck disable=SC2086 # BENCH_ARGS is a list of arguments
    if ! "${env[@]}" timeout "$limit" taskset -c "$cpus" "$build/bin/$program" \
        --benchmark_repetitions="$reps" --benchmark_out_format=json \
        --benchmark_out="$out/$name.$platform.json" "$@" >"$out/$name.$platform.log" 2>&1; then
        echo "run_all: $program on $platform ended with an error (see $out/$name.$platform.log)"
    fi
}

read -r control_program control_filter <<<"${BENCH_CONTROL:-marketing_bench ^BM_PlainWindowFrame/}"
echo "run_all: ${#benches[@]} benches, $reps repetitions, platforms $platforms, cpus $cpus," \
    "into $out"
for bench in "${benches[@]}"; do
    for platform in $platforms; do
        echo "run_all: $bench on $platform, load $(cut -d' ' -f1-3 /proc/loadavg), $(date -u +%T)"
        [ -x "$build/bin/$control_program" ] &&
            run "$platform" "$control_program" "control-$bench" --benchmark_filter="$control_filter"
        # shellcheck disable=SC2086
        run "$platform" "$bench" "$bench" ${BENCH_ARGS:-}
    done
    # The next bench starts on the other platform.
    platforms=$(echo "$platforms" |
        awk '{ for (i = NF; i > 0; i--) printf "%s%s", $i, (i > 1 ? " " : "") }')
done
summarise "$out"
