#!/usr/bin/env bash
# The build figure that scripts/test prints: how many steps the build ran, the time they took
# together (from ninja's log, so on a loaded machine each step counts its wall time), how many
# compiles ccache answered, the heaviest steps, and the size of the tree the figure belongs to.
# When ccache answered almost nothing the build was cold, and its summed step time halved is what
# a cold build on 2 cores costs.
#   tools/bench/build_figure.sh begin <build folder> <state file>   (before the build)
#   tools/bench/build_figure.sh end <build folder> <state file>     (after it)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
what=$1
build=$2
state=$3

ccache_counts() {
    if command -v ccache >/dev/null; then
        ccache --print-stats 2>/dev/null |
            awk '$1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { h += $2 }
                 $1 == "cache_miss" { m += $2 }
                 END { printf "%d %d\n", h, m }'
    else
        echo "0 0"
    fi
}

if [ "$what" = begin ]; then
    echo "$(date +%s%N) $(ccache_counts)" >"$state"
    exit 0
fi

read -r since hits_before misses_before <"$state"
read -r hits_after misses_after < <(ccache_counts)
hits=$((hits_after - hits_before))
misses=$((misses_after - misses_before))
log="$build/.ninja_log"
[ -f "$log" ] || { echo "build figure: no $log"; exit 0; }
# Ninja's log: start and end in ms, the output's mtime in ns, the output, the command's hash. A
# step of this build left an output newer than its start; the last record of an output is the one
# that counts. A step with several outputs (a compile's object and its dependency file, moc's
# sources) writes one record per output with the same times and hash: those are one step.
steps=$(awk -v since="$since" '!/^#/ && $3 >= since { last[$4] = $1 " " $2 " " $5 }
    END {
        for (o in last) if (!(last[o] in first)) first[last[o]] = o
        for (k in first) { split(k, f, " "); print f[2] - f[1], first[k] }
    }' "$log" | sort -rn)
count=$(printf '%s\n' "$steps" | grep -c . || true)
seconds=$(printf '%s\n' "$steps" | awk '{ ms += $1 } END { printf "%d", ms / 1000 }')
lines() { git -C "$root" ls-files -- "$@" | (cd "$root" && xargs cat 2>/dev/null) | wc -l; }
code=$(lines '*.cpp' '*.h' '*.qml' ':!tests/' ':!tools/')
tests=$(lines 'tests/*.cpp' 'tests/*.h' 'tests/*.qml')
tools=$(lines 'tools/*.cpp' 'tools/*.h' 'tools/*.qml')

echo "--- build figure"
printf 'steps run:      %d, %d s of step time together (%d min %02d s)\n' \
    "$count" "$seconds" $((seconds / 60)) $((seconds % 60))
printf 'ccache:         %d compiles answered, %d compiled\n' "$hits" "$misses"
if [ "$misses" -gt 0 ] && [ $((hits * 10)) -le "$misses" ]; then
    half=$((seconds / 2))
    printf 'cold build:     about %d min %02d s on 2 cores (step time / 2)\n' \
        $((half / 60)) $((half % 60))
fi
printf 'tree:           %d lines of program, %d of tests, %d of tools\n' "$code" "$tests" "$tools"
if [ "$count" -gt 0 ]; then
    echo "heaviest steps:"
    printf '%s\n' "$steps" | awk 'NR <= 5 { printf "  %5.1f s  %s\n", $1 / 1000, $2 }'
fi
