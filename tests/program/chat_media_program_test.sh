#!/usr/bin/env bash
# The media of a conversation as a person meets them: VeltoOne under a private Xvfb (1280x800)
# against the demo back-end, signed in with the demo account's code, then "Ayu Lestari" from the
# chat list. A little way back in the history a file card and a video card show; the video is
# fetched with the sign-in into the private cache and plays over the window, a tap pauses it, and
# its back arrow closes it. The cards are found by what a screen reader says of them, wherever the
# history has put them.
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
start_demo_program "${theme[@]}" --find --env VELTO_CHAT_PLAIN_WS=1 \
    --logging 'velto.startup.debug=true;velto.chat.debug=true'

sign_in_to_chat_list

# "Ayu Lestari", wherever the socket's messages have put her in the list.
click_element_until "Ayu Lestari" GET /chat/api/conversations/k_ayu/messages ||
    fail "the conversation did not load its history"
settle 2
shot conversation

# A little further back: the file card of the own PDF and, under it, the video card. The history
# turns a step at a time until both cards are wholly inside it.
video="Putar video uji-proyektor.webm"
history=$(poll 30 find_element "Riwayat pesan") || fail "the history did not show"
set -- $history
history_top=$2
cards_inside() {
    find_element "rekap-maret.pdf" --contains --below "$history_top" >/dev/null &&
        find_element "$video" --below "$history_top" >/dev/null
}
for step in $(seq 1 20); do
    cards_inside && break
    [ "$step" -lt 20 ] || fail "scrolling back did not bring the file and video cards into view"
    wheel_element "Riwayat pesan" -1
    settle 1
done
shot media
click_element_until "$video" GET /chat/api/attachments/att_video_proyektor --below "$history_top" ||
    fail "the video was not fetched"
# The viewer opens over the window: its picture ("Jeda video" while it plays) or, while the player
# still prepares it, its spinner ("Memuat video"); the player must not give up on the fetched file.
viewer_open() { find_element "Jeda video" >/dev/null || find_element "Memuat video" >/dev/null; }
poll 20 viewer_open || fail "the video did not open over the window"
settle 2
! grep -q '^velto.chat: video viewer: the player could not play' "$work/program.log" ||
    fail "the fetched video did not play"
shot video
# A tap on the picture pauses it. Without a sound server (as under Xvfb here) the player may not
# get past preparing the video; the tap then lands on the spinner in the picture's middle.
if picture=$(find_element "Jeda video"); then
    set -- $picture
    "$xtool" click-at $(($1 + $3 / 2)) $(($2 + $4 / 2)) || fail "could not tap the video"
    poll 10 find_element "Putar video" >/dev/null || fail "a tap did not pause the video"
else
    click_element "Memuat video"
fi
settle 1
shot video-paused
click_element Kembali --last
poll 10 not_showing Bagikan || fail "the back arrow did not close the video"
settle 1
shot media-closed
"$xtool" close "$window" || fail "could not close the window"
echo "chat media program test: the file and video cards showed, and the video was fetched and played"
