#!/usr/bin/env bash
# Attendance administration as a manager reaches it: VeltoOne under a private Xvfb against the
# demo back-end, signed in at the keyboard with the demo account, then the sidebar's "Diradiv"
# entry and the hub's "Kelola Diradiv" row (the screen loads the access meta and the pending
# count). On "Hari ini" a member's sheet, "Koreksi", a reason typed and "Simpan koreksi" (the
# correction is sent and the day loaded again); on "Tinjauan" an exception's "Setujui" and the
# dialog's "Setujui" (the decision is sent and the list loaded again).
# The pointer clicks at places of the window's fixed layout (1280x1024, the sidebar expanded);
# each step waits for the request that shows it landed.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each screen is written there.
# Usage: absensi_manage_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="attendance administration program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json
. "$(dirname "$0")/x_session.sh"
start_demo_program
# Clicks at x y of the window until a request $3 to a path starting with $4 arrives (5 tries).
click_until() {
    local x=$1 y=$2 method=$3 path=$4 before
    before=$(count_prefix "$method" "$path")
    more() { [ "$(count_prefix "$method" "$path")" -gt "$before" ]; }
    for attempt in 1 2 3 4 5; do
        "$xtool" click "$window" "$x" "$y" || fail "could not click at $x,$y"
        poll 5 more && return 0
    done
    return 1
}
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2
click_until 100 359 GET /absensi/status || fail "the sidebar's \"Diradiv\" entry did not open the hub"
poll 10 requested GET /absensi/manage || fail "the hub did not ask whether the user manages"
settle 2
shot manage-hub
days=$(count_exact GET /absensi/manage)
# "Kelola Diradiv": the screen loads the meta, the pending count and the team's day.
click_until "${MANAGE_X:-755}" "${MANAGE_Y:-464}" GET /absensi/manage/meta ||
    fail "\"Kelola Diradiv\" did not open the management screen"
poll 10 grep -q 'lokasi /absensi/manage$' "$work/program.log" ||
    fail "the router did not show /absensi/manage"
poll 10 count_above count_exact GET /absensi/manage "$days" || fail "the team's day was not loaded"
days=$(count_exact GET /absensi/manage)
poll 10 count_above count_prefix GET /absensi/manage/exceptions 0 ||
    fail "the pending count was not loaded"
settle 2
shot manage-today
# A member on leave: the sheet, then "Koreksi".
"$xtool" click "$window" "${MEMBER_X:-760}" "${MEMBER_Y:-703}" || fail "could not open a member"
settle 2
shot manage-member
"$xtool" click "$window" "${CORRECT_X:-907}" "${CORRECT_Y:-754}" || fail "could not press Koreksi"
settle 2
"$xtool" click "$window" "${REASON_X:-640}" "${REASON_Y:-636}" || fail "could not reach the reason"
settle 1
"$xtool" type "Lupa absen, hadir sejak pagi" || fail "could not type the reason"
settle 1
shot manage-correction
click_until "${SAVE_X:-640}" "${SAVE_Y:-750}" POST /absensi/manage/attendance ||
    fail "\"Simpan koreksi\" did not send the correction"
poll 10 count_above count_exact GET /absensi/manage "$days" ||
    fail "the day was not loaded again after the correction"
settle 2
shot manage-corrected
# "Tinjauan": the first exception's "Setujui", then the dialog's "Setujui".
click_until "${REVIEW_TAB_X:-397}" "${REVIEW_TAB_Y:-72}" GET /absensi/manage/exceptions ||
    fail "the \"Tinjauan\" tab did not load the exceptions"
settle 2
shot manage-review
"$xtool" click "$window" "${APPROVE_X:-937}" "${APPROVE_Y:-551}" || fail "could not press Setujui"
settle 2
shot manage-decision
click_until "${CONFIRM_X:-780}" "${CONFIRM_Y:-515}" POST /absensi/manage/exception/review ||
    fail "the dialog's \"Setujui\" did not send the decision"
poll 10 count_above count_prefix GET /absensi/manage/exceptions 2 ||
    fail "the exceptions were not loaded again after the decision"
settle 2
shot manage-reviewed
"$xtool" close "$window" || fail "could not close the window"
echo "attendance administration program test: a record corrected and an exception approved"
