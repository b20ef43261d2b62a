#!/usr/bin/env bash
# The meeting room as a person uses it: VeltoOne under a private Xvfb against the demo back-end,
# with the demo's scripted room standing in for the SFU (VELTO_DEMO_ROOM=scripted). Signed in with
# the demo account's code, the bar's link button takes a meeting code to the pre-join page;
# "Gabung sekarang" joins, the stage shows the grid of the four people in the room, the room loses
# its connection (VELTO_DEMO_ROOM_DROP) and keeps the user in it with its notice until it is joined
# again, the hand goes up, a reaction is sent, the host switches the server's transcription on from its banner, the
# room menu's "Chat" sends a message, and leaving (by the bar's control or by Escape) asks first
# and then leaves.
# Each control is found by the text or name a person reads on it, wherever the room's data has put
# it, and each step waits for the request or the log line that shows it landed; the window opens
# at 1280x1360 so the whole room shows at once.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each screen is written there (dark with
# VELTO_SCREENSHOT_THEME=dark).
# Usage: meet_room_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="meeting room program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
screen_size=1280x1400
theme=()
[ "${VELTO_SCREENSHOT_THEME:-}" = dark ] && theme=(--dark)
start_demo_program --window 1360 --find --env VELTO_DEMO_ROOM=scripted --env VELTO_DEMO_ROOM_DROP=8 \
    "${theme[@]}"

room=/meet/api/meetings/standup-operasional

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

# The meetings, then the bar's "Gabung dengan tautan/kode" with a meeting code.
click_element_until "Meeting" GET /meet/meetings || fail "the sidebar's \"Meeting\" did not open the meetings"
settle 2
click_element "Gabung dengan tautan/kode"
wait_for_element "Tautan atau kode meeting" || fail "the join dialog did not open"
wait_for_element "Tautan atau kode meeting" --focused || fail "the code field did not take the focus"
"$xtool" type "standup-operasional" || fail "could not type the code"
"$xtool" key Return
poll 15 requested GET "$room/presence" || fail "the pre-join page did not ask who is inside"
settle 2
shot meet-room-prejoin

# "Gabung sekarang": the room connects and loads its chat; the grid shows everyone.
click_element_until "Gabung sekarang" GET "$room/join" || fail "\"Gabung sekarang\" did not ask to join"
poll 15 requested GET "$room/messages" || fail "the room did not connect"
settle 2
shot meet-room-grid

# The connection drops: the room stays, with its notice, while it is joined again; two attempts
# fail before the third gets back in.
poll 30 grep -q 'velto.meet: room connection lost; joining again' "$work/program.log" ||
    fail "the room's connection did not drop"
shot meet-room-reconnecting
grep -q 'velto.meet: \(left the meeting room\|room session ended\)' "$work/program.log" &&
    fail "the drop ended the meeting"
poll 30 grep -q 'velto.meet: room connection restored' "$work/program.log" ||
    fail "the room was not joined again"
# Admission, the join, and three attempts to join again under the same name.
[ "$(count GET "$room/join")" -ge 5 ] || fail "the room was not asked to join again"
settle 2
shot meet-room-reconnected

# Raise the hand: the tile gets its mark and the others are told.
click_element "Angkat tangan"
poll 10 grep -q 'velto.meet: room data sent: "hand"' "$work/program.log" || fail "the raised hand was not sent"
shot meet-room-hand

# "Reaksi", then the thumb: it floats up and the others are told.
click_element "Reaksi"
shot meet-room-reactions
click_element "Kirim reaksi 👍"
poll 10 grep -q 'velto.meet: room data sent: "reaction"' "$work/program.log" || fail "the reaction was not sent"
settle 1

# The host's banner offers automatic minutes: "Aktifkan" switches the server's transcription on.
# The banner comes once the room knows who hosts it, which a loaded machine may take a while for.
click_element_until "Aktifkan" POST "$room/transcription" ||
    fail "\"Aktifkan\" did not switch transcription on"
settle 2
shot meet-room-transcription

# "Lainnya", then "Chat".
click_element "Lainnya" --contains
shot meet-room-more
click_element_until "Chat" GET "$room/messages" --contains --last || fail "\"Chat\" did not open the room chat"
settle 1
shot meet-room-chat
click_element "Kirim pesan ke semua…"
"$xtool" type "Halo semua, saya sudah siap" || fail "could not type the chat message"
"$xtool" key Return
poll 10 requested POST "$room/messages" || fail "the chat message was not sent"
poll 10 grep -q 'velto.meet: room data sent: "chat-updated"' "$work/program.log" ||
    fail "the room was not told of the new message"
settle 2
shot meet-room-chat-sent
"$xtool" key Escape
poll 10 not_showing "Halo semua, saya sudah siap" || fail "Escape did not close the room chat"

# "Lainnya", then "Peserta": everyone in the room.
click_element "Lainnya" --contains
click_element "Peserta" --contains --last
shot meet-room-people
# A row opens that person's menu, the room's own sheet, in place of the people.
click_element "Sari Wulandari" --last
find_wait=10 wait_for_element "Sematkan untuk saya" || fail "the participant's menu did not open"
settle 1
shot meet-room-participant
"$xtool" key Escape
poll 10 not_showing "Sematkan untuk saya" || fail "Escape did not close the participant's menu"

# Leaving asks first, from the bar and from a back action: Escape closes the question and keeps
# the room, a second Escape asks again, and "Tinggalkan" leaves.
click_element "Tinggalkan meeting"
poll 10 find_element "Tinggalkan" >/dev/null || fail "leaving did not ask first"
# The question's Escape is its own once it stands (while it still fades in, the room has it).
settle 1
shot meet-room-leave
"$xtool" key Escape
poll 10 not_showing "Tinggalkan" || fail "Escape did not close the question"
grep -q 'velto.meet: left the meeting room' "$work/program.log" && fail "Escape on the question left the room"
"$xtool" key Escape
poll 10 find_element "Tinggalkan" >/dev/null || fail "Escape did not ask to leave"
shot meet-room-leave-by-escape
click_element "Tinggalkan"
poll 10 grep -q 'velto.meet: left the meeting room' "$work/program.log" || fail "\"Tinggalkan\" did not leave"
settle 1
shot meet-room-left

grep -q 'QML.*\(Error\|TypeError\|ReferenceError\)' "$work/program.log" &&
    fail "QML errors while the room was shown"
grep -q 'TypeError\|ReferenceError' "$work/program.log" && fail "script errors while the room was shown"
"$xtool" close "$window" || fail "could not close the window"
echo "meeting room program test: joined from the pre-join page, saw the grid, raised a hand," \
    "sent a chat message and left"
