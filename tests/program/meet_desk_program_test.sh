#!/usr/bin/env bash
# Meetings at a desk: VeltoOne under a private Xvfb against the demo back-end, signed in at the
# keyboard with the demo account's one-time code. A right click on the user's own meeting opens
# its menu; "Batalkan meeting" asks first and, confirmed, cancels it: the list is loaded again and
# shows the meeting as cancelled. On "Meeting baru" a link typed with capitals, spaces and a sign
# is cleaned while typing and checked with the server, which says it is taken; Escape leaves the
# page. A code too short to be a meeting's opens the join page's error, whose "Kembali" comes back.
# In the past meeting's follow-ups the owner and due-date pickers open over the sheet and close
# with Escape; the two tasks made, the results count them. A meeting's invite sheet sends its link to a chat group through "VeChat". Last,
# with the demo back-end ended, the meetings show the list stored last under the offline banner.
# Each control is found by the text or name a person reads on it, and each step waits for the
# request or the screen that shows it landed.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each screen is written there.
# Usage: meet_desk_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="meetings at a desk program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
screen_size=1280x1400
start_demo_program --window 1360 --find
routed() { grep -c "lokasi $1\$" "$work/program.log" || true; }

list_path=/meet/meetings

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2
click_element_until "Meeting" GET "$list_path" || fail "the sidebar's \"Meeting\" did not open the meetings"
settle 2

# The right button on the user's own meeting: its menu, with the host's items.
right_click_element "Standup operasional harian"
wait_for_element "Batalkan meeting" || fail "a right click on a meeting did not open its menu"
wait_for_element "Hapus" || fail "the host's menu does not offer \"Hapus\""
shot meet-desk-menu
click_element "Batalkan meeting"
wait_for_element "Batalkan meeting?" || fail "\"Batalkan meeting\" did not ask first"
wait_for_element "Kembali" || fail "the question does not offer \"Kembali\""
shot meet-desk-confirm
lists=$(count_prefix GET "$list_path")
click_element_until "Batalkan meeting" PATCH /meet/api/meetings/standup-operasional --last ||
    fail "confirming did not cancel the meeting"
poll 15 count_above count_prefix GET "$list_path" "$lists" ||
    fail "the meetings were not loaded again after the cancel"
wait_for_element "Meeting dibatalkan." || fail "the cancel was not told"
wait_for_element "Dibatalkan" || fail "the cancelled meeting does not show as cancelled"
settle 1
shot meet-desk-cancelled

# A link of one's own: cleaned while typed, then checked; the demo's own meeting has it.
click_element "Meeting baru"
wait_for_element "Judul meeting" || fail "\"Meeting baru\" did not open the scheduling page"
click_field "Tautan khusus"
"$xtool" type "Rapat Tahunan 2026!" || fail "could not type the link"
poll 15 requested GET /meet/api/meeting-slugs/rapat-tahunan-2026 ||
    fail "the typed link was not checked as rapat-tahunan-2026"
wait_for_element "Tautan ini sudah dipakai meeting lain." || fail "the taken link was not told"
wait_for_element "Tautan tidak tersedia" || fail "the field does not mark the link as taken"
settle 1
shot meet-desk-link-taken
# Escape leaves the field for the page, a second one leaves the page.
"$xtool" key Escape
settle 1
find_element "Judul meeting" >/dev/null && "$xtool" key Escape
poll 10 not_showing "Judul meeting" || fail "Escape did not leave the scheduling page"
wait_for_element "Standup operasional harian" || fail "Escape did not come back to the list"

# A code too short to be a meeting's: the join page's error, and "Kembali" back to the list.
joins=$(routed /meet/join)
click_element "Gabung dengan tautan/kode"
click_field "Tautan atau kode meeting"
"$xtool" type "ab" || fail "could not type the code"
"$xtool" key Return
joined() { [ "$(routed /meet/join)" -gt "$joins" ]; }
poll 10 joined || fail "the typed code did not open the join route"
wait_for_element "Tidak dapat membuka meeting" || fail "a code of two letters did not end on the error"
wait_for_element "Tautan meeting tidak dikenali." || fail "the join error is not in its words"
settle 1
shot meet-desk-join-error
click_element "Kembali" --last
poll 10 not_showing "Tidak dapat membuka meeting" || fail "\"Kembali\" did not leave the join error"
wait_for_element "Velto Meet" || fail "\"Kembali\" did not come back to the meetings"

# The past meeting's follow-ups: the owner picker and the due-date picker of a draft open over
# the sheet and close with Escape, leaving the sheet open.
past=/meet/api/meetings/rapat-tahunan-2026
# A past meeting's card opens its results.
click_element_until "Rapat tahunan 2026" GET "$past/minutes" || fail "the past meeting's card did not open its results"
click_element_until "Tindak lanjut dari notulen" GET "$past/followups" ||
    fail "the follow-ups card did not open the follow-ups"
