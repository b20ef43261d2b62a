#!/usr/bin/env bash
# The expression panel as a person uses it: VeltoOne under a private Xvfb against the demo
# back-end, signed in with the demo account's code, then "Ayu Lestari" from the chat list. The
# history's sticker is fetched; the sticker button opens the panel under the input row on the
# sticker page with the demo's packs, and a tap on a sticker sends it, as does "Kirim" in the
# sheet a right click opens, where a sticker of the user's own pack can be deleted; the GIF tab searches the
# demo's GIFs; the emoji button brings the emoji page back; Escape closes the panel.
# With VELTO_SCREENSHOT_DIR set, pictures of the panel's pages are written there.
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
start_demo_program "${theme[@]}" --logging 'velto.startup.debug=true;velto.chat.debug=true'

sign_in_to_chat_list
click() { "$xtool" click-at "$@" || fail "could not click at $*"; }
for attempt in 1 2 3; do
    click 400 268
    poll 10 requested GET /chat/api/conversations/k_ayu/messages && break
    [ "$attempt" -lt 3 ] || fail "the conversation did not load its history"
done
poll 10 requested GET /chat/api/stickers/img/sticker_jempol.png ||
    fail "the history's sticker was not fetched"
settle 2
shot sticker-history

# The sticker button, right of the input; the panel opens on the sticker page.
click 1200 775
poll 10 requested GET /chat/api/sticker-packs || fail "the sticker library was not loaded"
settle 2
shot panel-sticker

# A tap on the recently sent sticker sends it.
sent=$(count POST /chat/api/conversations/k_ayu/messages)
click 700 633
poll 10 count_above count POST /chat/api/conversations/k_ayu/messages "$sent" ||
    fail "the sticker was not sent"
settle 1
shot panel-sticker-sent

# A right click on the sticker opens its sheet; "Kirim" in it sends the sticker again.
click 672 607 3
sleep 1
shot sticker-sheet
sent=$(count POST /chat/api/conversations/k_ayu/messages)
click 640 702
poll 10 count_above count POST /chat/api/conversations/k_ayu/messages "$sent" ||
    fail "the sticker sheet's Kirim did not send"
sleep 1

# The user's own pack: its sticker's sheet offers deleting, which asks first.
click 778 517
sleep 1
click 672 660 3
sleep 1
click 640 762
sleep 1
shot sticker-delete
click 786 457
poll 10 requested DELETE /chat/api/stickers/st_semangat || fail "the sticker was not deleted"
# Its toast leaves the tab bar free again.
sleep 5

# The GIF tab searches the demo's GIFs at once.
click 945 773
poll 10 requested GET /chat/api/gifs || fail "the GIF tab did not search"
poll 10 requested GET /chat/api/stickers/img/gif_halo.gif || fail "the GIFs were not shown"
settle 2
shot panel-gif

# The emoji tab; Escape closes the panel.
click 881 773
settle 1
shot panel-emoji
"$xtool" key Escape
settle 1
shot panel-closed
"$xtool" close "$window" || fail "could not close the window"
echo "sticker panel program test: the history's sticker was fetched; the sticker page loaded" \
    "the library, sent a sticker and deleted one of the user's own; the GIF page searched and" \
    "showed the demo's GIFs"
