#!/usr/bin/env bash
# Business travel as a person reaches it: VeltoOne under a private Xvfb against the demo
# back-end, signed in with the demo account's one-time code. Home's "Semua fitur" grid offers
# "Perjalanan Dinas", which opens the trip list with the demo's trips; "Ajukan perjalanan" opens the request
# form, where the title, the purpose, another place, the dates (the picker's proposal)
# are filled in before "Ajukan ke atasan" sends the request. The
# list lines shift while pages arrive: every control is found by its text where it is.
# With VELTO_SCREENSHOT_DIR set, pictures are written there.
# Usage: travel_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="travel program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
screen_size=1280x1000
shown() { grep -q "lokasi $1\$" "$work/program.log"; }
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program "${theme[@]}" --window 960 --find --env VELTO_CHAT_PLAIN_WS=1
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2
find_element "Lewati" >/dev/null && { "$xtool" key Escape; settle 1; }
open_apps_grid_from_home
settle 1
wheel_into_window "Perjalanan Dinas" --last || fail "\"Perjalanan Dinas\" is not in the apps grid"
click_element_until "Perjalanan Dinas" GET /center/api/v1/hris/business-trips --last ||
    fail "\"Perjalanan Dinas\" did not open the trip list"
poll 20 count_above count_prefix GET /center/api/v1/hris/business-trips 0 ||
    fail "the search did not open the trip list"
wait_for_element "Kick-off SIMPEG Kementerian, Draf" || fail "the list did not show the demo's trips"
wait_for_element "Persetujuan" || fail "the approver's tab was not offered"
settle 1
shot travel-list

click_element_until_shown "Ajukan perjalanan" "Ajukan perjalanan dinas" ||
    fail "\"Ajukan perjalanan\" did not open the form"
settle 1
click_element "Judul *"
"$xtool" type "Kunjungan klien Balikpapan"
click_element "Tujuan / keperluan *"
"$xtool" type "Presentasi hasil survei dan rapat teknis"
click_element "Tempat lain"
wait_for_element "Nama tempat *" || fail "the other place's inputs did not show"
click_element "Nama tempat *"
"$xtool" type "Kantor PT Borneo Energi"
click_element_until_shown "Pilih tanggal" "Pilih" || fail "the date range picker did not open"
settle 1
click_element "Pilih" --last
poll 10 not_showing "Pilih tanggal" || fail "the proposed dates were not taken"
shot travel-form
click_element_until "Ajukan ke atasan" POST /center/api/v1/hris/business-trips ||
    fail "\"Ajukan ke atasan\" did not send the request"
echo "$test_name passed"