wait_for_element "Siapkan draft kontrak vendor baru" || fail "the follow-ups do not show their drafts"
settle 1
# The last draft's owner chip (the minutes named "Pak Joko"; the host stands in).
click_element "Dewi Contoh" --last
wait_for_element "Pilih PIC" || fail "the owner chip did not open the owner picker"
wait_for_element "Disebut di notulen: \"Pak Joko\"" || fail "the picker does not say who the minutes named"
settle 1
shot meet-desk-owner-picker
"$xtool" key Escape
poll 10 not_showing "Pilih PIC" || fail "Escape did not close the owner picker"
wait_for_element "Siapkan draft kontrak vendor baru" || fail "Escape closed the follow-ups with the picker"
click_element "Tanpa tenggat"
wait_for_element "Tenggat tugas" || fail "the due chip did not open the date picker"
settle 1
shot meet-desk-due-picker
"$xtool" key Escape
poll 10 not_showing "Tenggat tugas" || fail "Escape did not close the date picker"
wait_for_element "Siapkan draft kontrak vendor baru" || fail "Escape closed the follow-ups with the date picker"
# Creating the two tasks closes the follow-ups, and the results read again count them made.
click_element_until "Buat tugas (2)" POST /meet/followups/rapat-tahunan-2026/tasks ||
    fail "\"Buat tugas\" did not create the follow-up tasks"
poll 10 not_showing "Siapkan draft kontrak vendor baru" || fail "the follow-ups did not close once made"
wait_for_element "3 item · 3 jadi tugas · ringkasan terkirim" ||
    fail "the results do not count the tasks made"
settle 1
shot meet-desk-tasks-made
wait_for_element "Hasil meeting" || fail "the results closed with the follow-ups"
"$xtool" key Escape
poll 10 not_showing "Hasil meeting" || fail "Escape did not close the results"

# A meeting's "Undang", then "VeChat": the chat invitation opens over the invite sheet, sends the
# link to a ticked group and closes with its count, leaving the invite sheet open.
click_element "Undang"
wait_for_element "Undang peserta" || fail "\"Undang\" did not open the invite sheet"
click_element_until "Bagikan lewat VeChat" GET /chat/api/conversations ||
    fail "\"VeChat\" did not load the conversations"
wait_for_element "Tim Proyek Gudang" || fail "the chat invitation does not offer the demo's groups"
settle 1
shot meet-desk-chat-invite
click_element "Tim Proyek Gudang"
wait_for_element "Kirim undangan (1)" || fail "ticking a group did not count it"
click_element_until "Kirim undangan (1)" POST /chat/api/conversations/g_proyek/messages ||
    fail "the invitation was not sent to the group"
wait_for_element "Undangan terkirim ke 1 percakapan." || fail "the sent invitation was not told"
poll 10 not_showing "Undang lewat VeChat" || fail "the chat invitation did not close once sent"
find_element "Undang peserta" >/dev/null || fail "the invite sheet closed with the chat invitation"
# E-mail invitations: two addresses typed on two lines go in one request, and the count is told.
click_field "Alamat email"
"$xtool" type "ani@veltoduz.internal" || fail "could not type the first address"
"$xtool" key Return
"$xtool" type "budi@veltoduz.internal" || fail "could not type the second address"
click_element_until "Kirim undangan" POST /meet/api/meetings/review-anggaran-2027/invites --last ||
    fail "\"Kirim undangan\" did not send the e-mail invitations"
wait_for_element "2 undangan terkirim." || fail "the sent e-mail invitations were not counted"
settle 1
shot meet-desk-invite-sent
"$xtool" key Escape
poll 10 not_showing "Undang peserta" || fail "Escape did not close the invite sheet"

# Offline: with the demo back-end gone, a new visit to the meetings shows the list stored last
# under the offline banner instead of failing.
kill "$demo_pid"
wait "$demo_pid" 2>/dev/null || true
click_element "Beranda"
poll 10 not_showing "Velto Meet" || fail "\"Beranda\" did not leave the meetings"
click_element "Meeting"
wait_for_element "Tidak ada koneksi. Menampilkan data tersimpan" --contains ||
    fail "the meetings offline do not show the offline banner"
wait_for_element "Review anggaran 2027 & rencana kerja Q1" || fail "the stored list was not shown offline"
settle 1
shot meet-desk-offline

"$xtool" close "$window" || fail "could not close the window"
echo "meetings at a desk program test: a right click cancelled a meeting, a taken link was told" \
    "and a bad code ended on the join error"
