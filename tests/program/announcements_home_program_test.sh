#!/usr/bin/env bash
# An announcement read from Home: VeltoOne under a private Xvfb against the demo back-end, signed
# in with the demo account. Home's feed says one announcement must be read; its card opens the
# announcements, "Saya sudah membaca" confirms it, and Home, still under the page, loads its
# summary again, so that back on Home the feed no longer asks for it.
# With VELTO_SCREENSHOT_DIR set, screenshots of both screens are written there.
# Usage: announcements_home_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="announcements home program test"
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
wait_for_element "Absen pulang" || fail "Home did not show its attendance card"
# The feed stands below the first screenful: the wheel brings its card into the window.
wheel_into_window "1 pengumuman wajib dibaca" ||
    fail "Home's feed did not say that one announcement must be read"
click_element_until_exact "1 pengumuman wajib dibaca" GET /announcements ||
    fail "the feed's card did not open the announcements"
wait_for_element "Saya sudah membaca" || fail "the announcement did not offer its confirmation"
shot announcements
summaries=$(count GET /home)
click_element_until "Saya sudah membaca" POST /announcements/ ||
    fail "\"Saya sudah membaca\" did not confirm the announcement"
grep -q '^POST /announcements/demo-ann-2/ack$' "$work/demo.log" ||
    fail "the announcement was not confirmed"
poll 20 count_above count GET /home "$summaries" ||
    fail "Home did not load its summary again after the confirmation"
click_element "Kembali"
# "Terkini" heads Home's feed alone.
wheel_into_window "Terkini" || fail "\"Kembali\" did not return to Home"
wheel_into_window "Pengumuman" || fail "back on Home the feed's card was not there"
not_showing "1 pengumuman wajib dibaca" || fail "Home still asked for the confirmed announcement"
shot home_after_read
grep -q 'QML.*\(Error\|TypeError\|ReferenceError\)' "$work/program.log" &&
    fail "QML errors on the walk"
"$xtool" close "$window" || fail "could not close the window"
echo "announcements home program test: confirming an announcement reloaded Home's summary"
