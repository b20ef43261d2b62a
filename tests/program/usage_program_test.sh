#!/usr/bin/env bash
# Screen time as a person uses it: VeltoOne under a private Xvfb against the demo back-end. The
# profile's screen-time row opens the page, which first sends what the usage tracker holds (the
# demo answers the first batch "too many requests", the next one is taken), shows today, and
# deletes the user's own usage data after asking. Every control is found by its name.
# With VELTO_SCREENSHOT_DIR set, pictures are written there (VELTO_THEME=dark, VELTO_SCREEN_SIZE).
# Usage: usage_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="usage program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

screen_size=${VELTO_SCREEN_SIZE:-1280x900}
. "$(dirname "$0")/x_session.sh"
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program "${theme[@]}" --find \
    --logging 'velto.startup.debug=true;velto.router.debug=true'
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2
logged() { grep -q "$1" "$work/program.log"; }

for attempt in $(seq 1 10); do
    click_element "Profil"
    poll 5 logged '^velto.router: \[router\] lokasi /profile$' && break
    [ "$attempt" -lt 10 ] || fail "the sidebar did not open the profile tab"
done
for attempt in $(seq 1 15); do
    find_element "Waktu layar saya" >/dev/null && break
    # The wheel over the page's middle, whatever lies there.
    "$xtool" wheel "$window" 700 450 3 || true
    settle 1
done
click_element_until "Waktu layar saya" GET /analytics/me || fail "the screen-time page did not load"
# The page sent the tracker's records first: the busy answer kept them, a later send took them.
poll 10 requested POST /analytics/events || fail "the page did not send the queued records"
poll 20 find_element "HARI INI" >/dev/null || fail "today's figure did not show"
poll 10 find_element "Paling lama dibuka" >/dev/null || fail "the features section did not show"
settle 2
shot usage-screen-time

for attempt in $(seq 1 10); do
    find_element "Hapus data penggunaan saya" >/dev/null && break
    "$xtool" wheel "$window" 700 450 3 || true
    settle 1
done
click_element "Hapus data penggunaan saya"
poll 10 find_element "Hapus data penggunaan saya?" >/dev/null || fail "the deletion was not asked"
settle 1
shot usage-delete-question
click_element "Hapus" --last
poll 10 requested DELETE /analytics/me || fail "the usage data was not deleted"
poll 10 find_element "Data penggunaan Anda dihapus." >/dev/null || fail "the deletion was not confirmed"
poll 10 find_element "Belum ada data untuk rentang ini." >/dev/null ||
    fail "the page did not show the emptied data"
settle 1
shot usage-deleted
"$xtool" close "$window" || fail "could not close the window"
echo "usage program test: the screen-time page sent the queued records, showed today and deleted the own usage data"
