#!/usr/bin/env bash
# Home under another window: VeltoOne under a private Xvfb (no compositor) against the demo
# back-end, signed in with the demo account, rests on Home while its banners move; then a plain
# window is laid over the whole of it. The X server tells the program that its window is wholly
# covered: the banners stand still and Home draws at most the clock-out countdown's change of the
# minute; once the window is uncovered the banners move again.
# Usage: home_covered_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="home covered program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
start_demo_program --logging \
    'velto.startup.debug=true;velto.router.debug=true;velto.banners.debug=true;velto.window.sight.debug=true;qt.scenegraph.time.renderloop.debug=true;velto.memory.debug=true'
sign_in_with_code
poll 30 grep -q '^velto.banners: banners shown: [2-9]' "$work/program.log" ||
    fail "Home showed fewer than two banners"

frames() { grep -cE 'Frame (rendered|prepared)|frame rendered in' "$work/program.log" || true; }
frames_above() { [ "$(frames)" -gt "$1" ]; }
moves() { grep -c '^velto.banners: moved to banner' "$work/program.log" || true; }
moves_above() { [ "$(moves)" -gt "$1" ]; }
seen_lines() { grep -c "^velto.window.sight: main window seen: $1" "$work/program.log" || true; }
seen_above() { [ "$(seen_lines "$1")" -gt "$2" ]; }

# A rest after the last input lets the window's caches go, and that release draws a frame of its
# own: it is brought about before the window is covered, not in the count. A key that does nothing
# starts a rest; no release can come within the rest's first seconds, so the next one counted is
# the one that ends it, and none follows without more input.
releases() { grep -c '^velto.memory: caches released' "$work/program.log" || true; }
releases_above() { [ "$(releases)" -gt "$1" ]; }
"$xtool" key Shift_L || fail "could not press a key"
released=$(releases)
poll 30 releases_above "$released" || fail "the window's caches were not released after a rest"

# Uncovered, the banners move every six seconds, and each move draws frames.
settle 2
before=$(frames)
moved=$(moves)
poll 15 moves_above "$moved" || fail "the banners did not move"
poll 5 frames_above "$before" || fail "Home drew nothing while its banners moved"

hidden_before=$(seen_lines false)
"$xtool" cover "$window" "$work/uncover" >"$work/cover.out" 2>&1 &
cover_pid=$!
pids+=("$cover_pid")
poll 10 seen_above false "$hidden_before" || fail "the program did not notice its window covered"
grep -q "^velto.window.sight: main window seen: false (covered)" "$work/program.log" ||
    fail "the covering was not what hid the window"
# A move that had begun may end: once its frames have stopped, nothing is drawn for two periods
# of the banners.
still_frames=-1
still_since=0
frames_still() {
    local count now
    count=$(frames)
    now=$(date +%s%N)
    if [ "$count" != "$still_frames" ]; then
        still_frames=$count
        still_since=$now
        return 1
    fi
    [ $((now - still_since)) -ge 500000000 ]
}
poll 10 frames_still || fail "Home kept drawing once its window was covered"
covered=$(frames)
moved=$(moves)
sleep 13
[ "$(moves)" = "$moved" ] || fail "the banners moved while the window was covered"
# A move draws some 30 frames; a change of the minute one.
[ "$(frames)" -le $((covered + 2)) ] ||
    fail "Home drew $(($(frames) - covered)) frames while its window was covered"

shown_before=$(seen_lines true)
touch "$work/uncover"
wait "$cover_pid" || fail "the covering window could not be taken away"
poll 10 seen_above true "$shown_before" || fail "the program did not notice its window uncovered"
# The next move of the banners comes a whole period after the window is seen again.
moved=$(moves)
uncovered=$(frames)
poll 15 moves_above "$moved" || fail "the banners did not move again once uncovered"
poll 5 frames_above "$uncovered" || fail "Home drew nothing once uncovered"
"$xtool" close "$window" || fail "could not close the window"
echo "$test_name: Home drew nothing while covered and moved its banners again once uncovered"
