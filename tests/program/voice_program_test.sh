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

sign_in_to_chat_list
click() { "$xtool" click-at "$@" || fail "could not click at $*"; }
shot voice-chat-list

# "Citra Maharani", the sixth conversation; a message on the demo socket may move it a row down
# or up, so the rows around it are tried as well (the list stays beside the conversation).
opened=false
for y in 698 784 612 698; do
    click 400 "$y"
    if poll 5 requested GET /chat/api/conversations/k_citra/messages; then
        opened=true
        break
    fi
done
$opened || fail "the conversation with the voice notes did not open"
settle 2
shot voice-conversation

# The first note plays once it is downloaded; the second one's play pauses it.
playing() { [ "$(grep -c '^velto.chat: voice note: playing' "$work/program.log" || true)" -ge "$1" ]; }
click 657 621
poll 10 requested GET /chat/api/attachments/att_suara_4_citra || fail "the voice note was not fetched"
poll 10 playing 1 || fail "the first voice note did not play"
settle 1
shot voice-playing
click 657 693
poll 10 requested GET /chat/api/attachments/att_suara_9_citra ||
    fail "the second voice note was not fetched"
poll 10 playing 2 || fail "the second voice note did not play"
settle 1
shot voice-second

# The microphone records from the generated tone; the row counts the time and its button sends.
click 1251 772
sleep 3
shot voice-recording
click 1251 772
poll 10 requested POST /chat/api/uploads || fail "the voice note was not uploaded"
poll 10 requested POST /chat/api/conversations/k_citra/messages || fail "the voice note was not sent"
settle 2
shot voice-sent

# The sent note plays from this device's copy: nothing is downloaded for it.
click 1049 635
poll 10 playing 3 || fail "the sent voice note did not play"
if grep -q '^GET /chat/api/attachments/att_demo_' "$work/demo.log"; then
    fail "the sent voice note was downloaded although this device recorded it"
fi
settle 1
shot voice-own-playing
"$xtool" close "$window" || fail "could not close the window"
echo "voice program test: two voice notes were fetched and played one at a time; a note" \
    "recorded from the generated tone was uploaded, sent and played from this device's copy"
