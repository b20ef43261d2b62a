#!/usr/bin/env bash
# The expression panel as a person uses it: VeltoOne under a private Xvfb against the demo
# back-end, signed in with the demo account's code, then "Ayu Lestari" from the chat list. The
# history's sticker is fetched; the sticker button opens the panel under the input row on the
# sticker page with the demo's packs, and a tap on a sticker sends it, as does "Kirim" in the
# sheet a right click opens, where a sticker of the user's own pack can be deleted; the GIF tab searches the
# demo's GIFs; the emoji button brings the emoji page back; Escape closes the panel.
# Every control and sticker is found by its name (a sticker by its emoji), wherever the panel has
# put it. With VELTO_SCREENSHOT_DIR set, pictures of the panel's pages are written there.
# Usage: sticker_panel_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="sticker panel program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

screen_size=1280x800
. "$(dirname "$0")/x_session.sh"
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program "${theme[@]}" --find --logging 'velto.startup.debug=true;velto.chat.debug=true'

sign_in_to_chat_list
click_element_until "Ayu Lestari" GET /chat/api/conversations/k_ayu/messages ||
    fail "the conversation did not load its history"
poll 10 requested GET /chat/api/stickers/img/sticker_jempol.png ||
    fail "the history's sticker was not fetched"
settle 2
shot sticker-history

# The sticker button, right of the input (the first "Stiker": the panel's tab of that name comes
# later); the panel opens on the sticker page, its recent stickers first.
click_element_until Stiker GET /chat/api/sticker-packs || fail "the sticker library was not loaded"
tabs=$(poll 10 find_element Terakhir) || fail "the panel did not open on the sticker page"
set -- $tabs
tabs_bottom=$(($2 + $4))
settle 2
shot panel-sticker

# A tap on the recently sent sticker (named "Stiker", under the panel's tabs) sends it.
sent=$(count POST /chat/api/conversations/k_ayu/messages)
click_element Stiker --below "$tabs_bottom"
poll 10 count_above count POST /chat/api/conversations/k_ayu/messages "$sent" ||
    fail "the sticker was not sent"
settle 1
shot panel-sticker-sent

# A right click on the sticker opens its sheet; "Kirim" in it sends the sticker again.
right_click_element Stiker --below "$tabs_bottom"
poll 10 find_element "Tambah ke favorit" >/dev/null || fail "a right click did not open the sticker's sheet"
settle 1
shot sticker-sheet
sent=$(count POST /chat/api/conversations/k_ayu/messages)
click_element Kirim --last
poll 10 count_above count POST /chat/api/conversations/k_ayu/messages "$sent" ||
    fail "the sticker sheet's Kirim did not send"
poll 10 not_showing "Tambah ke favorit" || fail "the sticker's sheet did not close"
settle 1

# The user's own pack: its sticker's sheet offers deleting, which asks first.
click_element "Semangat Tim"
right_click_element "Stiker 💪"
poll 10 find_element "Hapus stiker" >/dev/null || fail "the own sticker's sheet offers no deleting"
settle 1
click_element "Hapus stiker"
poll 10 find_element "Hapus stiker?" >/dev/null || fail "deleting the sticker did not ask first"
settle 1
shot sticker-delete
click_element Hapus --last
poll 10 requested DELETE /chat/api/stickers/st_semangat || fail "the sticker was not deleted"
# Its toast leaves the tab bar free again.
poll 15 not_showing "Stiker dihapus" || fail "the toast of the deleted sticker did not go"

# The GIF tab searches the demo's GIFs at once.
click_element_until GIF GET /chat/api/gifs || fail "the GIF tab did not search"
poll 10 requested GET /chat/api/stickers/img/gif_halo.gif || fail "the GIFs were not shown"
settle 2
shot panel-gif

# The emoji tab; Escape closes the panel.
click_element Emoji
poll 10 find_element "Smiley & orang" >/dev/null || fail "the emoji tab did not show the emoji"
settle 1
shot panel-emoji
"$xtool" key Escape
poll 10 not_showing "Smiley & orang" || fail "Escape did not close the panel"
settle 1
shot panel-closed
"$xtool" close "$window" || fail "could not close the window"
echo "sticker panel program test: the history's sticker was fetched; the sticker page loaded" \
    "the library, sent a sticker and deleted one of the user's own; the GIF page searched and" \
    "showed the demo's GIFs"
