#!/usr/bin/env bash
# Adding an employee as an attendance admin does it: VeltoOne under a private Xvfb against the
# demo back-end, signed in with the demo account's one-time code, then the sidebar's "Diradiv"
# entry, "Kelola Diradiv", the "Pegawai" tab (the list loads), its "Pegawai" button, the form
# (code, name, phone, password, position, project, schedule) and "Tambah pegawai": the employee
# is posted and the list and the meta load again.
# The window opens as tall as the placement it saved last time (1280x1960 on a 1280x2000 screen):
# the whole form fits without scrolling, so every field stays at one place of the window's fixed
# layout (the sidebar expanded), where the pointer clicks; each step waits for the request that
# shows it landed.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each screen is written there.
# Usage: absensi_employee_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="employee program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json
. "$(dirname "$0")/x_session.sh"
screen_size=1280x2000
height=1960
start_demo_program --window "$height"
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
# Clicks a text field at x y and types text into it.
type_at() {
    "$xtool" click "$window" "$1" "$2" || fail "could not click at $1,$2"
    settle 0.5
    "$xtool" type "$3" || fail "could not type \"$3\""
    settle 0.3
}
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2
click_until 100 359 GET /absensi/status || fail "the sidebar's \"Diradiv\" entry did not open the hub"
poll 10 requested GET /absensi/manage || fail "the hub did not ask whether the user manages"
settle 2
click_until "${MANAGE_X:-755}" "${MANAGE_Y:-455}" GET /absensi/manage/meta ||
    fail "\"Kelola Diradiv\" did not open the management screen"
settle 2
shot employee-manage
click_until "${TAB_X:-522}" "${TAB_Y:-72}" GET /absensi/manage/employees ||
    fail "the \"Pegawai\" tab did not load the employees"
settle 2
shot employee-list
metas=$(count_prefix GET /absensi/manage/meta)
lists=$(count_prefix GET /absensi/manage/employees)
"$xtool" click "$window" "${ADD_X:-1196}" "${ADD_Y:-$((height - 44))}" || fail "could not press \"Pegawai\""
settle 2
shot employee-form
type_at "${CODE_X:-637}" "${CODE_Y:-128}" "VD-0142"
type_at "${NAME_X:-637}" "${NAME_Y:-224}" "Nadia Putri"
type_at "${PHONE_X:-637}" "${PHONE_Y:-432}" "081234567890"
type_at "${PASSWORD_X:-606}" "${PASSWORD_Y:-513}" "sandi-rahasia"
shot employee-form-typed
shot employee-form-placement
# A drop-down: open it, step to its first choice with the keyboard and take it.
choose_first() {
    "$xtool" click "$window" "$1" "$2" || fail "could not open the drop-down at $1,$2"
    settle 1
    "$xtool" key Down || fail "could not step in the drop-down"
    settle 0.3
    "$xtool" key Return || fail "could not choose in the drop-down"
    settle 1
}
choose_first "${JABATAN_X:-640}" "${JABATAN_Y:-724}"
choose_first "${JADWAL_X:-640}" "${JADWAL_Y:-890}"
"$xtool" click "$window" "${PROJECT_X:-640}" "${PROJECT_Y:-808}" || fail "could not open the projects"
settle 1
shot employee-project-picker
"$xtool" click "$window" "${PICK_X:-120}" "${PICK_Y:-600}" || fail "could not pick a project"
settle 1
shot employee-form-filled
click_until "${SAVE_X:-640}" "${SAVE_Y:-$((height - 36))}" POST /absensi/manage/employee ||
    fail "\"Tambah pegawai\" did not send the employee"
poll 10 count_above count_prefix GET /absensi/manage/employees "$lists" ||
    fail "the employees were not loaded again after adding one"
poll 10 count_above count_prefix GET /absensi/manage/meta "$metas" ||
    fail "the access meta was not loaded again after adding an employee"
settle 1
shot employee-added
"$xtool" close "$window" || fail "could not close the window"
echo "employee program test: the employees tab, the form and a new employee"
