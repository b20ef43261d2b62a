#!/usr/bin/env bash
# A running business trip as its traveller meets it: VeltoOne under a private Xvfb against the
# demo back-end, its position replayed from the demo route, signed in with the demo account's
# one-time code. From the apps grid's "Perjalanan Dinas" the trip list opens the running trip
# "Pendampingan go-live Jakarta"; "Check-in di sini" refuses the replayed position, which is
# simulated, without sending it; the live-sharing switch, once
# confirmed, turns sharing on at the server and this device sends its first position; "Tambah
# klaim" records a hotel expense for reimbursement with a receipt picked from the home folder.
# The list and the page shift while data arrives: every control is found by its text where it is.
# With VELTO_SCREENSHOT_DIR set, pictures are written there.
# Usage: travel_checkin_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="travel check-in program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json
trip=/center/api/v1/hris/business-trips/7

. "$(dirname "$0")/x_session.sh"
screen_size=1280x2000
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program "${theme[@]}" --window 1960 --find --no-start \
    --env VELTO_CHAT_PLAIN_WS=1 \
    --env VELTO_NMEA_FILE="$(dirname "$0")/../../tools/demo_backend/data/demo_route.nmea"
# The hotel's receipt, in the home folder the file dialog opens on.
cp "$(dirname "$0")/pictures/asset-label-ast-0003.png" "$work/home/struk-hotel.png"
start_program
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2
find_element "Lewati" >/dev/null && { "$xtool" key Escape; settle 1; }
open_apps_grid_from_home
settle 1
wheel_into_window "Perjalanan Dinas" --last || fail "\"Perjalanan Dinas\" is not in the apps grid"
click_element_until "Perjalanan Dinas" GET /center/api/v1/hris/business-trips --last ||
    fail "\"Perjalanan Dinas\" did not open the trip list"
card="Pendampingan go-live Jakarta, Berlangsung"
wait_for_element "$card" --contains || fail "the list did not show the running trip"
settle 1
wheel_into_window "$card" --contains || fail "the running trip could not be brought into view"
click_element_until_exact "$card" GET "$trip" --contains || fail "the trip did not open"
wait_for_element "Check-in di sini" || fail "the trip did not offer the check-in"
settle 1
shot travel-checkin-trip

# The demo's position is a replayed route, marked simulated as every replayed fix is: the check-in
# is refused on the device with its own words, and nothing is sent.
click_element "Check-in di sini"
wait_for_element "Lokasi palsu (mock location) terdeteksi" --contains ||
    fail "a simulated position was not refused"
[ "$(count_prefix POST "$trip/checkins")" -eq 0 ] || fail "a simulated position was checked in"

wheel_into_window "Berbagi lokasi langsung" || fail "the live-sharing switch did not show"
click_element_until_shown "Berbagi lokasi langsung" "Aktifkan" ||
    fail "the switch did not ask before sharing"
settle 1
click_element_until "Aktifkan" PUT "$trip/live-sharing" --last ||
    fail "sharing was not switched on at the server"
poll 30 requested POST "$trip/pings" || fail "this device did not send its position"
wait_for_element "Perangkat ini mengirim lokasi" --contains ||
    fail "the page does not say that this device sends"
shot travel-checkin-sharing

wheel_into_window "Tambah klaim" || fail "\"Tambah klaim\" did not show"
click_element_until_shown "Tambah klaim" "Klaim biaya perjalanan" ||
    fail "the expense sheet did not open"
settle 1
click_element "Akomodasi"
field_role=entry
find_element "Nominal (Rp) *" --role entry >/dev/null || field_role=text
click_element "Nominal (Rp) *" --role "$field_role"
"$xtool" type "850000"
click_element_until_shown "Foto struk" "Pilih dari galeri" || fail "the receipt sources did not show"
settle 1
click_element "Pilih dari galeri"
pick_file struk-hotel.png
wait_for_element "Hapus foto struk" || fail "the receipt was not taken"
settle 1
shot travel-checkin-expense
click_element_until "Simpan & ajukan" POST "$trip/expenses" || fail "the expense was not sent"
poll 30 grep -q "^POST /center/api/v1/hris/reimbursements/rb-trip-[0-9]*/attachments\$" \
    "$work/demo.log" || fail "the receipt was not uploaded"
wait_for_element "Diajukan · 1 struk" --contains || fail "the trip does not show the claimed expense"
shot travel-checkin-claimed
echo "$test_name passed"
