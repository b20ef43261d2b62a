#!/usr/bin/env bash
# Company events as a person meets them: VeltoOne under a private Xvfb against the demo back-end,
# signed in with the demo account's one-time code. From the engagement hub the events list opens
# the full futsal match, where answering "Hadir" lands the user on the waiting list; a new event
# is created through the form; the calendar shows the month; then the town hall the user
# organises shows its rotating check-in QR, and a check-in link in a group chat asks before it
# checks the user in. Every control is found by its name, and every step waits for the request or
# text that shows it landed.
# With VELTO_SCREENSHOT_DIR set, pictures are written there.
# Usage: engagement_events_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="engagement events program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
. "$(dirname "$0")/engage_walk.sh"
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program "${theme[@]}" "${window_size[@]}" --find --env VELTO_CHAT_PLAIN_WS=1 \
    --logging 'velto.startup.debug=true;velto.router.debug=true'
shown() { grep -q "lokasi $1\$" "$work/program.log"; }

sign_in_with_code

# The hub, past the celebration of the badges not seen yet.
open_engage_hub
pass_badge_celebration

# The events list, then the full futsal match: "Hadir" puts the user on the waiting list.
click_in_window_until "Acara. Team building & RSVP" GET /engage/events || fail "the hub did not open the events"
poll 15 shown /engage/events || fail "the events list did not open"
poll 15 find_element "Futsal bareng Jumat sore" >/dev/null || fail "the list shows no futsal match"
shot engage-events
click_in_window_until "Futsal bareng Jumat sore" GET /engage/events/ev_futsal --last ||
    fail "the futsal match did not open"
poll 15 find_element "RSVP Hadir" >/dev/null || fail "the answers did not show"
find_element "10/10 tempat terisi" >/dev/null || fail "the match is not shown full"
click_element_until "RSVP Hadir" POST /engage/events/ev_futsal/rsvp || fail "the answer was not sent"
find_wait=20 wait_for_element "Kamu di daftar tunggu — otomatis naik bila ada yang batal." ||
    fail "the user did not land on the waiting list"
wait_for_element "Tunggu 2" || fail "the waiting list does not count the user"
shot engage-event-waitlist

# A new event: its title, a start from the pickers (they open on tomorrow), then "Terbitkan acara";
# the new event opens in the form's place.
list_loads=$(count_exact GET /engage/events)
click_element "Kembali" --last
poll 15 not_showing "RSVP Hadir" || fail "the event did not close"
# The answer may have moved the event between tabs: the tab that opened it is read again.
poll 15 count_above count_exact GET /engage/events "$list_loads" ||
    fail "the events were not read again once the event closed"
settle 1
click_element "Buat acara" --last
poll 15 shown /engage/events/new || fail "the event form did not open"
poll 15 find_element "Judul" >/dev/null || fail "the event form did not load"
# The title field shares its name with its label: the field is found by its role.
field_role=entry
find_element "Judul" --role entry >/dev/null || field_role=text
click_element "Judul" --role "$field_role"
"$xtool" type "Makan siang tim" || fail "could not type the title"
wheel_into_window "Waktu mulai" || fail "the start time did not come into the window"
click_element "Waktu mulai"
wait_for_element "Bulan berikutnya" || fail "the date picker did not open"
click_element "Pilih" --last
wait_for_element "Menit" || fail "the time picker did not open"
click_element "Pilih" --last
poll 15 not_showing "Menit" || fail "the time picker did not close"
shot engage-event-form
click_in_window_until "Terbitkan acara" POST /engage/events || fail "the event was not sent"
poll 15 requested GET /engage/events/ev_new_1 || fail "the new event did not open"
wait_for_element "Acara dibuat — undangan dikirim" || fail "the form's toast was lost with its page"
wait_for_element "Makan siang tim" || fail "the new event shows no title"
shot engage-event-created

# The month calendar.
click_element "Kembali" --last
poll 15 not_showing "Kelola acara" || fail "the new event did not close"
settle 1
# The calendar feature's entry bears the same name and stands before the page's tab.
click_element "Kalender" --last
poll 15 find_element "Semua acara bulan ini" >/dev/null || fail "the calendar shows no month"
find_element "Bulan berikutnya" >/dev/null || fail "the calendar cannot move to the next month"
shot engage-events-calendar

# The town hall the user organises: its check-in QR with the code and the countdown.
click_element "Mendatang"
settle 1
click_in_window_until "Town hall akhir tahun" GET /engage/events/ev_townhall --last ||
    fail "the town hall did not open"
poll 15 find_element "Tampilkan QR check-in" >/dev/null || fail "the organiser's button is missing"
click_element_until "Tampilkan QR check-in" GET /engage/events/ev_townhall/checkin-code ||
    fail "the check-in code was not fetched"
poll 15 find_element "QR check-in acara" >/dev/null || fail "the QR is not shown"
shot engage-event-qr
"$xtool" key Escape
poll 15 not_showing "QR check-in acara" || fail "the QR sheet did not close"

# The watch party the user goes to: its scan card opens the check-in scanner for that event.
click_element "Kembali" --last
poll 15 not_showing "Tampilkan QR check-in" || fail "the town hall did not close"
settle 1
click_in_window_until "Nobar final di kantor" GET /engage/events/ev_nobar --last ||
    fail "the watch party did not open"
poll 15 find_element "Pindai QR check-in" >/dev/null || fail "the check-in card is missing"
click_element "Pindai QR check-in" --last
poll 15 shown /engage/checkin || fail "the scanner did not open for the event"
poll 15 find_element "Arahkan kamera ke QR yang ditampilkan penyelenggara acara" >/dev/null ||
    fail "the scanner shows no hint"
shot engage-checkin-scanner

# A check-in link in the office group chat opens the check-in screen inside the program, which
# shows the event and asks: nothing is sent before "Check-in sekarang".
click_element "Kembali" --last
poll 15 not_showing "Arahkan kamera ke QR yang ditampilkan penyelenggara acara" ||
    fail "the scanner did not close"
settle 1
open_chat_list
# Only the groups: new messages of the demo reorder the whole list while it is scrolled.
click_element "Grup"
settle 1
click_in_window_until "Kantor Jakarta" GET /chat/api/conversations/g_kantor/messages ||
    fail "the office group did not open"
link_text="check-in lewat tautan ini"
wait_for_element "$link_text" --contains || fail "the group shows no check-in link"
settle 1
click_element "$link_text" --contains --last
wait_for_element "Check-in ke acara ini?" || fail "the link did not open the check-in question"
wait_for_element "Nobar final di kantor" || fail "the question does not name the event"
! requested POST /engage/events/ev_nobar/checkin || fail "the link checked in before the user agreed"
shot engage-checkin-link
click_in_window_until "Check-in sekarang" POST /engage/events/ev_nobar/checkin ||
    fail "the check-in was not sent"
wait_for_element "Check-in berhasil!" || fail "the check-in from the link did not succeed"
shot engage-checkin-link-done
"$xtool" close "$window" || fail "could not close the window"
echo "engagement events program test: a full event put the user on its waiting list, a new" \
    "event was created, the calendar showed the month, the organiser's check-in QR was shown," \
    "the scanner opened and a check-in link in a chat checked in after the user agreed"
