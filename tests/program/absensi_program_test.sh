#!/usr/bin/env bash
# Attendance as a person reaches it: VeltoOne under a private Xvfb against the demo back-end,
# signed in at the keyboard with the demo account's one-time code, then the apps grid's "Diradiv"
# entry (the hub loads today's status, and its offline panel renews the time anchor), "Riwayat"
# (a month of history), a day with an exception (its detail sheet, and "Buka" on its attachment),
# back, "Profil", "Ubah" and "Simpan perubahan" (the profile is sent and loaded again).
# Each control is found by the text or name a person reads on it, wherever the layout puts it,
# and each step waits for the request or the screen that shows it landed.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each screen is written there.
# Usage: absensi_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="attendance program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json
. "$(dirname "$0")/x_session.sh"
start_demo_program --find
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2
shot absensi-shell
# The apps grid's "Diradiv": the router shows the hub, which loads today's status.
open_apps_grid_from_home
click_element_until "Diradiv" GET /absensi/status || fail "the apps grid's \"Diradiv\" did not open the hub"
poll 10 grep -q 'lokasi /absensi$' "$work/program.log" || fail "the router did not show /absensi"
# Home has a "Riwayat" of its own: the hub's shortcuts are there once its "Export" is.
wait_for_element "Export" || fail "the hub's shortcuts did not show"
shot absensi-hub
# "Riwayat": a month of history.
click_element_until "Riwayat" GET /absensi/history || fail "\"Riwayat\" did not open the history"
settle 1
shot absensi-history
# That day lies eight days back, in the month before in the first days of a month: the whole
# history ("Semua") holds it whatever the day.
click_element_until "Semua" GET /absensi/history --last || fail "\"Semua\" did not load the whole history"
settle 1
# The day with a declared arrival and an attachment: its sheet, then "Buka" on the attachment.
click_element "Masuk dinyatakan" --contains
wait_for_element "Lupa absen masuk" || fail "the day's sheet did not show its exception"
shot absensi-exception
click_element_until "Buka" GET /absensi/exception/file ||
    fail "\"Buka\" on the exception's attachment asked for nothing"
settle 1
# Escape closes the sheet; the app bar's "Kembali" returns to the hub; then the hub's "Profil"
# (the sidebar has one too, earlier in the window), "Ubah" and "Simpan perubahan".
"$xtool" key Escape
poll 10 not_showing "Lupa absen masuk" || fail "Escape did not close the day's sheet"
click_element "Kembali"
wait_for_element "Export" || fail "\"Kembali\" did not return to the hub"
click_element_until "Profil" GET /absensi/profile --last || fail "\"Profil\" did not open the profile"
settle 1
shot absensi-profile
click_element "Ubah"
wait_for_element "Simpan perubahan" || fail "\"Ubah\" did not open the profile's editor"
settle 1
shot absensi-profile-edit
# A new name: once saved, the hub under the profile loads again and its placement card shows it.
click_element "Nama lengkap *" --last
settle 0.5
"$xtool" key ctrl+a
"$xtool" type "Dewi Lestari" || fail "could not type the new name"
settle 0.5
statuses=$(count_prefix GET /absensi/status)
click_element_until "Simpan perubahan" POST /absensi/profile ||
    fail "\"Simpan perubahan\" did not send the profile"
poll 10 count_above count_prefix GET /absensi/profile 1 ||
    fail "the profile was not loaded again after saving"
shot absensi-profile-saved
poll 10 count_above count_prefix GET /absensi/status "$statuses" ||
    fail "the hub was not loaded again after the profile was saved"
click_element "Kembali"
wait_for_element "Export" || fail "\"Kembali\" did not return to the hub"
wheel_element "Bulan ini" 10
wait_for_element "Dewi Lestari" || fail "the hub does not show the saved name"
shot absensi-hub-after-save
"$xtool" close "$window" || fail "could not close the window"
echo "attendance program test: the hub, the history, an exception, the profile and its edit"
