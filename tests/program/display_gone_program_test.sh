#!/usr/bin/env bash
# The display going away under the program, as when the desktop session ends: signed in, with a
# form being filled and the feed above it, the X server ends. Qt then ends the program at once
# (exit status 1); it must go without a crash and without a script error of its views in its log
# (x_session.sh reads the whole log once the walk is done): the window is never torn down on
# that road, so what its bindings read must not be torn down under it either.
# Usage: display_gone_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="display gone program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
. "$(dirname "$0")/form_walk.sh"
start_demo_program --no-start --find --logging 'velto.startup.debug=true;velto.router.debug=true'
xvfb=""
for pid in "${pids[@]}"; do
    [ "$(ps -o comm= -p "$pid")" = Xvfb ] && xvfb=$pid
done
[ -n "$xvfb" ] || fail "the X server's process was not found"
start_program

open_survey_being_filled
open_by_search "sosial"
poll 20 route_shown /social || fail "the search did not open the community"
poll 40 find_element "Ayu Lestari" >/dev/null || fail "the feed showed no post"
settle 2

kill "$xvfb"
gone() { ! kill -0 "$program_pid" 2>/dev/null; }
poll 30 gone || fail "the program did not end when its display went away"
status=0
wait "$program_pid" || status=$?
# Qt's own status for a lost display; a crash while going down would be a signal's.
[ "$status" -eq 1 ] || fail "the program ended with $status when its display went away"
grep -q "X11 connection broke" "$work/program.log" || fail "the program did not see its display go"
echo "display gone walk passed"
