#!/usr/bin/env bash
# The organiser as a person uses it: VeltoOne under a private Xvfb against the demo back-end.
# "Kalender" from the sidebar: the next month loads, "Saring kategori" hides the meetings and
# "Terapkan" applies it, "Lainnya" leads HR to "Kelola hari libur" with the year's holidays and
# to "Tambah ke kalender HP", where a feed link is made, shown and revoked.
# "Pengingat" from the apps grid: under "Tagihan", "Tagihan baru" opens the editor of a monthly
# bill, which is stored and listed by its urgency. "Catatan" from the apps grid: "Catatan baru",
# a title, a checklist item continued by Enter and a bold word from the toolbar; the note is
# stored, sent to a chat conversation from "Lainnya" and found again by the list's search.
# Each control is found by the text or name a person reads on it, and each step waits for the
# request or the screen that shows it landed.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each screen is written there.
# Usage: organiser_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="organiser program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json
. "$(dirname "$0")/x_session.sh"
screen_size=1280x1000
start_demo_program --find
type_text() { "$xtool" type "$1" || fail "could not type \"$1\""; }

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

# The calendar: the next month, a hidden category, the holiday administration.
click_element_until "Kalender" GET /calendar/events || fail "\"Kalender\" did not load the events"
wait_for_element "Saring kategori" || fail "the calendar did not show its filter"
settle 1
loads=$(count_prefix GET /calendar/events)
click_element "Bulan berikutnya"
poll 15 count_above count_prefix GET /calendar/events "$loads" || fail "the next month did not load"
settle 1
click_element "Saring kategori"
wait_for_element "Tampilkan di kalender" || fail "the category filter did not open"
settle 1
click_element "Meeting" --last
settle 0.5
shot calendar-filter
click_element "Terapkan"
settle 1
shot calendar-filtered
click_element "Lainnya"
settle 1
click_element_until "Kelola hari libur" GET /calendar/admin/holidays ||
    fail "\"Kelola hari libur\" did not load the holidays"
wait_for_element "hari libur" --contains || fail "the year's holidays were not listed"
settle 1
shot holidays
click_element "Kembali"
settle 1
# A feed link from "Tambah ke kalender HP": made, shown once, and revoked after the question.
click_element "Lainnya"
settle 1
click_element_until "Tambah ke kalender HP" GET /calendar/feeds ||
    fail "\"Tambah ke kalender HP\" did not load the feed links"
wait_for_element "Buat tautan langganan" || fail "the subscription screen did not offer a link"
settle 1
click_element_until "Buat tautan langganan" POST /calendar/feeds || fail "no link was made"
wait_for_element "Tautan siap" || fail "the new link was not shown"
settle 1
shot calendar-subscribe
# The new link joins the active ones below the guide once the list is read again.
wheel_into_window "belum dipakai" --contains --role "push button" ||
    fail "the new link was not listed"
settle 1
for attempt in 1 2 3; do
    click_element "belum dipakai" --contains --role "push button"
    poll 5 find_element "Cabut langganan?" >/dev/null && break
done
wait_for_element "Cabut langganan?" || fail "\"Cabut\" did not ask first"
settle 1
click_element_until "Cabut" DELETE /calendar/feeds/ --last || fail "the link was not revoked"
wait_for_element "Langganan dicabut" || fail "the revoke was not confirmed"
# The button stands above the window now: the wheel goes back up to it.
wheel_element "Langganan aktif" -20
settle 1
wait_for_element "Buat tautan langganan" || fail "the create button did not come back"
click_element "Kembali"
settle 1
click_element "Beranda"
settle 2

# A monthly bill from the reminders' "Tagihan" segment.
open_apps_grid_from_home
settle 1
click_element_until "Pengingat" GET /reminders || fail "\"Pengingat\" did not open the reminders"
wait_for_element "Tagihan" || fail "the reminders did not show their segments"
settle 1
click_element "Tagihan"
settle 1
click_element "Tagihan baru"
wait_for_element "Nama tagihan" || fail "the bill's editor did not open"
settle 1
shot reminder-editor
click_element "Nama tagihan"
type_text "Air kantor"
click_element "Nominal"
type_text "275000"
settle 0.5
puts=$(count_prefix PUT /reminders/)
# The sheet's buttons lie below its chips on this window: the sheet scrolls to them.
wheel_into_window "Simpan tagihan" || fail "\"Simpan tagihan\" did not come into the window"
settle 1
click_element "Simpan tagihan"
poll 15 count_above count_prefix PUT /reminders/ "$puts" || fail "the bill was not sent"
wait_for_element "Air kantor" --contains || fail "the new bill was not listed"
settle 1
shot reminders-new-bill
click_element "Kembali"
settle 2

# A note with a checklist and a bold word, sent to a chat and found by the search.
wheel_into_window "Catatan" || fail "\"Catatan\" did not come into the window"
settle 1
click_element_until "Catatan" GET /notes || fail "\"Catatan\" did not open the notes"
wait_for_element "Catatan baru" || fail "the notes did not show"
settle 1
click_element "Catatan baru"
wait_for_element "Isi catatan" || fail "the note editor did not open"
settle 1
click_element "Judul"
type_text "Belanja kantor"
click_element "Isi catatan"
type_text "- [ ] kertas"
"$xtool" key Return
type_text "tinta"
click_element "Tebal"
type_text "segera"
settle 1
notes=$(count_prefix PUT /notes/)
poll 20 count_above count_prefix PUT /notes/ "$notes" || fail "the note was not stored"
shot note-editor
click_element "Lainnya"
settle 1
click_element_until "Kirim ke VeChat" GET /chat/conversations ||
    fail "\"Kirim ke VeChat\" did not load the conversations"
wait_for_element "Ayu Lestari" --last || fail "the conversations were not listed"
settle 1
shot note-share
click_element "Ayu Lestari" --last
poll 15 requested POST /chat/conversations/k_ayu/messages || fail "the note was not sent"
wait_for_element "Terkirim ke Ayu Lestari" --contains || fail "the sent message did not show"
click_element "Kembali"
settle 2
click_element "Cari catatan, label, isi…"
type_text "tinta"
settle 1
wait_for_element "Belanja kantor" --contains || fail "the search did not find the note"
shot notes-search
echo "$test_name: ok"
