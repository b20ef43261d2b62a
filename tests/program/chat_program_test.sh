#!/usr/bin/env bash
# The chat as a person reaches it: VeltoOne under a private Xvfb (1280x800) against the demo
# back-end, signed in at the keyboard with the demo account's one-time code, then the chat list from the sidebar. The list loads the demo
# conversations, the chat socket connects through its ticket, and a message the demo socket sends
# makes the list reload. Then, as a person does it with the mouse: the menu opens the appearance
# settings and the chat profile; a right click on the group opens its sheet and "Info grup" its info screen; Ctrl+N and
# a person start a direct chat; the menu's "Grup baru", a name and two people create a group; the
# search field, with three letters, searches the messages on the server. Every control is found by
# the text or name a person reads on it, wherever the list's data has put it.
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
start_demo_program --find --env VELTO_CHAT_PLAIN_WS=1 \
    --logging 'velto.startup.debug=true;velto.chat.debug=true'

sign_in_with_code
poll 15 requested GET /me || fail "the account was not loaded after the code was verified"
poll 15 requested GET /me/features || fail "the feature set was not loaded"

# The sidebar's "Pesan" (its label; the item also counts the unread).
click_element_until Pesan GET /chat/api/conversations || fail "the chat list did not load its conversations"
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

# The list's menu ("Menu lainnya"), then one of its items; on a loaded machine the menu can open
# after the click meant for its item, so the menu is opened again until the item shows.
menu_item() {
    local attempt
    for attempt in 1 2 3; do
        click_element "Menu lainnya"
        poll 5 find_element "$1" >/dev/null && break
        "$xtool" key Escape
        [ "$attempt" -lt 3 ] || fail "the menu did not offer \"$1\""
    done
    settle 1
    click_element "$1"
}

# The appearance settings, above the window; their back button closes them.
menu_item "Tampilan chat"
poll 10 grep -q '^velto.chat: appearance screen shown' "$work/program.log" ||
    fail "the menu did not open the appearance settings"
settle 1
click_element Kembali --last
poll 10 not_showing "Disimpan lokal di perangkat ini" || fail "the appearance settings did not close"

# The chat profile: it shows the own posts' card, which asks the server for them; its back button
# closes it.
menu_item "Profil VeChat"
poll 10 requested GET /chat/api/feed || fail "the menu did not open the chat profile"
settle 1
click_element Kembali --last
poll 10 not_showing "Simpan profil" || fail "the chat profile did not close"

# A group's info screen from its sheet ("Info grup"): the "Grup" chip first keeps only the groups.
click_element Grup
poll 10 not_showing "Ayu Lestari" || fail "the \"Grup\" chip kept the direct chats"
settle 1
right_click_element "Tim Proyek Gudang"
poll 10 find_element "Info grup" >/dev/null || fail "a right click did not open the conversation's sheet"
settle 1
click_element "Info grup"
poll 10 requested GET /chat/api/conversations/g_proyek/profile ||
    fail "the conversation sheet did not open the group's info screen"
settle 1
click_element Kembali
poll 10 find_element Semua >/dev/null || fail "the info screen's back button did not go back to the list"
click_element Semua
poll 10 find_element "Ayu Lestari" >/dev/null || fail "the \"Semua\" chip did not show every chat again"

# A direct chat with a person of the new-chat page.
"$xtool" key ctrl+n
poll 10 requested GET /chat/api/users || fail "Ctrl+N did not open the new-chat page"
settle 1
click_element_until "Budi Santoso" POST /chat/api/conversations/direct || fail "no direct chat was started"
click_element Pesan
settle 1

# A group of two people: the menu's "Grup baru", its name and two people (each then shows as a
# chip above the list), and "Buat".
menu_item "Grup baru"
poll 10 find_element "Nama grup" >/dev/null || fail "the menu did not open the group page"
[ "$(grep -c '^GET /chat/api/users$' "$work/demo.log")" -ge 2 ] ||
    fail "the group page did not load the people"
settle 1
click_element "Nama grup"
"$xtool" type "Tim Uji"
settle 1
click_element "Ayu Lestari"
poll 10 find_element "Hapus Ayu Lestari dari pilihan" >/dev/null || fail "Ayu Lestari was not chosen"
settle 1
click_element "Budi Santoso"
poll 10 find_element "Hapus Budi Santoso dari pilihan" >/dev/null || fail "Budi Santoso was not chosen"
settle 1
click_element_until Buat POST /chat/api/conversations/groups || fail "no group was created"
click_element Pesan
settle 1

# Three letters search the messages on the server: the list's "Cari" (after the sidebar's own).
click_element Cari --last
settle 1
"$xtool" type "lap"
poll 10 requested GET /chat/api/messages/search || fail "the search did not ask the server"
"$xtool" close "$window" || fail "could not close the window"
echo "chat program test: the chat list loaded and followed its socket; appearance, info, a direct" \
    "chat, a group and the message search all reached the back-end"
