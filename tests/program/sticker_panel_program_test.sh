#!/usr/bin/env bash
# The expression panel as a person uses it: VeltoOne under a private Xvfb against the demo
# back-end, signed in with the demo account's code, then "Ayu Lestari" from the chat list. The
# history's sticker is fetched; the sticker button opens the panel under the input row on the
# sticker page with the demo's packs, and a tap on a sticker sends it; the GIF tab searches the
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
    "the library and sent a sticker; the GIF page searched and showed the demo's GIFs"
