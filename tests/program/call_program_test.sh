#!/usr/bin/env bash
# A one-to-one call as a person meets it: VeltoOne under a private Xvfb against the demo
# back-end, which rings the signed-in user from a direct conversation a few seconds after the
# chat socket connects. The call page opens by itself with the caller's name and the incoming
# controls; Escape does not leave it while the call rings; "Tolak" declines the call on the server,
# the page shows the end and closes by itself. Then a call placed from the conversation's header
# rings on the call page until its end control ends it on the server; the call history lists it
# first, and its call-back button places a new one.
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
start_demo_program "${theme[@]}" --env VELTO_CHAT_PLAIN_WS=1 \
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
if [ "$screen_size" = 1280x800 ]; then
    "$xtool" click "$window" 303 699 || fail "could not click at 303,699"
    poll 10 requested PATCH "/chat/api/calls/$call" || fail "the decline did not reach the server"
    shot call-declined
    left_call() { grep '^velto.router: \[router\] lokasi' "$work/program.log" | tail -n 1 | grep -vq /call; }
    poll 10 left_call ||
        fail "the call page did not close after the call ended"

    # A call placed from the conversation's header rings until its end control ends it.
    click_until 78 183 GET /chat/api/conversations || fail "the chat list did not open"
    settle 1
    click_until 400 268 GET /chat/api/conversations/k_ayu/messages ||
        fail "the conversation did not open"
    settle 2
    shot conversation
fi

if [ "$screen_size" = 1280x800 ]; then
    "$xtool" click "$window" 1136 30 || fail "could not click the header's call button"
    poll 15 grep -q '^velto.router: \[router\] lokasi /chat/k_ayu/call' "$work/program.log" ||
        fail "the header's call button did not open the call page"
    poll 15 requested POST /chat/api/calls || fail "the call was not placed"
    settle 2
    shot call-outgoing
    placed=$(grep -Eo '/chat/api/calls/call_[0-9]+$' "$work/demo.log" | grep -v "/$call\$" |
        head -n1 | sed 's/.*\///')
    [ -n "$placed" ] || fail "the placed call was never offered"
    patches=$(count PATCH "/chat/api/calls/$placed")
    "$xtool" click "$window" 756 702 || fail "could not click the end control"
    poll 10 count_above count PATCH "/chat/api/calls/$placed" "$patches" ||
        fail "the end did not reach the server"
    poll 10 left_call || fail "the call page did not close after the end"

    # The conversation's ringtone, from its info screen.
    click_until 753 30 GET /chat/api/conversations/k_ayu || true
    settle 2
    shot conversation-info
    "$xtool" click "$window" 755 733 || fail "could not click the ringtone row"
    settle 1
    shot ringtone-sheet
    # "Ceria" becomes this conversation's ringtone; the sheet marks it at once.
    "$xtool" click "$window" 640 450 || fail "could not click a ringtone"
    settle 1
    shot ringtone-chosen
    "$xtool" key Escape
    settle 1

    # The call history from the chat list's menu: the calls of this run come first, the first
    # of them the one placed above; its call-back button places a new call, ended again.
    click_until 78 183 GET /chat/api/conversations || fail "the chat list did not open"
    settle 1
    for attempt in 1 2 3; do
        "$xtool" click "$window" 576 31 || fail "could not open the chat menu"
        settle 1
        "$xtool" click "$window" 620 326 || fail "could not click the history item"
        poll 5 requested GET /chat/api/calls/history && break
        "$xtool" key Escape
        [ "$attempt" -lt 3 ] || fail "the menu did not open the call history"
    done
    settle 2
    shot call-history
    placements=$(count POST /chat/api/calls)
    "$xtool" click "$window" 1248 93 || fail "could not click the call-back button"
    poll 10 count_above count POST /chat/api/calls "$placements" ||
        fail "calling back from the history placed no call"
    poll 15 grep -q '^velto.router: \[router\] lokasi /chat/k_ayu/call' "$work/program.log" ||
        fail "calling back did not open the call page"
    settle 2
    shot call-back
    "$xtool" click "$window" 756 702 || fail "could not click the end control"
    # The page closes back onto the history.
    in_history() { grep '^velto.router: \[router\] lokasi' "$work/program.log" | tail -n 1 | grep -q '/chat/calls$'; }
    poll 10 in_history || fail "the call page did not close back onto the history"
fi
