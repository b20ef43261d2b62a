#!/usr/bin/env bash
# The program's memory through hostile AI answers: VeltoOne under a private Xvfb against the demo
# back-end, signed in with the demo account, asks Velto AI three questions the demo answers with
# what a faulty server may stream, one after another in one conversation: text that never ends
# (cut at the answer's bound), a table of 300 rows and 200 columns, and 680 KB of links that never
# close. After each answer, once it has ended and the window has rested AI_REST seconds, the
# process's peak resident memory (VmHWM) and what it holds then (VmRSS) are printed; the peak is
# reset (/proc/PID/clear_refs) before each answer, so each line is that answer's own peak, and the
# last line gives the peak of the whole walk, sign-in included.
#   tools/bench/ai_memory.sh [build folder]
# AI_CPUS="2-14" runs the program on those cpus only; AI_REST=seconds the rest after each answer
# (10); AI_LOG=path keeps the program's log; VELTO_SCREENSHOT_DIR=folder a screenshot of each
# answer.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build}")
test_name="ai_memory"
program="$build/VeltoOne"
demo="$build/bin/velto-demo-backend"
xtool="$build/bin/velto-xtool"
account_file="$root/tools/demo_backend/data/demo_account.json"
. "$root/tests/program/x_session.sh"
screen_size=1280x800
pin=()
[ -n "${AI_CPUS:-}" ] && pin=(taskset -c "$AI_CPUS")
rest=${AI_REST:-10}
# The walk fails on a QML fault in the program's log, as the walks do (x_session.sh's finish).
[ -n "${AI_LOG:-}" ] && trap 'walk_status=$?; cp "$work/program.log" "$AI_LOG" 2>/dev/null || true; finish "$walk_status"' EXIT
# The office viewer's web engine refuses to start its sandbox as root, as in the walks.
export QTWEBENGINE_DISABLE_SANDBOX=1
start_demo_program --find --no-start
start_program "${pin[@]}"
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
poll 10 program_process >/dev/null || fail "no program process"
pid=$(program_process)
mb() { awk -v key="$1:" '$1 == key { printf "%.1f", $2 / 1024 }' "/proc/$pid/status"; }
walk_peak=0
note_peak() {
    local peak
    peak=$(mb VmHWM)
    walk_peak=$(echo "if ($peak > $walk_peak) $peak else $walk_peak" | bc -l)
}

settle 3
find_element "Lewati" >/dev/null && { "$xtool" key Escape; settle 1; }
click_element_until "Velto AI" GET /ai/profile || fail "\"Velto AI\" did not open the workspace"
poll 20 find_element "Pertanyaan untuk Velto AI" >/dev/null || fail "the composer did not show"
settle 5
note_peak
echo 5 >"/proc/$pid/clear_refs"
printf 'ai_memory: %-10s peak %7s MB, holds %7s MB (load %s)\n' "workspace" "$(mb VmHWM)" \
    "$(mb VmRSS)" "$(cut -d' ' -f1 /proc/loadavg)"

answers=0
# An answer that has ended (cut, done or failed) has the usage read again.
for question in "uji: jawaban tanpa akhir" "uji: tabel 300 x 200" "uji: 680 KB tautan terbuka"; do
    before=$(count_exact POST /ai/chat/stream)
    usage=$(count_exact GET /ai/usage/me)
    click_element "Pertanyaan untuk Velto AI"
    settle 1
    "$xtool" type "$question"
    "$xtool" key Return
    poll 20 count_above count_exact POST /ai/chat/stream "$before" || fail "\"$question\" was not sent"
    poll 120 count_above count_exact GET /ai/usage/me "$usage" || fail "\"$question\" was not answered"
    answers=$((answers + 1))
    sleep "$rest"
    shot "ai-memory-answer-$answers"
    note_peak
    printf 'ai_memory: %-10s peak %7s MB, holds %7s MB (load %s)\n' "answer $answers" \
        "$(mb VmHWM)" "$(mb VmRSS)" "$(cut -d' ' -f1 /proc/loadavg)"
    echo 5 >"/proc/$pid/clear_refs"
done
printf 'ai_memory: the walk peak %s MB, holds %s MB at its end\n' "$walk_peak" "$(mb VmRSS)"
