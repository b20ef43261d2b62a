#!/usr/bin/env bash
# What the assistant desk costs while nobody talks to it: VeltoOne under a private Xvfb against the
# demo back-end, signed in with the demo account, opens the desk from Home's "Resepsionis"; once
# the greeting has been said and the page has settled, the processor time of every thread is read
# over a window of seconds (/proc/PID/task/*/schedstat) and the frames the window rendered are
# counted (the start-up benchmark's frame counter, preloaded). The software rasteriser's threads
# (llvmpipe-*), which stand for a GPU, are counted apart from the program's own threads.
# Modes: "motion" (the desk as it is), "reduced" (the app-wide "Kurangi gerakan" set before the
# start), "covered" (another page opened over the desk: a question's offered VelDrive),
# "celebration" (the engagement hub's celebration of new badges, its halo turning, instead of the
# desk), "minimised" (the desk as it is, its window minimised: the X server here has no window
# manager, so velto-xtool sets the window's iconic state and unmaps it as one would).
#   tools/bench/desk_idle.sh [seconds (30)] [build folder] [motion|reduced|covered|celebration|minimised]
# DESK_CPUS="2,3" runs the program on those cpus only.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-30}
build=$(realpath -m "${2:-$root/build}")
mode=${3:-motion}
test_name="desk_idle"
program="$build/VeltoOne"
demo="$build/bin/velto-demo-backend"
xtool="$build/bin/velto-xtool"
account_file="$root/tools/demo_backend/data/demo_account.json"
. "$root/tests/program/x_session.sh"
screen_size=1280x800
pin=()
[ -n "${DESK_CPUS:-}" ] && pin=(taskset -c "$DESK_CPUS")
start_demo_program --find --no-start \
    --env "LD_PRELOAD=$build/tools/bench/libvelto-frame-counter.so" \
    --logging "velto.startup.debug=true;velto.router.debug=true${DESK_LOGGING:-}" \
    ${DESK_ENV:+--env "$DESK_ENV"}
if [ "$mode" = reduced ]; then
    data="$work/home/.local/share/Velto Duz"
    sqlite3 "$data/prefs.sqlite" "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL,
        kind INTEGER NOT NULL, value TEXT NOT NULL);
        INSERT OR REPLACE INTO prefs VALUES('ui_reduce_motion', 2, '1');"
    chmod 600 "$data/prefs.sqlite"
fi
program=("${pin[@]}" "$program")
"${run[@]}" "${program[@]}" >>"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
poll 60 window_id "Velto Duz" >/dev/null || fail "no window"
window=$(window_id "Velto Duz")
sign_in_with_code
poll 15 requested GET /me || fail "not signed in"
if [ "$mode" = celebration ]; then
    . "$root/tests/program/engage_walk.sh"
    close_first_tour
    open_engage_hub
    poll 20 find_element "LENCANA BARU · 1/2" >/dev/null || fail "the new badges were not celebrated"
else
    for attempt in 1 2 3 4 5; do
        click_element "Resepsionis" --last
        poll 5 grep -q "lokasi /assistant\$" "$work/program.log" && break
        [ "$attempt" -lt 5 ] || fail "the desk did not open"
    done
    poll 30 find_element "Selamat datang di meja resepsionis" --contains >/dev/null ||
        fail "the desk did not greet"
fi
if [ "$mode" = covered ]; then
    click_element "Ketik keperluan Anda"
    "$xtool" type "Di mana SOP perjalanan dinas?"
    "$xtool" key Return
    poll 30 find_element "Buka" --role "push button" >/dev/null || fail "VelDrive was not offered"
    click_element "Buka" --role "push button"
    poll 15 grep -q "lokasi /drive" "$work/program.log" || fail "VelDrive did not open"
fi
if [ "$mode" = minimised ]; then
    # Once the start-up's deferred steps are done: one of them shows the window again, which
    # would undo an earlier minimise and measure the desk as it is.
    sleep "${DESK_SETTLE:-8}"
    "$xtool" minimize "$window"
    sleep 1
    xwininfo -id "$window" | grep -q IsUnMapped || fail "the window came back after it was minimised"
fi
pid=$program_pid
poll 10 sh -c "[ \"\$(cat /proc/$pid/comm)\" = VeltoOne ] || pgrep -P $pid -x VeltoOne >/dev/null" ||
    fail "no program process"
[ "$(cat "/proc/$pid/comm")" = VeltoOne ] || pid=$(pgrep -P "$pid" -x VeltoOne | head -n1)
# The greeting's end, the entrance and the deferred services settle.
sleep "${DESK_SETTLE:-8}"
# Per thread: "id name nanoseconds".
threads() {
    for task in /proc/"$pid"/task/*; do
        printf '%s %s %s\n' "${task##*/}" "$(tr ' ' '_' <"$task/comm")" "$(cut -d' ' -f1 "$task/schedstat")"
    done | sort
}
frames() { grep -c '^velto.bench: frame' "$work/program.log" || true; }
threads >"$work/threads.before"
frames_before=$(frames)
log_before=$(wc -l <"$work/program.log")
sleep "$seconds"
threads >"$work/threads.after"
frames_after=$(frames)
# What each frame cost the window's thread: with the threaded render loop the polish, the wait
# for the render thread's sync and the animations; with the basic loop the whole frame.
tail -n +"$((log_before + 1))" "$work/program.log" | awk '
    /gui thread\] Frame prepared/ { t = 0; n = split($0, f, /[=, ]+/)
        for (i = 1; i < n; i++) if (f[i] ~ /^(polish|lock|blockedForSync|animations)$/) t += f[i + 1]
        print t }
    /Frame rendered with .basic. renderloop/ { t = 0; n = split($0, f, /[=, ]+/)
        for (i = 1; i < n; i++) if (f[i] ~ /^(polish|sync|render|swap)$/) t += f[i + 1]
        print t }' | sort -n >"$work/frame_ms"
if [ -s "$work/frame_ms" ]; then
    awk '{ v[NR] = $1 } END { printf "desk_idle: window thread per frame: median %d ms, longest %d ms, %d frames timed\n", v[int((NR + 1) / 2)], v[NR], NR }' "$work/frame_ms"
fi
join -a 2 "$work/threads.before" "$work/threads.after" |
    awk -v s="$seconds" -v f=$((frames_after - frames_before)) -v mode="$mode" '
        { d = NF == 5 ? $5 - $3 : $3; name = NF == 5 ? $4 : $2
          if (name ~ /^llvmpipe/) gpu += d; else { own += d; if (d > 0) per[name] += d } }
        END {
          for (n in per) printf "desk_idle: thread %s %.1f ms\n", n, per[n] / 1e6
          printf "desk_idle: %s, %d s: own threads %.1f %% of a core, rasteriser %.1f %%, whole %.1f %%, %d frames (%.1f a second)\n",
              mode, s, own / 1e7 / s, gpu / 1e7 / s, (own + gpu) / 1e7 / s, f, f / s }'
[ -n "${DESK_LOG:-}" ] && cp "$work/program.log" "$DESK_LOG"
exit 0
