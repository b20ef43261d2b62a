#!/usr/bin/env bash
# Idle CPU of the program beside the bare Qt Quick window, in rounds: each round measures both
# with tools/bench/idle_cpu.sh (the program signed in on its page, the bare window as it is), the
# one that goes first alternating round by round so that a drift of the shared machine favours
# neither. Prints each round (share of one core from the threads' run time, frames rendered), then
# the medians, the lowest and highest round, the ratio of the medians and the load average before
# and after.
#   tools/bench/idle_rounds.sh [rounds (8)] [seconds (30)] [build folder] [page: home|chat]
# IDLE_CPUS and IDLE_BESIDE are passed on to idle_cpu.sh (pinning, another Qt program running).
# The socket of the demo back-end is quiet, so that the figure is the program's own.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
rounds=${1:-8}
seconds=${2:-30}
build=$(realpath -m "${3:-$here/../../build}")
page=${4:-home}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

echo "idle rounds: $rounds x $seconds s, page $page, cpus ${IDLE_CPUS:-any}, beside ${IDLE_BESIDE:-nothing}"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
measure() {
    local subject=$1 round=$2 pageArg
    pageArg=$([ "$subject" = bare ] && echo bare || echo "$page")
    [ "$pageArg" = home ] && pageArg=""
    if ! "$here/idle_cpu.sh" "$seconds" "$build" quiet $pageArg >"$out/$subject.$round" 2>&1; then
        echo "round $round: $subject failed:"
        tail -n 20 "$out/$subject.$round"
        exit 1
    fi
    # "idle_cpu: N ms of threads run time in S s = P % of one core" and the frames line.
    local share frames dirty
    share=$(sed -n 's/^idle_cpu: .* ms of threads run time .* = \([0-9.]*\) % of one core$/\1/p' "$out/$subject.$round")
    frames=$(sed -n 's/^idle_cpu: .* signed in = .*, \([0-9]*\) frames$/\1/p' "$out/$subject.$round")
    dirty=$(sed -n 's/^idle_cpu: memory .* Private_Dirty \([0-9.]*\) MB.*/\1/p' "$out/$subject.$round")
    echo "$share $frames $dirty" >>"$out/$subject"
    printf 'round %d %-8s %7.3f %% of one core, %s frames, Private_Dirty %s MB\n' \
        "$round" "$subject" "$share" "$frames" "$dirty"
    # The threads that ran, for the program's last round.
    { grep '^idle_cpu: thread' "$out/$subject.$round" || true; } | sed 's/^/    /' >"$out/$subject.threads"
}
for round in $(seq 1 "$rounds"); do
    if [ $((round % 2)) -eq 1 ]; then
        measure program "$round"
        measure bare "$round"
    else
        measure bare "$round"
        measure program "$round"
    fi
done
# Median (the mean of the middle two for an even count), lowest and highest of column $2.
stats() {
    sort -g -k"$2","$2" "$1" | awk -v c="$2" '{ v[NR] = $c }
        END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
              printf "%.3f %.3f %.3f\n", m, v[1], v[NR] }'
}
read -r pm plo phi < <(stats "$out/program" 1)
read -r bm blo bhi < <(stats "$out/bare" 1)
read -r pf pflo pfhi < <(stats "$out/program" 2)
read -r bf bflo bfhi < <(stats "$out/bare" 2)
read -r pd pdlo pdhi < <(stats "$out/program" 3)
read -r bd bdlo bdhi < <(stats "$out/bare" 3)
printf 'program: median %.3f %% of one core (%.3f to %.3f), frames %g (%g to %g)\n' \
    "$pm" "$plo" "$phi" "$pf" "$pflo" "$pfhi"
printf 'bare:    median %.3f %% of one core (%.3f to %.3f), frames %g (%g to %g)\n' \
    "$bm" "$blo" "$bhi" "$bf" "$bflo" "$bfhi"
printf 'Private_Dirty: program %.1f MB (%.1f to %.1f), bare %.1f MB (%.1f to %.1f)\n' \
    "$pd" "$pdlo" "$pdhi" "$bd" "$bdlo" "$bdhi"
awk -v p="$pm" -v b="$bm" 'BEGIN { if (b > 0) printf "ratio program/bare: %.2f\n", p / b }'
echo "threads of the program's last round (clock ticks):"
cat "$out/program.threads"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
