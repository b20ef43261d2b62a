#!/usr/bin/env bash
# The people directory and the organisation as a person uses them: VeltoOne under a private Xvfb
# (1280x800) against the demo back-end. The sidebar's "Karyawan" loads the directory; a search
# narrows it to one colleague, whose profile opens from the row; its "Chat" finds the colleague's
# chat account and opens the direct conversation. Back on the profile, "Ubah data kerja" saves a
# new job title against the record's version, and "Meeting" creates an instant meeting, invites
# the colleague and reaches its join page; "Data HRIS Center" saves the colleague's employee record
# in the Center's form. "Bagan organisasi" shows the department chart, and the
# apps grid's "Struktur Jabatan" the positions with their search, list and HR summary. Every
# control is found by its name where it is at the moment.
# With VELTO_SCREENSHOT_DIR set, pictures are written there.
# Usage: people_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="people program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

screen_size=${VELTO_SCREEN_SIZE:-1280x800}
. "$(dirname "$0")/x_session.sh"
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program "${theme[@]}" --no-start --find --env VELTO_CHAT_PLAIN_WS=1 \
    --logging 'velto.startup.debug=true;velto.router.debug=true;velto.people.debug=true'
start_program
sign_in_with_code
poll 15 requested GET /me || fail "the account was not loaded after the code was verified"
settle 2

# The sidebar's "Karyawan": the directory loads once.
click_element_until "Karyawan" GET /people || fail "the directory was not loaded"
poll 20 find_element "Cari karyawan" >/dev/null || fail "the directory did not show its search"
settle 2
shot people-directory

# A search narrows the list to the colleague; the row opens the profile.
click_element "Cari karyawan"
"$xtool" type "ayu lestari"
poll 10 find_element "1 hasil" >/dev/null || fail "the search did not narrow the list to one"
settle 1
shot people-search
click_element "Ayu Lestari" --last
poll 20 find_element "Salin kontak" >/dev/null || fail "the profile did not open"
settle 2
shot people-person

# "Chat": the colleague's chat account by e-mail, then the direct conversation.
click_element_until "Chat" POST /chat/api/conversations/direct --last ||
    fail "the direct conversation was not asked for"
poll 20 grep -q '^velto.router: \[router\] lokasi /chat/' "$work/program.log" ||
    fail "the conversation did not open"
settle 2
shot people-chat
"$xtool" key Escape
poll 20 find_element "Salin kontak" >/dev/null || fail "the profile did not come back"
settle 1

# "Ubah data kerja": a new job title, saved against the record's version.
click_element "Ubah data kerja"
poll 20 find_element "Jabatan" >/dev/null || fail "the employment form did not open"
settle 1
click_element "Jabatan" --last
"$xtool" key ctrl+a
"$xtool" type "Kepala SDM dan Umum"
settle 1
shot people-employment
click_element_until "Simpan" PATCH /people/ || fail "the employment change was not sent"
# After the save the profile reloads the directory.
poll 20 count_above count_prefix GET /people 1 || fail "the directory was not reloaded after the save"
settle 2
shot people-saved

# "Data HRIS Center": the colleague's employee record in the Center, in the Center's form; its
# save is followed by a fresh directory.
loads=$(count_prefix GET /people)
click_element_until "Data HRIS Center" GET /center/api/v1/hris/employees/ ||
    fail "the Center's employee record was not fetched"
poll 20 find_element "Ubah karyawan" >/dev/null || fail "the Center's employee form did not open"
settle 2
shot people-hris-record
click_element_until "Simpan" PUT /center/api/v1/hris/employees/ --last ||
    fail "the employee record was not saved"
poll 20 count_above count_prefix GET /people "$loads" ||
    fail "the directory was not reloaded after the employee record was saved"
poll 20 not_showing "Ubah karyawan" || fail "the Center's employee form did not close"
settle 2

# "Meeting": the sheet, then the meeting is made, the colleague invited and the room joined.
click_element "Meeting" --below 340 --last
poll 10 find_element "Buat & gabung" >/dev/null || fail "the meeting sheet did not open"
click_element_until "Buat & gabung" POST /meet/api/meetings || fail "the meeting was not created"
poll 20 count_above count_prefix POST /meet/api/meetings/ 0 || fail "the colleague was not invited"
poll 20 grep -q '^velto.router: \[router\] lokasi /meet/join' "$work/program.log" ||
    fail "the meeting's join page did not open"
settle 2
shot people-meeting
"$xtool" key Escape
settle 2

# The department chart from the directory, under the profile.
for attempt in 1 2 3; do
    find_element "Bagan organisasi" >/dev/null && break
    "$xtool" key Escape
    settle 2
done
poll 20 find_element "Bagan organisasi" >/dev/null || fail "the directory did not come back"
click_element "Bagan organisasi"
poll 20 find_element "Desain" >/dev/null || fail "the department chart did not show"
settle 2
shot people-chart

# "Struktur Jabatan" from the apps grid: the positions load, a search finds several heads, the
# next hit is stepped to, the list view replaces the chart, and "Ringkasan SDM" loads the summary.
click_element "Beranda"
poll 20 grep -q '^velto.router: \[router\] lokasi /$' "$work/program.log" || fail "Home did not come back"
# Home's feature list ("Semua fitur", below the fold) opens the apps grid.
open_apps_grid_from_home
click_element_until "Struktur Jabatan" GET /org --last || fail "the structure was not loaded"
poll 20 find_element "Cari jabatan, unit, atau nama" >/dev/null || fail "the structure showed no search"
settle 2
shot people-structure
click_element "Cari jabatan, unit, atau nama"
"$xtool" type "kepala"
poll 10 find_element "Hasil berikutnya" >/dev/null || fail "the search found no hits to step through"
click_element "Hasil berikutnya"
settle 1
shot people-structure-hit
click_element "Tampilkan daftar"
poll 10 find_element "Tampilkan bagan" >/dev/null || fail "the list view did not replace the chart"
settle 1
shot people-structure-list
click_element_until "Ringkasan SDM" GET /org/hr-summary || fail "the HR summary was not loaded"
poll 20 find_element "Komposisi" >/dev/null || fail "the HR summary did not show"
settle 2
shot people-hr-summary
"$xtool" close "$window" || fail "could not close the window"
echo "people program test: the directory searched, a colleague's chat opened, the job title was" \
    "saved, an instant meeting reached its join page, the department chart showed, and the" \
    "structure was searched, listed and summarised"
