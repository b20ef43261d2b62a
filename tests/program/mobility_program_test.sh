#!/usr/bin/env bash
# Vehicle trips as a person reaches them: VeltoOne under a private Xvfb against the demo back-end,
# with a recorded route standing in for the position receiver. Home's "Semua fitur" grid offers
# "Mobilisasi", whose hub opens the start of a trip; the company car is chosen, the purpose typed and
# the destination searched by name, and a colleague is added as passenger. "Mulai & rekam rute"
# creates the trip and the trip screen follows it live while the route's fixes are uploaded;
# "Jeda" and "Lanjutkan" pause and resume it, a toll with a receipt picture is added, and
# "Selesai" finishes it: the finished view shows the distance the server settled on and the costs.
# The trip menu corrects the distance by hand with a reason (the fuel cost follows it), and the
# toll's receipt opens in the viewer and zooms. Back on the hub, which loads again, the finished
# trip no longer shows as in progress. The stored fixes are sealed in the user's own folder, never
# written in the clear. Every element is found by its name in the program's accessibility tree,
# and each step waits for the request or the text that shows it landed.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each screen is written there.
# Usage: mobility_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="mobility program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
. "$(dirname "$0")/mobility_walk.sh"
screen_size=1280x1000
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program "${theme[@]}" --window 960 --find \
    --env VELTO_NMEA_FILE="$(dirname "$0")/../../tools/demo_backend/data/demo_route.nmea"
cp "$(dirname "$0")/pictures/asset-label-ast-0003.png" "$work/home/struk-tol.png"
sign_in_with_code
open_mobility_hub
wait_for_element "Mulai perjalanan" || fail "the hub did not offer to start a trip"
settle 1
click_element_until "Mulai perjalanan" GET /mobility/vehicles ||
    fail "\"Mulai perjalanan\" did not open the start of a trip"
wait_for_element "B 4821 KJT · Honda Vario 125" || fail "the own vehicle was not offered"
settle 1

# The company car, the purpose and a destination found by name.
click_element_until_shown "Kantor" "B 1907 PKU · Toyota Avanza (kantor)" ||
    fail "the company vehicles were not offered"
field_role=entry
find_element "Keperluan *" --role entry >/dev/null || field_role=text
click_element "Keperluan *" --role "$field_role"
"$xtool" type "Kunjungan klien Monas"
click_element_until_shown "Tujuan (opsional)" "Cari tempat tujuan" ||
    fail "the place search did not open"
settle 1
click_element "Cari tempat tujuan" --role "$field_role"
"$xtool" type "Monumen"
poll 20 count_above count_prefix GET /geo/search 0 || fail "the place search asked nothing"
wait_for_element "Monumen Nasional" || fail "the place search found nothing"
settle 1
shot mobility-place-search
click_element "Monumen Nasional" || fail "the place could not be chosen"
poll 10 not_showing "Cari tempat tujuan" || fail "the place search did not close"
wait_for_element "Monumen Nasional" || fail "the destination was not taken"
settle 1
# A colleague riding along, picked from the directory.
click_element_until_shown "Tambah" "Cari nama atau jabatan" || fail "the colleague sheet did not open"
settle 1
click_element "Cari nama atau jabatan" --role "$field_role"
"$xtool" type "Rudi"
wait_for_element "Rudi Hartono" || fail "the colleague sheet found nobody"
settle 1
click_element "Rudi Hartono" || fail "the colleague could not be chosen"
poll 10 not_showing "Cari nama atau jabatan" || fail "the colleague sheet did not close"
wait_for_element "Rudi Hartono" || fail "the passenger was not listed"
settle 1
shot mobility-start
click_element_until "Mulai & rekam rute" POST /mobility/trips ||
    fail "\"Mulai & rekam rute\" did not start the trip"

# The trip screen follows the recording; the route's fixes go up in batches.
wait_for_element "Perjalanan berlangsung" || fail "the trip screen did not open"
wait_for_element "Jarak " --contains || fail "the trip screen shows no distance"
poll 90 count_above count_prefix POST /mobility/trips/trp_demo_1/points 0 ||
    fail "no fixes were uploaded"
sealed="$work/home"
sealed_written() { find "$sealed" -path "*/mobility/*" -name "*.sealed" 2>/dev/null | grep -q .; }
poll 30 sealed_written || fail "the trip was not stored in the user's sealed folder"
if find "$sealed" -path "*/mobility/*" -name "*.sealed" -exec grep -q '"lat":' {} + 2>/dev/null; then fail "the stored fixes are readable in the clear"; fi
settle 1
shot mobility-trip-live

# The automatic pause waits five minutes of standing still from now on.
click_element_until_shown "Jeda otomatis: setelah 3 mnt diam" "Aktifkan jeda otomatis" ||
    fail "the automatic-pause sheet did not open"
