#!/usr/bin/env bash
# The mobility fleet as a person reaches it: VeltoOne under a private Xvfb against the demo
# back-end. From "Mobilisasi" in the apps grid, the hub's "Kendaraan" tab opens the own motorbike's
# form, whose fill-up log takes a new fill-up (an odometer that is no number is refused first and
# nothing is sent); "Harga BBM" opens the fuel prices, where a fuel's card shows its history; the
# hub's menu entry "Siapa melihat rute saya" opens the log of who looked at the location data.
# Every element is found by its name in the program's accessibility tree, and each step waits
# for the request or the text that shows it landed.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each screen is written there.
# Usage: mobility_fleet_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="mobility fleet program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
. "$(dirname "$0")/mobility_walk.sh"
screen_size=1280x1000
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program "${theme[@]}" --window 960 --find
sign_in_with_code
open_mobility_hub
wait_for_element "Kendaraan" || fail "the hub shows no vehicles tab"
settle 1

# The own motorbike's form, with its registration card and fill-up log.
tile="B 4821 KJT, Honda Vario 125"
listed=
for attempt in 1 2 3; do
    click_element "Kendaraan"
    poll 5 find_element "$tile" --contains >/dev/null && { listed=1; break; }
done
[ -n "$listed" ] || fail "the vehicles tab does not list the motorbike"
settle 1
click_element_until "$tile" GET /mobility/vehicles/veh_motor/fillups --contains ||
    fail "the motorbike's form did not open"
wait_for_element "Simpan perubahan" || fail "the vehicle form did not show"
wait_for_element "Foto tersimpan terenkripsi · hanya Anda" || fail "the STNK card did not show"
shot mobility-fleet-vehicle
wheel_into_window "Catat" || fail "the fill-up log has no \"Catat\""
settle 1
click_element_until_shown "Catat" "Odometer (km) *" || fail "the fill-up dialog did not open"
settle 1
field_role=entry
find_element "Odometer (km) *" --role entry >/dev/null || field_role=text
click_element "Odometer (km) *" --role "$field_role"
"$xtool" type "13O10"
click_element "Liter *" --role "$field_role"
"$xtool" type "4,1"
click_element "Nominal (Rp)" --role "$field_role"
"$xtool" type "41.000"
fills_before=$(count POST /mobility/vehicles/veh_motor/fillups)
click_element_until_shown "Simpan" "Isi odometer (km) dengan angka lebih dari 0." --last ||
    fail "a garbled odometer was not refused"
[ "$(count POST /mobility/vehicles/veh_motor/fillups)" -eq "$fills_before" ] ||
    fail "a garbled odometer was sent"
shot mobility-fleet-fillup-refused
click_element "Odometer (km) *" --role "$field_role"
"$xtool" key ctrl+a
"$xtool" type "13010"
click_element_until Simpan POST /mobility/vehicles/veh_motor/fillups --last ||
    fail "the fill-up was not sent"
poll 10 not_showing "Odometer (km) *" || fail "the fill-up dialog did not close"
wait_for_element "13010 km · 4.1 L · Rp41.000" || fail "the new fill-up is not in the log"
settle 1
shot mobility-fleet-fillup
click_element_until_shown "Kembali" "Harga BBM" || fail "the form did not go back to the hub"
settle 1

# The fuel prices and one fuel's history.
click_element_until "Harga BBM" GET /mobility/admin/settings || fail "the fuel prices did not open"
wait_for_element "Provinsi" || fail "the fuel prices did not show"
wait_for_element "Pertamax, Rp12.500/L" || fail "the fuel prices list no Pertamax"
settle 1
click_element_until "Pertamax, Rp12.500/L" GET /mobility/fuel-prices/history ||
    fail "the Pertamax card asked for no history"
wait_for_element "Riwayat Pertamax" || fail "the history sheet did not open"
wait_for_element "Rp12.350 · Pertamina (resmi) (semua provinsi)" ||
    fail "the history sheet shows no earlier price"
settle 1
shot mobility-fleet-price-history
"$xtool" key Escape
poll 10 not_showing "Riwayat Pertamax" || fail "the history sheet did not close"
settle 1
click_element_until_shown "Kembali" "Lainnya" || fail "the prices did not go back to the hub"
settle 1

# Who looked at the location data.
click_element_until_shown "Lainnya" "Siapa melihat rute saya" || fail "the hub's menu did not open"
settle 1
click_element_until "Siapa melihat rute saya" GET /mobility/admin/access-log ||
    fail "the access log did not open"
wait_for_element "Akses data lokasi" || fail "the access log did not show"
wait_for_element "Rina Lestari melihat foto STNK" || fail "the access log lists nobody"
settle 1
shot mobility-fleet-access-log
echo "$test_name: ok"
