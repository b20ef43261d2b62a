#!/usr/bin/env bash
# A one-to-one call as a person meets it: VeltoOne under a private Xvfb against the demo
# back-end, which rings the signed-in user from a direct conversation a few seconds after the
# chat socket connects. The call page opens by itself with the caller's name and the incoming
# controls; Escape does not leave it while the call rings; "Tolak" declines the call on the server,
# the page shows the end and closes by itself. Then a call placed from the conversation's header
# rings on the call page until its end control ends it on the server; the call history lists it
# first, and its call-back button places a new one. Every control is found by its name.
# With VELTO_SCREENSHOT_DIR set, pictures of the call page are written there; VELTO_THEME=dark
# takes them in the dark theme and VELTO_SCREEN_SIZE (1280x800 unless given) sets the screen.
# Usage: call_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="call program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

screen_size=${VELTO_SCREEN_SIZE:-1280x800}
. "$(dirname "$0")/x_session.sh"
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
export VELTO_DEMO_INCOMING_CALL=4
# The demo's chat socket is plain ws:// on 127.0.0.1, which the program takes only when told.
start_demo_program "${theme[@]}" --find --env VELTO_CHAT_PLAIN_WS=1 \
    --logging 'velto.startup.debug=true;velto.router.debug=true;velto.chat.debug=true'

sign_in_with_code
poll 30 grep -Eq '^GET /chat/api/calls/call_[0-9]+$' "$work/demo.log" ||
    fail "the incoming call did not open the call page"
call=$(grep -Eo '^GET /chat/api/calls/call_[0-9]+$' "$work/demo.log" | head -n1 | sed 's/.*\///')
settle 2
shot call-incoming

# Escape is refused while the call rings: the page keeps reading the call record.
"$xtool" key Escape
reads=$(count GET "/chat/api/calls/$call")
poll 10 count_above count GET "/chat/api/calls/$call" "$reads" ||
    fail "the call page was left by Escape while the call rang"

# "Tolak" declines the call on the server; the page shows the end, then closes by itself.
left_call() { grep '^velto.router: \[router\] lokasi' "$work/program.log" | tail -n 1 | grep -vq /call; }
if [ "$screen_size" = 1280x800 ]; then
    click_element_until Tolak PATCH "/chat/api/calls/$call" || fail "the decline did not reach the server"
    shot call-declined
    poll 10 left_call ||
        fail "the call page did not close after the call ended"

    # A call placed from the conversation's header rings until its end control ends it.
    click_element_until Pesan GET /chat/api/conversations || fail "the chat list did not open"
    settle 1
    click_element_until "Ayu Lestari" GET /chat/api/conversations/k_ayu/messages ||
        fail "the conversation did not open"
    settle 2
    shot conversation
fi

if [ "$screen_size" = 1280x800 ]; then
    click_element "Panggilan suara"
    poll 15 grep -q '^velto.router: \[router\] lokasi /chat/k_ayu/call' "$work/program.log" ||
        fail "the header's call button did not open the call page"
    poll 15 requested POST /chat/api/calls || fail "the call was not placed"
    settle 2
    shot call-outgoing
    # The placed call's id: the first call the page asks after that is not the declined one. On
    # a busy machine the page's first read of it can come seconds after the call was placed.
    placed_call() {
        awk -v declined="$call" 'match($0, /\/chat\/api\/calls\/call_[0-9]+$/) {
                id = substr($0, RSTART + length("/chat/api/calls/"))
                if (id != declined) { print id; found = 1; exit }
            }
            END { exit !found }' "$work/demo.log"
    }
    poll 15 placed_call >/dev/null || fail "the placed call was never offered"
    placed=$(placed_call)
    click_element_until Akhiri PATCH "/chat/api/calls/$placed" || fail "the end did not reach the server"
    poll 10 left_call || fail "the call page did not close after the end"

    # The conversation's ringtone, from its info screen (the header menu's "Lihat profil").
    click_element "Menu lainnya" --last
    poll 5 find_element "Lihat profil" >/dev/null || fail "the header's menu did not open"
    settle 1
    click_element "Lihat profil"
    poll 15 find_element "Nada dering panggilan" >/dev/null || fail "the info screen did not open"
    settle 2
    shot conversation-info
    click_element "Nada dering panggilan"
    poll 10 find_element Ceria >/dev/null || fail "the ringtone row did not open the ringtones"
    settle 1
    shot ringtone-sheet
    # "Ceria" becomes this conversation's ringtone; the sheet marks it ("Dipilih") at once.
    click_element Ceria
    marked() {
        local row mark
        row=$(find_element Ceria) || return 1
        set -- $row
        mark=$(find_element Dipilih --below $(($2 - 1))) || return 1
        set -- $mark "$2" "$4"
        [ "$2" -lt $(($5 + $6)) ]
    }
    poll 10 marked || fail "the sheet did not mark the chosen ringtone"
    settle 1
    shot ringtone-chosen
    "$xtool" key Escape
    poll 10 not_showing Ceria || fail "Escape did not close the ringtones"

    # The call history from the chat list's menu: the calls of this run come first, the first
    # of them the one placed above; its call-back button places a new call, ended again.
    click_element Pesan
    settle 1
    for attempt in 1 2 3; do
        click_element "Menu lainnya"
        if poll 5 find_element "Riwayat panggilan" >/dev/null; then
            settle 1
            click_element "Riwayat panggilan"
            poll 5 requested GET /chat/api/calls/history && break
        fi
        "$xtool" key Escape
        [ "$attempt" -lt 3 ] || fail "the menu did not open the call history"
    done
    settle 2
    shot call-history
    click_element_until "Panggil Ayu Lestari" POST /chat/api/calls ||
        fail "calling back from the history placed no call"
    poll 15 grep -q '^velto.router: \[router\] lokasi /chat/k_ayu/call' "$work/program.log" ||
        fail "calling back did not open the call page"
    settle 2
    shot call-back
    click_element Akhiri
    # The page closes back onto the history.
    in_history() { grep '^velto.router: \[router\] lokasi' "$work/program.log" | tail -n 1 | grep -q '/chat/calls$'; }
    poll 10 in_history || fail "the call page did not close back onto the history"
fi
