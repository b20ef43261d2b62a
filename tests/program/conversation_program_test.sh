#!/usr/bin/env bash
# One conversation as a person uses it: VeltoOne under a private Xvfb (1280x800) against the demo
# back-end, signed in with the demo account's code,
# then "Ayu Lestari" from the chat list. The history loads; a photo opens over the window;
# scrolling back loads the older page; a text typed into the composer is sent; the message menu of the newest message reacts to it, reacts with any emoji of the picker, replies to it and edits it; the
# search bar searches the server; a message the demo socket sends arrives in the open
# conversation without a reload; and the header's menu opens the chat look and a meeting.
# Every control and message is found by the text or name a person reads on it, wherever the
# history and the demo's messages have put it.
# With VELTO_SCREENSHOT_DIR set, pictures of the conversation are written there.
# Usage: conversation_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="conversation program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

screen_size=1280x800
. "$(dirname "$0")/x_session.sh"
theme=()
# VELTO_THEME=dark takes the pictures in the dark theme.
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
# The demo's chat socket is plain ws:// on 127.0.0.1, which the program takes only when told.
start_demo_program "${theme[@]}" --find --env VELTO_CHAT_PLAIN_WS=1 \
    --logging 'velto.startup.debug=true;velto.chat.debug=true'

sign_in_to_chat_list
shot chat-list

# "Ayu Lestari", wherever the socket's messages have put her in the list.
click_element_until "Ayu Lestari" GET /chat/api/conversations/k_ayu/messages ||
    fail "the conversation did not load its history"
settle 2
shot conversation

# The photo of the history opens over the window, fetched with the sign-in; its back arrow (the
# last "Kembali", the conversation's own is under it) closes it.
click_element_until "Foto dari Ayu Lestari" GET /chat/api/attachments/att_foto_rapat ||
    fail "the photo was not fetched"
poll 10 find_element Bagikan >/dev/null || fail "the photo did not open over the window"
settle 2
shot photo
click_element Kembali --last
poll 10 not_showing Bagikan || fail "the photo's back arrow did not close it"

# Scrolling back to the top of the history loads the older page; the wheel brings the newest back.
older() { grep -q '^velto.chat: conversation: older page of [1-9]' "$work/program.log"; }
for attempt in 1 2 3; do
    wheel_element "Riwayat pesan" -40
    poll 5 older && break
    [ "$attempt" -lt 3 ] || fail "scrolling back did not load older messages"
done
settle 1
shot older
wheel_element "Riwayat pesan" 80
settle 1

# A text typed into the composer ("Pesan", after the sidebar's) and sent with Ctrl+Enter; the
# demo's other side answers over the socket a moment later, and the answer lands in the open
# conversation.
count_live_above() { [ "$(live)" -ge $(($1 + 2)) ]; }
live() { grep -c '^velto.chat: conversation: live message' "$work/program.log" || true; }
lives=$(live)
click_element Pesan --last
settle 1
"$xtool" type "Halo dari uji"
"$xtool" key ctrl+Return
poll 10 requested POST /chat/api/conversations/k_ayu/messages || fail "the text was not sent"
poll 20 count_live_above "$lives" || fail "no message arrived live in the open conversation"
settle 1
shot sent

# The menu of a message (a right click on it), a sheet from the bottom: the quick reactions
# first. On a loaded machine the click can come before the bubble takes it: again until the
# sheet shows.
message_menu() {
    local attempt
    for attempt in 1 2 3; do
        right_click_element "$1"
        poll 5 find_element "$2" >/dev/null && break
        [ "$attempt" -lt 3 ] || fail "a right click on \"$1\" did not open its menu"
    done
    settle 1
}
message_menu "Halo dari uji" "Reaksi 👍"
shot menu
click_element "Reaksi 👍"
poll 10 grep -Eq '^POST /chat/api/messages/[^ ]+/reactions$' "$work/demo.log" ||
    fail "the reaction was not sent"
settle 1
shot reacted
# The pill names who reacted.
click_element "Reaksi: 👍" --contains
poll 10 find_element "Ketuk untuk menghapus" >/dev/null || fail "the pill did not name who reacted"
settle 1
shot reactions
# A click beside the sheet, well above its title, closes it.
set -- $(find_element Reaksi --last)
"$xtool" click-at $(($1 + $3 / 2)) $(($2 - 150)) || fail "could not click beside the sheet"
poll 10 not_showing "Ketuk untuk menghapus" || fail "a click beside the sheet did not close it"
settle 1

