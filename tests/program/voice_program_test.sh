#!/usr/bin/env bash
# Voice notes as a person uses them: VeltoOne under a private Xvfb (1280x800, where the places it
# clicks were measured) against the demo back-end, signed in with the demo account's code, then
# "Citra Maharani" from the chat list, whose history holds two voice notes. The first plays
# (downloaded once), the second one's play pauses it; the microphone records a note from a
# generated tone (the recorder's source and the player's output are set through the
# environment, as no sound card is there), which is uploaded and sent, and the sent note plays
# from this device's copy without a download.
# With VELTO_SCREENSHOT_DIR set, pictures are written there; VELTO_THEME=dark takes them dark.
# Usage: voice_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="voice program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

screen_size=1280x800
. "$(dirname "$0")/x_session.sh"
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program "${theme[@]}" --env VELTO_CHAT_PLAIN_WS=1 \
    --env "VELTO_RECORDER_SOURCE=audiotestsrc is-live=true wave=sine freq=440" \
    --env "VELTO_AUDIO_SINK=fakesink sync=true" \
    --logging 'velto.startup.debug=true;velto.chat.debug=true'

sign_in_with_code
poll 15 requested GET /me || fail "the account was not loaded after the code was verified"

click() { "$xtool" click-at "$@" || fail "could not click at $*"; }
for attempt in $(seq 1 10); do
    click 78 183
    sleep 2
    poll 5 requested GET /chat/api/conversations && break
    [ "$attempt" -lt 10 ] || fail "the chat list did not load its conversations"
done
sleep 1
shot voice-chat-list

# "Citra Maharani": found with the list's search field, then the first row.
click "${CITRA_SEARCH_X:-300}" "${CITRA_SEARCH_Y:-90}"
"$xtool" type "Citra"
sleep 2
shot voice-search
for attempt in 1 2 3; do
    click "${CITRA_ROW_X:-300}" "${CITRA_ROW_Y:-180}"
    poll 10 requested GET /chat/api/conversations/k_citra/messages && break
    [ "$attempt" -lt 3 ] || fail "the conversation with the voice notes did not open"
done
sleep 2
shot voice-conversation
