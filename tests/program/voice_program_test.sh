#!/usr/bin/env bash
# Voice notes as a person uses them: VeltoOne under a private Xvfb (1280x800) against the demo
# back-end, signed in with the demo account's code, then "Citra Maharani" from the chat list, whose
# history holds two voice notes. The newer plays (downloaded once), the older one's play pauses it; the microphone records a note from a
# generated tone (the recorder's source and the player's output are set through the
# environment, as no sound card is there), which is uploaded and sent, and the sent note plays
# from this device's copy without a download. The notes' play buttons are found by their name
# ("Putar pesan suara") and where they are in the history, the other controls by their names.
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
start_demo_program "${theme[@]}" --find --env VELTO_CHAT_PLAIN_WS=1 \
    --env "VELTO_RECORDER_SOURCE=audiotestsrc is-live=true wave=sine freq=440" \
    --env "VELTO_AUDIO_SINK=fakesink sync=true" \
    --logging 'velto.startup.debug=true;velto.chat.debug=true'

# The media libraries come with the first thing that plays or records, not with the start: the
# login screen maps none of them, the first note played brings the media part.
maps=$(program_maps)
grep -q /data/app.so <<<"$maps" || fail "the program's process was not found"
! grep -q -e libvelto_media.so -e libQt6Multimedia -e libgstreamer-1.0 <<<"$maps" ||
    fail "the media libraries were loaded at start"

sign_in_to_chat_list
shot voice-chat-list

# "Citra Maharani", wherever the socket's messages have put her in the list.
click_element_until "Citra Maharani" GET /chat/api/conversations/k_citra/messages ||
    fail "the conversation with the voice notes did not open"
settle 2
shot voice-conversation

# The lowest on the screen of the elements named $1 ("x y w h"): each try asks for one below the
# last found, until none is.
lowest() {
    local rect found="" top=-100000
    while rect=$(find_element "$1" --below "$top"); do
        found=$rect
        set -- "$1" $rect
        top=$3
    done
    [ -n "$found" ] && echo "$found"
}
click_rect() {
    set -- $1
    "$xtool" click-at $(($1 + $3 / 2)) $(($2 + $4 / 2)) || fail "could not click at $1,$2"
}

# The newer note (the lower one) plays once it is downloaded; the older one's play pauses it.
playing() { [ "$(grep -c '^velto.chat: voice note: playing' "$work/program.log" || true)" -ge "$1" ]; }
note=$(poll 20 lowest "Putar pesan suara") || fail "the voice notes did not show"
click_rect "$note"
poll 10 requested GET /chat/api/attachments/att_suara_9_citra || fail "the voice note was not fetched"
poll 10 playing 1 || fail "the newer voice note did not play"
maps=$(program_maps)
grep -q /data/libvelto_media.so <<<"$maps" || fail "the note played without the media part"
settle 1
shot voice-playing
# The one still offering to play is the older note.
click_element "Putar pesan suara"
poll 10 requested GET /chat/api/attachments/att_suara_4_citra ||
    fail "the older voice note was not fetched"
poll 10 playing 2 || fail "the older voice note did not play"
settle 1
shot voice-second

# The microphone records from the generated tone; the row counts the time and its button sends.
click_element "Rekam pesan suara"
poll 10 find_element "Merekam" >/dev/null || fail "the microphone did not start recording"
# Three seconds of it: the time has passed 00:00, 00:01 and 00:02 (it only goes on) while the row
# still records.
recorded() {
    not_showing "Merekam… 00:00" && not_showing "Merekam… 00:01" && not_showing "Merekam… 00:02" &&
        find_element "Merekam… 00:" --contains >/dev/null
}
poll 20 recorded || fail "the recording's time did not run"
shot voice-recording
click_element "Kirim pesan suara"
poll 10 requested POST /chat/api/uploads || fail "the voice note was not uploaded"
poll 10 requested POST /chat/api/conversations/k_citra/messages || fail "the voice note was not sent"
settle 2
shot voice-sent

# The sent note, the lowest and on the own (right) side of the history, plays from this device's
# copy: nothing is downloaded for it.
history=$(find_element "Riwayat pesan") || fail "the history did not show"
set -- $history
middle=$(($1 + $3 / 2))
own_note() { note=$(lowest "Putar pesan suara") && set -- $note && [ "$1" -gt "$middle" ]; }
poll 20 own_note || fail "the sent voice note did not show"
# The new row may still be sliding into place: aim once two looks agree.
still_note() { local before=$note; own_note && [ "$note" = "$before" ]; }
poll 10 still_note || true
# A press while the sent row still settles can be lost: the note is found and pressed again until
# it plays (a note that plays has already counted, so a second press never pauses it unseen).
for attempt in 1 2 3; do
    click_rect "$note"
    poll 6 playing 3 && break
    poll 10 own_note || true
done
playing 3 || fail "the sent voice note did not play"
if grep -q '^GET /chat/api/attachments/att_demo_' "$work/demo.log"; then
    fail "the sent voice note was downloaded although this device recorded it"
fi
settle 1
shot voice-own-playing
"$xtool" close "$window" || fail "could not close the window"
echo "voice program test: two voice notes were fetched and played one at a time; a note" \
    "recorded from the generated tone was uploaded, sent and played from this device's copy"
