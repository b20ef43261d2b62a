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
# The walk's finder answers as the tool started for one lookup does: a place, a whole name, none
# for what does not show; and a request without the finder's token gets no answer at all.
settle 1
direct_find() { "${xtool%/*}/velto-find" "$(<"$work/bus")" "$@"; }
place=$(find_element "Absen pulang") || fail "the finder did not find \"Absen pulang\""
[ "$place" = "$(direct_find "Absen pulang")" ] ||
    fail "the finder and the tool put \"Absen pulang\" apart"
[ "$(find_element "Absen" --contains --name)" = "$(direct_find "Absen" --contains --name)" ] ||
    fail "the finder and the tool name the first \"Absen\" apart"
missing=0
find_element "Tidak ada di layar mana pun" >/dev/null || missing=$?
[ "$missing" -eq 1 ] || fail "the finder answered $missing for what does not show"
exec {probe}<>"/dev/tcp/127.0.0.1/$finder_port"
printf 'not-the-token\x1fAbsen pulang\n' >&"$probe"
read -r -t 10 -u "$probe" && fail "the finder answered a request without its token"
exec {probe}>&-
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
