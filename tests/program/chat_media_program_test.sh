#!/usr/bin/env bash
# The media of a conversation as a person meets them: VeltoOne under a private Xvfb (1280x800,
# where the places it clicks were measured) against the demo back-end, signed in with the demo
# account's code, then "Ayu Lestari" from the chat list. A little way back in the history a file
# card and a video card show; the video is fetched with the sign-in into the private cache and
# plays over the window, and its back arrow closes it.
# With VELTO_SCREENSHOT_DIR set, pictures of the cards and the playing video are written there.
# Usage: chat_media_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="chat media program test"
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

# "Ayu Lestari", the first conversation while the socket has not yet reordered the list.
for attempt in 1 2 3; do
    click 400 268
    poll 10 requested GET /chat/api/conversations/k_ayu/messages && break
    [ "$attempt" -lt 3 ] || fail "the conversation did not load its history"
done
settle 2
shot conversation

# A little further back: the file card of the own PDF and the video card below it.
"$xtool" wheel "$window" 945 400 -2 || fail "could not scroll the history"
settle 2
shot media
click 757 660
poll 10 requested GET /chat/api/attachments/att_video_proyektor || fail "the video was not fetched"
settle 2
shot video
! grep -q '^velto.chat: video viewer: the player could not play' "$work/program.log" ||
    fail "the fetched video did not play"
# A tap pauses it.
click 640 400
settle 1
shot video-paused
click 28 28
settle 1
shot media-closed
"$xtool" close "$window" || fail "could not close the window"
echo "chat media program test: the file and video cards showed, and the video was fetched and played"