# A reply to the own message: the menu's "Balas", then the text.
message_menu "Halo dari uji" Balas
click_element Balas
settle 1
"$xtool" type "Balasan uji"
"$xtool" key ctrl+Return
poll 10 count_above count_exact POST /chat/api/conversations/k_ayu/messages 1 ||
    fail "the reply was not sent"
settle 2
shot replied

# The reply edited: the menu's "Edit" puts its text into the composer; the new text replaces it.
message_menu "Balasan uji" Edit
click_element Edit
settle 1
"$xtool" key ctrl+a
"$xtool" type "Balasan diubah"
"$xtool" key ctrl+Return
poll 10 grep -Eq '^(PATCH|PUT) /chat/api/messages/[^/ ]+$' "$work/demo.log" ||
    fail "the edit was not saved"
settle 1
shot edited

# The header's menu ("Menu lainnya", after the list's), then one of its items (after the
# sidebar's and the list's of the same name); again when the menu opens late.
header_item() {
    local attempt
    for attempt in 1 2 3; do
        click_element "Menu lainnya" --last
        poll 5 find_element "Muat ulang" >/dev/null && break
        "$xtool" key Escape
        [ "$attempt" -lt 3 ] || fail "the header's menu did not open"
    done
    settle 1
    [ -z "${2:-}" ] || shot "$2"
    click_element "$1" --last
}

# The search bar, from the menu's "Cari": three letters search the server as well.
header_item Cari
settle 1
"$xtool" type "uji"
poll 10 grep -q '^GET /chat/api/messages/search' "$work/demo.log" ||
    fail "the search did not ask the server"
settle 1
shot search
"$xtool" key Escape

# The menu's "Notifikasi": the sheet mutes the conversation for 8 hours at once.
header_item Notifikasi overflow
poll 10 find_element "8 jam" >/dev/null || fail "the menu did not open the notification sheet"
settle 2
shot notifications
click_element_until "8 jam" PATCH /chat/api/conversations/k_ayu/notifications ||
    fail "the sheet did not save the mute"
settle 1
shot muted
"$xtool" key Escape
settle 1
shot conversation-muted

# Any emoji: the menu of the other side's answer to a fresh message, its "Reaksi lainnya": the
# picker opens on its first category (nothing is recent yet) and a pick reacts with it. The demo
# answers in turn with the lines of its script: this third text gets the third.
reactions() { grep -cE '^POST /chat/api/messages/[^ ]+/reactions$' "$work/demo.log" || true; }
reactions_above() { [ "$(reactions)" -gt "$1" ]; }
reacted=$(reactions)
lives=$(live)
click_element Pesan --last
settle 1
"$xtool" type "Emoji uji"
"$xtool" key ctrl+Return
poll 20 count_live_above "$lives" || fail "the answer to the third text did not arrive"
poll 10 find_element "Siap, terima kasih infonya." >/dev/null || fail "the third answer did not show"
settle 1
message_menu "Siap, terima kasih infonya." "Reaksi lainnya"
click_element "Reaksi lainnya"
poll 10 find_element "Smiley & orang" >/dev/null || fail "\"Reaksi lainnya\" did not open the picker"
settle 1
shot emoji-picker
click_element "😀"
poll 10 reactions_above "$reacted" || fail "the picked emoji was not sent as a reaction"
poll 10 find_element "Reaksi: 😀" --contains >/dev/null || fail "the picked emoji did not show on the answer"
settle 1
# The composer's emoji panel, under the input row, offers the same picker, the emoji just used
# first; Escape closes it.
click_element "Emoji, GIF & stiker"
poll 10 find_element Terbaru >/dev/null || fail "the emoji panel did not open on the recent emoji"
settle 1
shot emoji-panel
"$xtool" key Escape
poll 10 not_showing Terbaru || fail "Escape did not close the emoji panel"
settle 1

# The menu's "Tampilan chat" opens the chat's look over the window; its back arrow closes it.
header_item "Tampilan chat"
poll 10 grep -q '^velto.chat: appearance screen shown' "$work/program.log" ||
    fail "the chat look did not open"
settle 1
shot appearance
click_element Kembali --last
poll 10 not_showing "Disimpan lokal di perangkat ini" || fail "the chat look did not close"
settle 1

# "Meeting sekarang" starts an instant meeting for this conversation.
header_item "Meeting sekarang"
poll 10 requested POST /meet/api/meetings/instant || fail "no instant meeting was asked for"
settle 1
shot meet-now
"$xtool" close "$window" || fail "could not close the window"
echo "conversation program test: the history loaded, a photo opened, scrolling back loaded" \
    "the older page; a text, a reaction, a reply, an edit, a" \
    "search and a mute reached the back-end, and the other side's answer arrived live"
