#!/usr/bin/env bash
# An incoming call answered from its notification, as a person meets it: VeltoOne under a private
# Xvfb against the demo back-end, beside a panel (velto-fake-panel: the tray host and the desktop's
# notification service on the program's private session bus). After sign-in the window is closed
# to the tray; the demo's caller then rings the user. The call arrives as a push on the live
# notification stream, the notification shows the caller with "Jawab" and "Tolak", and "Jawab"
# answers it: the window comes back with the call page, the call connects to the demo's caller
# (a WebRTC peer of its own that sends a tone) and its time runs; the end control ends it on the
# server and the page closes. The end control is found by its name ("Akhiri").
# With VELTO_SCREENSHOT_DIR set, a picture of the connected call page is written there;
# VELTO_THEME=dark takes it in the dark theme.
# Usage: call_answer_program_test.sh <VeltoOne> <velto-demo-backend> <velto-fake-panel> <velto-xtool>
set -euo pipefail
test_name="call answer program test"
program=$1
demo=$2
panel=$3
xtool=$4
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

screen_size=1280x800
. "$(dirname "$0")/x_session.sh"
require_tools dbus-run-session gnome-keyring-daemon
# Both ends gather their call candidates on the machine's network interfaces, as the program does
# for a real call (loopback is left out); without one the call would ring but never connect.
if ! ip -4 -o addr show scope global 2>/dev/null | grep -q inet; then
    echo "$test_name: skipped, no network interface besides loopback"
    exit 77
fi
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
# Long enough for the sign-in and the close to the tray to come first.
export VELTO_DEMO_INCOMING_CALL=12
# The demo's chat socket is plain ws:// on 127.0.0.1, which the program takes only when told.
start_demo_program --no-start --bus none "${theme[@]}" --env VELTO_CHAT_PLAIN_WS=1 \
    --logging 'velto.startup.debug=true;velto.router.debug=true;velto.chat.debug=true'
start_beside_panel
# The program's main window (class "VeltoOne") when it is shown; other windows may share its name.
shown_window() {
    local id
    for id in $(xwininfo -root -tree | awk '/\("VeltoOne" / {print $1}'); do
        xwininfo -id "$id" | grep -q 'Map State: IsViewable' && { echo "$id"; return 0; }
    done
    return 1
}

sign_in_with_code
poll 30 grep -q '^item ' "$work/panel.log" || fail "the program put no icon in the tray"
"$xtool" close "$window" || fail "could not close the window"
hidden() { ! shown_window >/dev/null; }
poll 15 hidden || fail "closing the window did not hide it to the tray"

# The person answers on the notification as it shows.
say "press-next Jawab"
poll 40 grep -q '^GET /notifications/stream$' "$work/demo.log" ||
    fail "the program did not open the live notification stream"
poll 40 grep -qxE 'notify [0-9]+: Ayu Lestari \| Panggilan suara VeChat \| Jawab\|Tolak' \
    "$work/panel.log" || fail "the incoming call showed no notification with its buttons"
poll 10 grep -qx 'pressed Jawab' "$work/panel.log" || fail "\"Jawab\" was not pressed"
# The answer opens the call page as answered, or, when the window came forward with the ringing
# page before the press arrived, goes to that page, which answers.
answered() {
    grep -Eq '^velto.router: \[deeplink\] antre DeepLinkRequest\(DeepLinkKind.callAccepted, call_' \
        "$work/program.log" || grep -q '^velto.chat: call: phase "connecting"' "$work/program.log"
}
poll 20 answered || fail "\"Jawab\" did not hand the call over as answered"
poll 20 grep -q '^velto.router: \[router\] lokasi /chat/k_ayu/call$' "$work/program.log" ||
    fail "the answered call did not open the call page"
poll 15 shown_window >/dev/null || fail "the window did not come back for the call"
window=$(shown_window)
poll 30 grep -q '^velto.chat: call: phase "connected"' "$work/program.log" ||
    fail "the answered call did not connect"
call=$(grep -Eo '^PATCH /chat/api/calls/call_[0-9]+$' "$work/demo.log" | head -n1 | sed 's/.*\///' || true)
[ -n "$call" ] || fail "the answer never reached the server"
# The call's time runs on the page for a few seconds before the picture: it has passed 00:00,
# 00:01 and 00:02 (it only goes on) and still shows.
time_ran() {
    not_showing "00:00" && not_showing "00:01" && not_showing "00:02" &&
        find_element "00:0" --contains >/dev/null
}
poll 20 time_ran || fail "the connected call's time did not run"
grep -q '^velto.router: \[router\] lokasi' "$work/program.log" &&
    grep '^velto.router: \[router\] lokasi' "$work/program.log" | tail -n 1 | grep -q /call ||
    fail "the call page closed by itself"
shot call-connected

click_element_until Akhiri PATCH "/chat/api/calls/$call" || fail "the end did not reach the server"
left_call() { grep '^velto.router: \[router\] lokasi' "$work/program.log" | tail -n 1 | grep -vq /call; }
poll 10 left_call || fail "the call page did not close after the end"
exec 5>&-
echo "$test_name: passed"
