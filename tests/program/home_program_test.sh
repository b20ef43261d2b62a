#!/usr/bin/env bash
# Home as a person first sees it: VeltoOne under a private Xvfb against the demo back-end, signed
# in at the keyboard with the demo account's one-time code. Home loads the summary, the unread
# count and the catalogue, shows the attendance card, and opens the
# introduction tour once; Escape closes it.
# With VELTO_SCREENSHOT_DIR set, a screenshot of Home is written there.
# Usage: home_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="home program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
require_tools Xvfb xwininfo dbus-run-session gnome-keyring-daemon
screen_size=1280x1400
start_xvfb

"$demo" --port 0 >"$work/demo.out" 2>"$work/demo.log" &
pids+=($!)
poll 20 grep -q '^http://127.0.0.1:' "$work/demo.out" || fail "the demo back-end did not start"
base=$(head -n1 "$work/demo.out")

make_home
mkdir -p "$work/home/.local/share/Velto Duz"
printf '[window]\nx=0\ny=0\nw=1280\nh=1360\nmax=0\n' \
    >"$work/home/.local/share/Velto Duz/window.ini"
run+=(VELTO_API_BASE="$base" QT_MESSAGE_PATTERN='%{category}: %{message}'
    QT_LOGGING_RULES='velto.startup.debug=true;velto.home.debug=true'
    dbus-run-session -- sh -c
    'printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null && exec "$@"' sh)
"${run[@]}" "$program" >"$work/program.log" 2>&1 &
pids+=($!)

poll 60 window_id "Velto Duz" >/dev/null || fail "the window \"Velto Duz\" did not appear"
window=$(window_id "Velto Duz")

sign_in_with_code
poll 20 requested GET /home || fail "Home did not ask for its summary"
poll 20 requested GET /notifications/unread-count || fail "Home did not ask for the unread count"
poll 20 grep -q '^velto.home: summary shown, today card: attendance' "$work/program.log" ||
    fail "Home did not show the attendance card"
# sign_in_with_code closed the tour with Escape once it was shown.
grep -q '^velto.home: introduction tour shown' "$work/program.log" ||
    fail "the introduction tour did not open on the first visit"
if [ -n "${VELTO_SCREENSHOT_DIR:-}" ] && command -v import >/dev/null; then
    sleep 2
    import -window root "$VELTO_SCREENSHOT_DIR/home.png"
fi
[ "$(grep -c '^velto.home: introduction tour shown' "$work/program.log")" -eq 1 ] ||
    fail "the tour opened more than once"
grep -q 'QML.*\(Error\|TypeError\|ReferenceError\)' "$work/program.log" &&
    fail "QML errors while Home was shown"
"$xtool" close "$window" || fail "could not close the window"
echo "home program test: the summary, the attendance card and the tour were shown"
