#!/usr/bin/env bash
# A colleague's message while the window is hidden in the tray, as a person meets it: VeltoOne
# under a private Xvfb against the demo back-end (whose colleagues write on their own), beside a
# desktop's notification service (velto-fake-panel on the program's private bus), signed in at
# the keyboard with the demo account's one-time code.
#   1. with the window hidden, each message shows as a notification titled with its
#      conversation, its text as the body and the button "Tandai dibaca";
#   2. clicking one brings the window forward on that conversation;
#   3. "Tandai dibaca" on the next one reads its conversation on the server and leaves the
#      window hidden.
# Usage: chat_toast_program_test.sh <VeltoOne> <velto-demo-backend> <velto-fake-panel>
#        <velto-xtool>
set -euo pipefail
test_name="chat toast program test"
program=$1
demo=$2
panel=$3
xtool=$4
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

screen_size=1280x1000
. "$(dirname "$0")/x_session.sh"
require_tools dbus-run-session gnome-keyring-daemon dbus-send
start_demo_program --no-start --bus none \
    --logging 'velto.startup.debug=true;velto.router.debug=true'
start_beside_panel VELTO_CHAT_PLAIN_WS=1

viewable() { xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable'; }
hidden() { ! viewable; }
# The chat notifications the panel was asked to show, and the newest of them.
chat_toasts() { grep -E '^notify [0-9]+: .* \| .* \| Tandai dibaca$' "$work/panel.log" || true; }
chat_toast_count() { chat_toasts | wc -l; }
more_chat_toasts() { [ "$(chat_toast_count)" -gt "$1" ]; }
newest_title() { chat_toasts | tail -n 1 | sed -n 's/^notify [0-9]*: \(.*\) | .* | Tandai dibaca$/\1/p'; }
routed() { grep -c "lokasi $1\$" "$work/program.log" || true; }
routed_above() { [ "$(routed "$1")" -gt "$2" ]; }

sign_in_with_code
poll 20 requested GET /notifications/stream || fail "the program did not listen to its live stream"
settle 2
"$xtool" close "$window" || fail "could not send WM_DELETE_WINDOW"
poll 30 hidden || fail "the close button did not hide the window to the tray"

# 1. A colleague's message, the window hidden: a notification with the conversation's name.
seen=$(chat_toast_count)
poll 90 more_chat_toasts "$seen" || fail "no notification for a colleague's message"
title=$(newest_title)
[ -n "$title" ] || fail "a chat notification without a title: $(chat_toasts | tail -n 1)"

# 2. Its click shows the window on a conversation.
before=$(grep -c 'lokasi /chat/' "$work/program.log" || true)
say "open $title"
poll 30 viewable || fail "clicking the notification did not show the window"
chat_opened() { [ "$(grep -c 'lokasi /chat/' "$work/program.log" || true)" -gt "$before" ]; }
poll 30 chat_opened || fail "clicking the notification did not open its conversation"
wait_for_element "$title" || fail "the conversation \"$title\" is not on the screen"
settle 2
shot chat-toast-opened

# 3. "Tandai dibaca" on the next message reads its conversation, the window staying hidden.
"$xtool" close "$window" || fail "could not send WM_DELETE_WINDOW"
poll 30 hidden || fail "the close button did not hide the window again"
seen=$(chat_toast_count)
poll 120 more_chat_toasts "$seen" || fail "no notification for a further message"
conversation_reads() { grep -c '^POST /chat/api/conversations/[^/]*/read$' "$work/demo.log" || true; }
reads=$(conversation_reads)
say "press Tandai dibaca"
read_sent() { [ "$(conversation_reads)" -gt "$reads" ]; }
poll 20 read_sent || fail "\"Tandai dibaca\" did not read the conversation on the server"
settle 1
hidden || fail "\"Tandai dibaca\" brought the window forward"
echo "$test_name: passed"
