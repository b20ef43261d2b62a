#!/usr/bin/env bash
# Attendance administration as a manager reaches it: VeltoOne under a private Xvfb against the
# demo back-end, signed in at the keyboard with the demo account, then the apps grid's "Diradiv"
# entry and the hub's "Kelola Diradiv" row (the screen loads the access meta and the pending
# count). On "Hari ini" a member's sheet, "Koreksi", a reason typed and "Simpan koreksi" (the
# correction is sent and the day loaded again); on "Tinjauan" an exception's "Setujui" and the
# dialog's "Setujui" (the decision is sent and the list loaded again).
# Each control is found by the text or name a person reads on it, wherever the layout puts it,
# and each step waits for the request or the screen that shows it landed.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each screen is written there.
# Usage: absensi_manage_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="attendance administration program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json
. "$(dirname "$0")/x_session.sh"
start_demo_program --find
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2
open_apps_grid_from_home
click_element_until "Diradiv" GET /absensi/status || fail "the apps grid's \"Diradiv\" did not open the hub"
poll 10 requested GET /absensi/manage || fail "the hub did not ask whether the user manages"
settle 2
shot manage-hub
days=$(count_exact GET /absensi/manage)
# "Kelola Diradiv": the screen loads the meta, the pending count and the team's day.
click_element_until "Kelola Diradiv" GET /absensi/manage/meta ||
    fail "\"Kelola Diradiv\" did not open the management screen"
poll 10 grep -q 'lokasi /absensi/manage$' "$work/program.log" ||
    fail "the router did not show /absensi/manage"
poll 10 count_above count_exact GET /absensi/manage "$days" || fail "the team's day was not loaded"
days=$(count_exact GET /absensi/manage)
poll 10 count_above count_prefix GET /absensi/manage/exceptions 0 ||
    fail "the pending count was not loaded"
settle 2
shot manage-today
# A member on sick leave: the sheet, then "Koreksi".
click_element "Eka Putri"
wait_for_element "Koreksi" || fail "the member's sheet did not show"
shot manage-member
click_element "Koreksi"
# The reason's field is named by its label, which comes first.
wait_for_element "Simpan koreksi" || fail "\"Koreksi\" did not open the correction"
click_element "Alasan (wajib)" --last
settle 1
"$xtool" type "Lupa absen, hadir sejak pagi" || fail "could not type the reason"
poll 10 find_element "28/60" >/dev/null || fail "the reason did not reach its field"
shot manage-correction
click_element_until "Simpan koreksi" POST /absensi/manage/attendance ||
    fail "\"Simpan koreksi\" did not send the correction"
poll 10 count_above count_exact GET /absensi/manage "$days" ||
    fail "the day was not loaded again after the correction"
settle 2
shot manage-corrected
# "Tinjauan" (its tab also names the pending count): the first exception's "Setujui", then the
# dialog's "Setujui", the last one in the window.
click_element_until "Tinjauan" GET /absensi/manage/exceptions ||
    fail "the \"Tinjauan\" tab did not load the exceptions"
settle 2
shot manage-review
click_element "Setujui"
wait_for_element "Setujui pengecualian?" || fail "\"Setujui\" did not ask to confirm the decision"
shot manage-decision
click_element_until "Setujui" POST /absensi/manage/exception/review --last ||
    fail "the dialog's \"Setujui\" did not send the decision"
poll 10 count_above count_prefix GET /absensi/manage/exceptions 2 ||
    fail "the exceptions were not loaded again after the decision"
settle 2
shot manage-reviewed
"$xtool" close "$window" || fail "could not close the window"
echo "attendance administration program test: a record corrected and an exception approved"
