#!/usr/bin/env bash
# The chat as a person reaches it: VeltoOne under a private Xvfb (1280x800, where the places it
# clicks were measured) against the demo back-end, signed in at the keyboard with the demo
# account's one-time code, then the chat list from the sidebar. The list loads the demo
# conversations, the chat socket connects through its ticket, and a message the demo socket sends
# makes the list reload. Then, as a person does it with the mouse: the menu opens the appearance
# settings and the chat profile; a right click on the group opens its sheet and "Info grup" its info screen; Ctrl+N and
# a person start a direct chat; the menu's "Grup baru", a name and two people create a group; the
# search field, with three letters, searches the messages on the server.
# With VELTO_SCREENSHOT set, a screenshot of the chat list is written there.
# Usage: chat_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="chat program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

screen_size=1280x800
. "$(dirname "$0")/x_session.sh"
# The demo's chat socket is plain ws:// on 127.0.0.1, which the program takes only when told.
start_demo_program --env VELTO_CHAT_PLAIN_WS=1 \
    --logging 'velto.startup.debug=true;velto.chat.debug=true'

sign_in_with_code
poll 15 requested GET /me || fail "the account was not loaded after the code was verified"
poll 15 requested GET /me/features || fail "the feature set was not loaded"

# Places on the 1280x800 screen: the sidebar's "Pesan", the list's menu button and its
# "Tampilan chat" and "Grup baru", the back button of the appearance settings, the chips "Grup"
# and "Semua", the first conversation and the last line of its sheet, the info screen's back
# button, the new-chat page's "Budi Santoso", the group page's name field, its first two people
# (the second one lower once the first one's chip shows above the list)
# and "Buat", and the search button.
click() { "$xtool" click-at "$@" || fail "could not click at $*"; }
chat_list() { click 78 183; settle 2; }
for attempt in $(seq 1 10); do
    chat_list
    poll 5 requested GET /chat/api/conversations && break
    [ "$attempt" -lt 10 ] || fail "the chat list did not load its conversations"
done
poll 15 requested POST /chat/ws-ticket || fail "the chat socket asked for no ticket"
poll 15 requested GET /chat/api/presence || fail "the chat socket did not connect"
loads=$(count GET /chat/api/conversations)
# The demo socket sends a message every other event, one event every 7 seconds.
reloaded() { [ "$(count GET /chat/api/conversations)" -gt "$loads" ]; }
poll 30 reloaded || fail "a message on the chat socket did not reload the list"
if [ -n "${VELTO_SCREENSHOT:-}" ]; then
    sleep 1
    import -window root "$VELTO_SCREENSHOT"
fi

# The appearance settings, above the window; their back button closes them.
click 576 31
settle 1
click 620 439
poll 10 grep -q '^velto.chat: appearance screen shown' "$work/program.log" ||
    fail "the menu did not open the appearance settings"
settle 1
click 28 30
settle 1

# The chat profile, from the item above "Tampilan chat": it shows the own posts' card, which asks
# the server for them; its back button closes it.
click 576 31
settle 1
click 620 391
poll 10 requested GET /chat/api/feed || fail "the menu did not open the chat profile"
settle 1
click 28 30
settle 1

# A group's info screen from its sheet ("Info grup" is its last line). The demo socket's messages
# reorder the list, so the "Grup" chip first keeps only the groups.
click 437 196
settle 1
click 400 269 3
settle 1
click 98 770
poll 10 grep -Eq '^GET /chat/api/conversations/g_[a-z]+/profile$' "$work/demo.log" ||
    fail "the conversation sheet did not open the group's info screen"
settle 1
click 259 30
settle 1
click 279 196

# A direct chat with a person of the new-chat page.
"$xtool" key ctrl+n
poll 10 requested GET /chat/api/users || fail "Ctrl+N did not open the new-chat page"
settle 1
click 350 255
poll 10 requested POST /chat/api/conversations/direct || fail "no direct chat was started"
chat_list

# A group of two people.
# On a loaded machine the menu can open after the click meant for its item: try again from the
# list.
two_user_loads() { test "$(grep -c '^GET /chat/api/users$' "$work/demo.log")" -ge 2; }
for attempt in 1 2 3; do
    click 576 31
    settle 1
    click 606 86
    poll 10 two_user_loads && break
    [ "$attempt" -lt 3 ] || fail "the menu did not open the group page"
    "$xtool" key Escape
    chat_list
done
settle 2
click 600 91
settle 1
"$xtool" type "Tim Uji"
settle 1
click 340 205
settle 1
click 340 355
settle 1
click 1240 30
poll 10 requested POST /chat/api/conversations/groups || fail "no group was created"
chat_list

# Three letters search the messages on the server.
click 525 31
settle 1
"$xtool" type "lap"
poll 10 requested GET /chat/api/messages/search || fail "the search did not ask the server"
"$xtool" close "$window" || fail "could not close the window"
echo "chat program test: the chat list loaded and followed its socket; appearance, info, a direct" \
    "chat, a group and the message search all reached the back-end"
