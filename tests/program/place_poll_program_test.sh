#!/usr/bin/env bash
# Places and polls in a group conversation as a person uses them: VeltoOne under a private Xvfb
# (1280x800) against the demo back-end, with a recorded route standing in for the position
# receiver. "Tim Proyek Gudang" shows a place, the user's own live place and a poll; the
# paper-clip's "Lokasi" fixes the position, looks up its place and sends it; a tap on a poll
# answer votes, and so does a tap on an answer of the group's own poll further up, whose count
# follows; the paper clip's "Kontak" shares a colleague's card. The demo's group goes on receiving messages, which moves its row in the list and its
# bubbles in the conversation: every control is found by its text where it is at the moment.
# With VELTO_SCREENSHOT_DIR set, pictures are written there.
# Usage: place_poll_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="place and poll program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json
route=$(cd "$(dirname "$0")/../../tools/demo_backend/data" && pwd)/demo_route.nmea

screen_size=1280x800
. "$(dirname "$0")/x_session.sh"
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program "${theme[@]}" --no-start --find --env VELTO_CHAT_PLAIN_WS=1 \
    --env VELTO_NMEA_FILE="$route" --logging 'velto.startup.debug=true;velto.chat.debug=true'
# The tiles come from the demo, whose address is known only now.
export VELTO_MAP_TILES="$base/tiles"
start_program

sign_in_to_chat_list
shot place-chat-list

# "Tim Proyek Gudang", wherever its latest message has put it in the list.
click_element_until "Tim Proyek Gudang" GET /chat/api/conversations/g_proyek/messages ||
    fail "the group did not load its history"
poll 10 requested GET /engage/polls/poll_demo || fail "the poll of the history was not loaded"
poll 10 grep -q "^GET /tiles/16/" "$work/demo.log" || fail "no map tile was fetched"
# The user's own live place goes on sending positions.
poll 20 requested PATCH /chat/api/messages/m161/location || fail "the live place sent no position"
settle 2
shot place-conversation

# A vote for "Jumat" in the poll, straight from the bubble.
click_element_until "Jumat" POST /engage/polls/poll_demo/vote || fail "the vote did not reach the back-end"
settle 2
shot place-voted

# The group's own poll, further up the history: a tap on "Rabu" votes in place, and the count
# that comes back with the message's update shows under the same answer. The group goes on
# receiving messages and a loaded machine draws the wheel's turns late, so the answer is clicked
# where it stands at the moment it is found, and the turns go on for two minutes.
votes_before=$(count_prefix POST /chat/api/messages/m153/vote)
voted=
turning_until=$((SECONDS + 120))
while [ "$SECONDS" -lt "$turning_until" ]; do
    if rect=$(find_element "Rabu, 0 suara"); then
        echo "$(date +%T) click \"Rabu, 0 suara\"" >>"$work/steps.log"
        set -- $rect
        "$xtool" click-at $(($1 + $3 / 2)) $(($2 + $4 / 2)) || true
        if poll 5 count_above count_prefix POST /chat/api/messages/m153/vote "$votes_before"; then
            voted=1
            break
        fi
        continue
    fi
    wheel_element "Riwayat pesan" -3
    settle 1
done
[ -n "$voted" ] || fail "the vote in the group's poll did not reach the back-end"
find_wait=20 wait_for_element "Rabu, 1 suara" || fail "the poll did not show the new count"
find_element "Senin, 1 suara" >/dev/null || fail "the other answer's count changed"
shot place-chat-poll

# The paper-clip's sheet, its "Lokasi": the recorded route gives the position, the place is
# looked up, and "Kirim lokasi saat ini" sends it.
click_element "Lampiran"
settle 2
shot place-attach
click_element "Lokasi" --last
poll 20 requested GET /recorder/places/reverse || fail "the place of the position was not looked up"
settle 2
shot place-sheet
click_element_until "Kirim lokasi saat ini" POST /chat/api/conversations/g_proyek/messages ||
    fail "the place was not sent"
settle 3
shot place-sent

# The paper clip's "Kontak": the picker covers the window with the colleagues to choose from,
# and a tap on one shares that colleague's card in the conversation.
click_element_until_shown "Lampiran" "Kontak" || fail "the attachment sheet did not open again"
settle 1
click_element "Kontak" --last
find_wait=20 wait_for_element "Bagikan kontak" || fail "the contact picker did not open"
settle 2
shot place-contact-picker
click_element_until "Hadi Wijaya" POST /chat/api/conversations/g_proyek/messages --last ||
    fail "the contact was not shared"
poll 10 not_showing "Bagikan kontak" || fail "the contact picker stayed open after sharing"
settle 2
shot place-contact-sent
"$xtool" close "$window" || fail "could not close the window"
echo "place and poll program test: the places and the poll of the history showed, the own live" \
    "place sent its position, a vote reached the back-end, a vote in the group's own poll" \
    "showed its new count, a place fixed from the route was looked up and sent, and a" \
    "colleague's card was shared from the paper clip's contact picker"
