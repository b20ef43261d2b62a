#!/usr/bin/env bash
# Home as a person first sees it: VeltoOne under a private Xvfb against the demo back-end, signed
# in at the keyboard with the demo account's one-time code. Home loads the summary, the unread
# count and the catalogue, shows the attendance card, and opens the
# introduction tour once; Escape closes it. The attendance card's main button asks the server
# about today's clocking window before the clock screen opens.
# With VELTO_SCREENSHOT_DIR set, a screenshot of Home is written there.
# Usage: home_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="home program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
screen_size=1280x1400
start_demo_program --window 1360 --find \
    --logging 'velto.startup.debug=true;velto.home.debug=true;velto.router.debug=true'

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
# "Absen pulang" on the attendance card (the demo account clocked in at 07:58); the demo window
# says nothing stands in the way, so the clock screen follows the check.
# A click that arrives while the window is still settling can be lost: a few tries.
click_element_until "Absen pulang" GET /absensi/window ||
    fail "the card's button did not check the clocking window"
poll 10 grep -q 'lokasi /absensi/clock' "$work/program.log" ||
    fail "the clock screen did not open after the check"
grep -q 'QML.*\(Error\|TypeError\|ReferenceError\)' "$work/program.log" &&
    fail "QML errors while Home was shown"
"$xtool" close "$window" || fail "could not close the window"
echo "home program test: the summary, the attendance card, the tour and the clock check were shown"