settle 1
click_element "5 mnt" || fail "the sheet offers no 5 minutes"
settle 1
shot mobility-autopause
"$xtool" key Escape
poll 10 not_showing "Aktifkan jeda otomatis" || fail "the automatic-pause sheet did not close"
wait_for_element "Jeda otomatis: setelah 5 mnt diam" || fail "the new wait was not taken"

click_element_until Jeda POST /mobility/trips/trp_demo_1/pause || fail "the trip did not pause"
wait_for_element "Lanjutkan" || fail "the pause did not show"
click_element_until Lanjutkan POST /mobility/trips/trp_demo_1/resume || fail "the trip did not resume"
wait_for_element "Jeda" || fail "the resume did not show"

# A toll with its receipt picture.
# The costs' "Tambah" stands below the passengers' one.
expense_sheet_opened=
for attempt in 1 2 3; do
    click_element "Tambah" --last
    poll 5 find_element "Nominal (Rp) *" >/dev/null && { expense_sheet_opened=1; break; }
done
[ -n "$expense_sheet_opened" ] || fail "the expense sheet did not open"
settle 1
click_element "Nominal (Rp) *" --role "$field_role"
"$xtool" type "15000"
click_element "Galeri" || fail "the sheet had no gallery button"
pick_file "struk-tol.png"
wait_for_element "Struk terlampir ✓" || fail "the receipt was not attached"
settle 1
shot mobility-expense
click_element_until Simpan POST /mobility/trips/trp_demo_1/expenses || fail "the toll was not sent"
poll 10 not_showing "Nominal (Rp) *" || fail "the expense sheet did not close"
wait_for_element "Tol · Rp15.000" || fail "the toll was not listed"

# Finished: the settled distance and the costs.
click_element_until_shown Selesai "Selesaikan perjalanan?" || fail "finishing asked nothing"
settle 1
click_element_until Selesai POST /mobility/trips/trp_demo_1/finish --last || fail "the trip did not finish"
wait_for_element "Rincian perjalanan" || fail "the finished view did not show"
wait_for_element "Jarak tercatat " --contains || fail "the finished view shows no distance"
wait_for_element "Tol Rp15.000" || fail "the finished view does not count the toll"
wait_for_element "Total Rp" --contains || fail "the finished view shows no total"
settle 1
shot mobility-finished
[ "$(count POST /mobility/trips/trp_demo_1/finish)" -eq 1 ] || fail "the trip was finished twice"

# The distance corrected by hand through the trip menu, with its reason; the fuel follows it.
fuel_before=$(find_element "BBM Rp" --contains --name) || fail "the finished view shows no fuel cost"
click_element_until_shown "Lainnya" "Koreksi jarak" --role "push button" ||
    fail "the trip menu did not open"
settle 1
click_element_until_shown "Koreksi jarak" "Jarak sebenarnya (km)" || fail "the distance prompt did not open"
settle 1
"$xtool" type "12,5"
"$xtool" key Return
wait_for_element "Alasan koreksi" || fail "the reason was not asked"
settle 1
"$xtool" type "Odometer mobil 12,5 km"
click_element_until "Simpan" PATCH /mobility/trips/trp_demo_1 --last || fail "the correction was not sent"
wait_for_element "Jarak tercatat 12,50 km" || fail "the corrected distance did not show"
wait_for_element "Koreksi manual — Odometer mobil 12,5 km" || fail "the correction's reason did not show"
fuel_changed() { [ "$(find_element "BBM Rp" --contains --name)" != "$fuel_before" ]; }
poll 10 fuel_changed || fail "the fuel cost stayed $fuel_before after the correction"

# The passenger further down, and the toll's receipt, zoomed in.
wheel_into_window "Rudi Hartono" || fail "the finished view does not list the passenger"
wheel_into_window "Lihat struk Tol · Rp15.000" || fail "the toll has no receipt to open"
click_element_until "Lihat struk Tol · Rp15.000" GET /mobility/trips/trp_demo_1/expenses/ ||
    fail "the receipt was not fetched"
wait_for_element "Gambar struk" || fail "the receipt viewer did not show the picture"
settle 1
click_element "Perbesar" || fail "the receipt viewer does not zoom"
settle 1
shot mobility-receipt
"$xtool" key Escape
poll 10 not_showing "Gambar struk" || fail "the receipt viewer did not close"

# Back on the hub, which loads again: the finished trip is no longer in progress, and a new one
# can be started without a pull.
overviews=$(count GET /mobility/overview)
click_element "Kembali"
poll 15 count_above count GET /mobility/overview "$overviews" || fail "the hub did not load again"
wait_for_element "Mulai perjalanan" || fail "the hub did not offer a new trip after the finished one"
poll 10 not_showing "Ketuk untuk melanjutkan perekaman" --contains ||
    fail "the hub still showed the finished trip as in progress"
settle 1
shot mobility-hub-after
echo "$test_name: ok"
