#!/usr/bin/env bash
# The menus and dialogs of the sport tracker, the games and the holiday administration, each
# opened and one of its entries used, as a person does it: VeltoOne under a private Xvfb against
# the demo back-end. In "Aktivitas", "Peringkat" takes "Bulan ini" and loads that ranking; a
# recording is started and "Lainnya" → "Buang rekaman" discards it after asking; an activity typed
# in by hand opens, and its "Lainnya" → "Hapus" deletes it after asking and closes it. In "Game",
# "Gabung dengan kode" takes a code typed in small letters and opens the join screen for it in
# capitals. In "Kalender" → "Lainnya" → "Kelola hari libur", a new company holiday's date button
# shows its day, the date picker changes it, and the holiday is saved and listed. No step may log
# a script error.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each screen is written there (VELTO_THEME=dark,
# VELTO_SCREEN_SIZE).
# Usage: menus_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="menus program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

screen_size=${VELTO_SCREEN_SIZE:-1280x1100}
. "$(dirname "$0")/x_session.sh"
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program "${theme[@]}" --find --window 1080 \
    --env VELTO_NMEA_FILE="$(dirname "$0")/../../tools/demo_backend/data/demo_route.nmea"
type_text() { "$xtool" type "$1" || fail "could not type \"$1\""; }
no_script_errors() {
    ! grep -q 'TypeError\|ReferenceError\|is not a function' "$work/program.log" ||
        fail "a script error was logged: $(grep -m1 'TypeError\|ReferenceError\|is not a function' "$work/program.log")"
}
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

# The sport tracker from the apps grid.
open_apps_grid_from_home
wheel_into_window "Aktivitas" || fail "\"Aktivitas\" did not come into the window"
settle 1
click_element_until "Aktivitas" GET /activity/overview || fail "\"Aktivitas\" did not open"
wait_for_element "Rekam / tambah" || fail "the sport tracker did not show"
settle 1

# The leaderboard's month: the click reaches the control and loads that period.
click_element_until "Peringkat" GET /activity/leaderboard || fail "the leaderboard did not load"
wait_for_element "Minggu ini" || fail "the leaderboard's period did not show"
settle 1
click_element_until "Bulan ini" GET /activity/leaderboard || fail "\"Bulan ini\" loaded nothing"
wait_for_element "Peringkat Anda: #" --contains || fail "the month's standing did not show"
settle 1
shot menus-leaderboard-month
no_script_errors

# A recording discarded from the live view's menu, after the question.
click_element "Saya"
settle 1
click_element_until_shown "Rekam / tambah" "Rekam dengan GPS" || fail "the add sheet did not open"
settle 1
click_element_until_shown "Rekam dengan GPS" "Mulai lari" || fail "the recorder did not open"
settle 1
click_element "Mulai lari"
# The consent comes before the recording where it was not given yet.
wait_for_any "Saya mengerti & setuju" --or "Merekam" || fail "the recording did not start"
if find_element "Saya mengerti & setuju" >/dev/null; then
    click_element "Saya mengerti & setuju"
fi
wait_for_element "Merekam" || fail "the recording did not start"
settle 1
click_element_until_shown "Lainnya" "Buang rekaman" || fail "the live view's menu did not open"
settle 1
shot menus-record-menu
click_element_until_shown "Buang rekaman" "Buang rekaman?" || fail "discarding did not ask"
settle 1
shot menus-record-discard
click_element "Buang" --last
wait_for_element "Rekam / tambah" || fail "the discarded recording's page did not close"
poll 10 not_showing "Merekam" || fail "the recording went on after it was discarded"
no_script_errors

# An activity typed in by hand, then deleted from its menu after the question.
click_element_until_shown "Rekam / tambah" "Catat manual" || fail "the add sheet did not open"
settle 1
click_element_until_shown "Catat manual" "Simpan aktivitas" || fail "the manual form did not open"
settle 1
posts=$(count POST /activity/activities)
click_element "Simpan aktivitas"
poll 30 count_above count POST /activity/activities "$posts" || fail "the manual entry was not posted"
wait_for_element "Komentar (0)" || fail "the manual entry's page did not open"
settle 1
click_element_until_shown "Lainnya" "Hapus" || fail "the activity's menu did not open"
settle 1
shot menus-activity-menu
click_element_until_shown "Hapus" "Hapus aktivitas?" || fail "deleting did not ask"
settle 1
click_element_until "Hapus" DELETE /activity/activities/ --last || fail "the activity was not deleted"
wait_for_element "Aktivitas dihapus" || fail "the deletion was not confirmed"
poll 10 not_showing "Komentar (0)" || fail "the deleted activity's page stayed open"
no_script_errors

# A room joined by a code typed in small letters.
click_element_until "Game" GET /games/modules || fail "\"Game\" did not open the games"
wait_for_element "Gabung dengan kode" || fail "the games did not offer joining by code"
settle 1
click_element_until_shown "Gabung dengan kode" "Kode room dari ajakan teman" ||
    fail "the code dialog did not open"
settle 1
shot menus-code-dialog
poll 5 find_element "Kode room" --focused >/dev/null || click_field "Kode room"
type_text "ab12cd"
settle 0.5
click_element_until "Gabung" GET /games/rooms/AB12CD --last ||
    fail "the join screen did not ask for the room AB12CD"
wait_for_element "Room tidak ditemukan" || fail "the join screen did not answer for the code"
grep -q 'lokasi /games/join$' "$work/program.log" || fail "the join screen did not open"
settle 1
shot menus-join-code
no_script_errors

# A new company holiday's date, shown on its button and changed through the picker.
click_element_until "Kalender" GET /calendar/events || fail "\"Kalender\" did not load the events"
wait_for_element "Saring kategori" || fail "the calendar did not show"
settle 1
click_element_until_shown "Lainnya" "Kelola hari libur" || fail "the calendar's menu did not open"
click_element_until "Kelola hari libur" GET /calendar/admin/holidays ||
    fail "\"Kelola hari libur\" did not load the holidays"
wait_for_element "hari libur" --contains || fail "the year's holidays were not listed"
settle 1
months=(Januari Februari Maret April Mei Juni Juli Agustus September Oktober November Desember)
month=${months[$((10#$(date +%m) - 1))]}
year=$(date +%Y)
today="$((10#$(date +%d))) $month $year"
picked_day=15
[ "$((10#$(date +%d)))" -eq 15 ] && picked_day=16
picked="$picked_day $month $year"
click_element_until_shown "Libur perusahaan" "Tambah libur perusahaan" ||
    fail "the new holiday's form did not open"
wait_for_element ", $today" --contains || fail "the date button did not show today, $today"
settle 1
shot menus-holiday-form
click_element_until_shown ", $today" "Pilih" --contains || fail "the date picker did not open"
settle 1
click_element "$picked"
settle 0.5
click_element "Pilih"
wait_for_element ", $picked" --contains || fail "the date button did not show the picked $picked"
click_field "Nama"
type_text "Libur uji walk"
settle 0.5
posts=$(count POST /calendar/admin/holidays)
click_element "Simpan"
poll 15 count_above count POST /calendar/admin/holidays "$posts" || fail "the holiday was not saved"
wait_for_element "Libur ditambahkan" || fail "saving the holiday was not confirmed"
wait_for_element "Libur uji walk" || fail "the new holiday was not listed"
settle 1
shot menus-holiday-listed
no_script_errors
echo "$test_name: ok"
