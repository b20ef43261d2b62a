#!/usr/bin/env bash
# Mileage claims as a person files and decides them: VeltoOne under a private Xvfb against the
# demo back-end. Home's "Semua fitur" grid offers "Mobilisasi", whose hub shows the month and the
# trip history; the claims tab's "Ajukan klaim dari perjalanan" lists the finished trips, all
# ticked: one is unticked and the other two are claimed, and the claim's detail shows it waiting
# for HR. Back on the hub, the review tab holds a colleague's claim that waits for the user as
# their superior: it is approved with a note and moves on to HR. Last, "Ekspor CSV" exports this
# month's trips, and the file lands in the program's temporary folder. Every element is found by
# its name in the program's accessibility tree, and each step waits for the request or the text
# that shows it landed. With VELTO_SCREENSHOT_DIR set, a screenshot of each screen is written
# there.
# Usage: mobility_claims_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="mobility claims program test"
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
wait_for_element "Riwayat perjalanan" || fail "the hub's trips tab did not show"
wait_for_element "Perjalanan bulan ini: " --contains || fail "the month's figures did not show"
settle 1
shot mobility-hub

# Two of the three finished trips become one claim, straight to HR.
click_element_until_shown "Klaim" "Ajukan klaim dari perjalanan" || fail "the claims tab did not open"
wait_for_element "Klaim BBM pekan lalu" || fail "the user's claims were not listed"
settle 1
shot mobility-claims
click_element_until "Ajukan klaim dari perjalanan" GET /mobility/trips ||
    fail "the new claim did not load the trips"
wait_for_element "Pilih perjalanan" || fail "the new claim did not show its trips"
wait_for_element "Ajukan 3 perjalanan · Rp" --contains || fail "the claimable trips were not all ticked"
settle 1
click_element "Survei gudang Bekasi" || fail "the third trip was not offered"
wait_for_element "Ajukan 2 perjalanan · Rp" --contains || fail "unticking did not count"
settle 1
shot mobility-claim-new
click_element_until "Ajukan 2 perjalanan · Rp" POST /mobility/claims --contains ||
    fail "the claim was not sent"
wait_for_element "Klaim mobilisasi" || fail "the claim's detail did not open"
wait_for_element "Menunggu HR" || fail "the new claim does not wait for HR"
wait_for_element "2 perjalanan · " --contains || fail "the claim does not hold the two trips"
settle 1
shot mobility-claim-detail
[ "$(count POST /mobility/claims)" -eq 1 ] || fail "the claim was sent twice"
click_element "Kembali" --last
wait_for_any "Riwayat perjalanan" --or "Ajukan klaim dari perjalanan" ||
    fail "the hub did not come back"

# As the superior: a colleague's claim approved from the review tab.
click_element_until_shown "Tinjau (2)" "Klaim pemasaran Bekasi" --contains ||
    fail "the review tab did not list the colleague's claim"
settle 1
shot mobility-review
click_element_until "Klaim pemasaran Bekasi" GET /mobility/claims/clm_7 ||
    fail "the colleague's claim did not open"
wait_for_element "Anda melihat data lokasi orang lain untuk keperluan persetujuan; akses ini tercatat." ||
    fail "the logged access was not noted"
wait_for_element "Menunggu atasan" || fail "the colleague's claim does not wait for its superior"
click_element_until_shown "Setujui" "Catatan persetujuan (opsional)" || fail "approving asked nothing"
settle 1
"$xtool" type "Rute sesuai surat tugas"
click_element_until Setujui POST /mobility/claims/clm_7/leader-review --last ||
    fail "the approval was not sent"
wait_for_element "Menunggu HR" || fail "the approved claim did not move on to HR"
settle 1
shot mobility-approved
click_element "Kembali" --last
wait_for_element "Lainnya" || fail "the hub did not come back"
settle 1

# This month's trips as CSV.
click_element_until_shown "Lainnya" "Ekspor CSV" || fail "the hub's menu did not open"
settle 1
click_element_until_shown "Ekspor CSV" "Bulan ini" || fail "the export did not offer its ranges"
settle 1
shot mobility-export
click_element_until "Bulan ini" GET /mobility/claims/export || fail "the export was not fetched"
# The file lands in the program's own folder under the walk's; find's status is not read, since a
# folder some other process removes meanwhile makes it fail after it has found the file.
csv_saved() {
    [ -n "$(find "$work" -name "mobilisasi-$(date +%Y-%m)-01-*.csv" -print -quit 2>/dev/null || true)" ]
}
poll 20 csv_saved || fail "the exported file was not saved"
"$xtool" close "$window" || fail "could not close the window"
echo "$test_name: ok"
