#!/usr/bin/env bash
# One conversation as a person uses it: VeltoOne under a private Xvfb (1280x800, where the places
# it clicks were measured) against the demo back-end, signed in with the demo account's code,
# then "Ayu Lestari" from the chat list. The history loads; a photo opens over the window;
# scrolling back loads the older page; a text typed into the composer is sent; the message menu of the newest message reacts to it, reacts with any emoji of the picker, replies to it and edits it; the
# search bar searches the server; a message the demo socket sends arrives in the open
# conversation without a reload; and the header's menu opens the chat look and a meeting.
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
start_demo_program "${theme[@]}" --env VELTO_CHAT_PLAIN_WS=1 \
    --logging 'velto.startup.debug=true;velto.chat.debug=true'

sign_in_to_chat_list
click() { "$xtool" click-at "$@" || fail "could not click at $*"; }
shot chat-list

# "Ayu Lestari", the first conversation while the socket has not yet reordered the list.
for attempt in 1 2 3; do
    click 400 268
    poll 10 requested GET /chat/api/conversations/k_ayu/messages && break
    [ "$attempt" -lt 3 ] || fail "the conversation did not load its history"
done
settle 2
shot conversation

# The photo of the history opens over the window, fetched with the sign-in; its back arrow
# closes it.
click 757 465
poll 10 requested GET /chat/api/attachments/att_foto_rapat || fail "the photo was not fetched"
settle 2
shot photo
click 28 28
settle 1

# Scrolling back to the top of the history loads the older page; the wheel brings the newest back.
older() { grep -q '^velto.chat: conversation: older page of [1-9]' "$work/program.log"; }
for attempt in 1 2 3; do
    "$xtool" wheel "$window" 945 400 -40 || fail "could not scroll the history"
    poll 5 older && break
    [ "$attempt" -lt 3 ] || fail "scrolling back did not load older messages"
done
settle 1
shot older
"$xtool" wheel "$window" 945 400 80 || fail "could not scroll the history"
settle 1

# A text typed into the composer and sent with Ctrl+Enter; the demo's other side answers over
# the socket a moment later, and the answer lands in the open conversation.
count_live_above() { [ "$(live)" -ge $(($1 + 2)) ]; }
live() { grep -c '^velto.chat: conversation: live message' "$work/program.log" || true; }
lives=$(live)
click 940 775
settle 1
"$xtool" type "Halo dari uji"
"$xtool" key ctrl+Return
poll 10 requested POST /chat/api/conversations/k_ayu/messages || fail "the text was not sent"
poll 20 count_live_above "$lives" || fail "no message arrived live in the open conversation"
settle 1
shot sent

# The own message's menu, a sheet from the bottom: the quick reactions first.
click 1212 653 3
settle 1
shot menu
click 91 536
poll 10 grep -Eq '^POST /chat/api/messages/[^ ]+/reactions$' "$work/demo.log" ||
    fail "the reaction was not sent"
settle 1
shot reacted
# The pill names who reacted.
click 1244 675
settle 1
shot reactions
# A click beside the sheet closes it.
click 900 120
settle 1

# A reply to the own message: the menu's "Balas", then the text.
click 1212 640 3
settle 1
click 85 590
settle 1
"$xtool" type "Balasan uji"
"$xtool" key ctrl+Return
poll 10 count_above count_exact POST /chat/api/conversations/k_ayu/messages 1 ||
    fail "the reply was not sent"
settle 2
shot replied

# The reply edited: the menu's "Edit" puts its text into the composer; the new text replaces it.
click 1218 653 3
settle 1
click 80 710
settle 1
"$xtool" key ctrl+a
"$xtool" type "Balasan diubah"
"$xtool" key ctrl+Return
poll 10 grep -Eq '^(PATCH|PUT) /chat/api/messages/[^/ ]+$' "$work/demo.log" ||
    fail "the edit was not saved"
settle 1
shot edited

# The search bar, from the menu's "Cari": three letters search the server as well.
click 1255 30
settle 1
click 1130 38
settle 1
"$xtool" type "uji"
poll 10 grep -q '^GET /chat/api/messages/search' "$work/demo.log" ||
    fail "the search did not ask the server"
settle 1
shot search
"$xtool" key Escape

# The menu's "Notifikasi": the sheet mutes the conversation for 8 hours at once.
click 1255 30
settle 1
shot overflow
click 1130 134
settle 2
shot notifications
click 412 755
poll 10 requested PATCH /chat/api/conversations/k_ayu/notifications ||
    fail "the sheet did not save the mute"
settle 1
shot muted
"$xtool" key Escape
settle 1
shot conversation-muted

# Any emoji: the menu of the other side's answer to a fresh message, its "Reaksi lainnya": the
# picker opens on its first category (nothing is recent yet) and a pick reacts with it. The point
# clicked lies in the newest bubble whether or not a typing row lifts it.
reactions() { grep -cE '^POST /chat/api/messages/[^ ]+/reactions$' "$work/demo.log" || true; }
reactions_above() { [ "$(reactions)" -gt "$1" ]; }
reacted=$(reactions)
lives=$(live)
click 940 775
settle 1
"$xtool" type "Emoji uji"
"$xtool" key ctrl+Return
poll 20 count_live_above "$lives" || fail "the answer to the third text did not arrive"
settle 1
click 700 699 3
settle 1
# The sheet of another's text is two entries (120 pixels) shorter than that of an own one.
click 1189 656
settle 1
shot emoji-picker
click 64 595
poll 10 reactions_above "$reacted" || fail "the picked emoji was not sent as a reaction"
settle 1
# The composer's emoji panel, under the input row, offers the same picker, the emoji just used
# first; Escape closes it.
click 638 771
settle 1
shot emoji-panel
"$xtool" key Escape
settle 1

# The menu's "Tampilan chat" opens the chat's look over the window; its back arrow closes it.
click 1255 30
settle 1
click 1130 182
poll 10 grep -q '^velto.chat: appearance screen shown' "$work/program.log" ||
    fail "the chat look did not open"
settle 1
shot appearance
click 28 30
settle 1

# "Meeting sekarang" starts an instant meeting for this conversation.
click 1255 30
settle 1
click 1130 230
poll 10 requested POST /meet/api/meetings/instant || fail "no instant meeting was asked for"
settle 1
shot meet-now
"$xtool" close "$window" || fail "could not close the window"
echo "conversation program test: the history loaded, a photo opened, scrolling back loaded" \
    "the older page; a text, a reaction, a reply, an edit, a" \
    "search and a mute reached the back-end, and the other side's answer arrived live"
