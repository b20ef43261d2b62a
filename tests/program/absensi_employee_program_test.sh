#!/usr/bin/env bash
# Adding an employee as an attendance admin does it: VeltoOne under a private Xvfb against the
# demo back-end, signed in with the demo account's one-time code, then the apps grid's "Diradiv"
# entry, "Kelola Diradiv", the "Pegawai" tab (the list loads), its "Pegawai" button, the form
# (code, name, phone, password, position, project, schedule) and "Tambah pegawai": the employee
# is posted and the list and the meta load again.
# The window opens as tall as the placement it saved last time (1280x1960 on a 1280x2000 screen),
# so that the whole form shows without scrolling. Each control is found by the text or name a
# person reads on it (a field by its label, the password field by the Tab from the one above it),
# and each step waits for the request or the screen that shows it landed.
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
start_demo_program --window "$height" --find
# Clicks the text field named $1 (the label's own text comes first) and types $2 into it.
type_into() {
    click_element "$1" --last
    settle 0.5
    "$xtool" type "$2" || fail "could not type \"$2\""
    settle 0.3
}
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2
open_apps_grid_from_home
click_element_until "Diradiv" GET /absensi/status || fail "the apps grid's \"Diradiv\" did not open the hub"
poll 10 requested GET /absensi/manage || fail "the hub did not ask whether the user manages"
settle 2
click_element_until "Kelola Diradiv" GET /absensi/manage/meta ||
    fail "\"Kelola Diradiv\" did not open the management screen"
settle 2
shot employee-manage
click_element_until "Pegawai" GET /absensi/manage/employees || fail "the \"Pegawai\" tab did not load the employees"
settle 2
shot employee-list
metas=$(count_prefix GET /absensi/manage/meta)
lists=$(count_prefix GET /absensi/manage/employees)
# The list's own "Pegawai" button, after the tab of that name.
wait_for_element "8 pegawai" || fail "the employees did not show"
click_element "Pegawai" --last
wait_for_element "Kode pegawai *" || fail "\"Pegawai\" did not open the form"
settle 1
shot employee-form
type_into "Kode pegawai *" "VD-0142"
type_into "Nama pegawai *" "Nadia Putri"
type_into "Nomor HP" "081234567890"
# The password field reads out no name: Tab from the phone number reaches it.
"$xtool" key Tab || fail "could not step to the password"
settle 0.3
"$xtool" type "sandi-rahasia" || fail "could not type the password"
settle 0.3
shot employee-form-typed
shot employee-form-placement
# A drop-down named $1: open it, take its choice $2 and wait until its other choice $3 is gone.
choose() {
    click_element "$1" --last
    click_element "$2" --last
    poll 10 not_showing "$3" || fail "the drop-down \"$1\" did not close on \"$2\""
    settle 0.5
}
choose "Jabatan *" "Mandor" "Site Manager"
choose "Jadwal kerja *" "Kantor · 08:00–17:00" "Lapangan pagi · 07:00–16:00"
click_element "Projek *: Pilih projek"
wait_for_element "Pabrik Timur" || fail "the projects did not show"
shot employee-project-picker
click_element "Gedung Selatan" --last
poll 10 find_element "Projek *: Gedung Selatan" >/dev/null || fail "the project was not picked"
settle 1
shot employee-form-filled
click_element_until "Tambah pegawai" POST /absensi/manage/employee --last ||
    fail "\"Tambah pegawai\" did not send the employee"
poll 10 count_above count_prefix GET /absensi/manage/employees "$lists" ||
    fail "the employees were not loaded again after adding one"
poll 10 count_above count_prefix GET /absensi/manage/meta "$metas" ||
    fail "the access meta was not loaded again after adding an employee"
settle 1
shot employee-added
"$xtool" close "$window" || fail "could not close the window"
echo "employee program test: the employees tab, the form and a new employee"
