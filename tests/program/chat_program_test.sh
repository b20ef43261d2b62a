#!/usr/bin/env bash
# The chat as a person reaches it: VeltoOne under a private Xvfb against the demo back-end, signed
# in at the keyboard with the demo account's one-time code, then Ctrl+N (the new-chat page of the
# chat area) and Escape back to the chat list. The list loads the demo conversations, the chat
# socket connects through its ticket, and a message the demo socket sends makes the list reload.
# With VELTO_SCREENSHOT set, a screenshot of the chat list is written there.
# Usage: chat_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="chat program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
require_tools Xvfb xwininfo dbus-run-session gnome-keyring-daemon
start_xvfb

"$demo" --port 0 >"$work/demo.out" 2>"$work/demo.log" &
pids+=($!)
poll 20 grep -q '^http://127.0.0.1:' "$work/demo.out" || fail "the demo back-end did not start"
base=$(head -n1 "$work/demo.out")

make_home
# The demo's chat socket is plain ws:// on 127.0.0.1, which the program takes only when told.
run+=(VELTO_API_BASE="$base" VELTO_CHAT_PLAIN_WS=1 QT_MESSAGE_PATTERN='%{category}: %{message}'
    QT_LOGGING_RULES='velto.startup.debug=true'
    dbus-run-session -- sh -c
    'printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null && exec "$@"' sh)
"${run[@]}" "$program" >"$work/program.log" 2>&1 &
pids+=($!)

poll 60 window_id "Velto Duz" >/dev/null || fail "the window \"Velto Duz\" did not appear"
window=$(window_id "Velto Duz")
requested() { grep -q "^$1 $2\$" "$work/demo.log"; }
count() { grep -c "^$1 $2\$" "$work/demo.log" || true; }

identifier=$(sed -n 's/.*"identifiers": *\["\([^"]*\)".*/\1/p' "$account_file")
code=$(sed -n 's/.*"code": *"\([0-9]*\)".*/\1/p' "$account_file")
poll 60 grep -q '^velto.startup: first frame' "$work/program.log" ||
    fail "the login screen did not show"
"$xtool" focus "$window" || fail "the window did not take the keyboard focus"
for step in $(seq 1 16); do
    "$xtool" key Tab
    "$xtool" type "$identifier"
    "$xtool" key Return
    poll 3 requested POST /auth/otp/request && break
    [ "$step" -lt 16 ] || fail "no Tab step reached the identifier field"
done
for attempt in $(seq 1 10); do
    "$xtool" key ctrl+a
    "$xtool" type "$code"
    poll 3 requested POST /auth/otp/verify && break
    [ "$attempt" -lt 10 ] || fail "the typed code was not submitted"
done
poll 15 requested GET /me || fail "the account was not loaded after the code was verified"
poll 15 requested GET /me/features || fail "the feature set was not loaded"

# Ctrl+N opens the chat's new-chat page; Escape goes back to the chat list under it.
for attempt in $(seq 1 10); do
    "$xtool" key ctrl+n
    sleep 1
    "$xtool" key Escape
    poll 5 requested GET /chat/api/conversations && break
    [ "$attempt" -lt 10 ] || fail "the chat list did not load its conversations"
done
poll 15 requested POST /chat/ws-ticket || fail "the chat socket asked for no ticket"
poll 15 requested GET /chat/api/presence || fail "the chat socket did not connect"
loads=$(count GET /chat/api/conversations)
# The demo socket sends a message every other event, one event every 7 seconds.
reloaded() { [ "$(count GET /chat/api/conversations)" -gt "$loads" ]; }
poll 30 reloaded || fail "a message on the chat socket did not reload the list"
if [ -n "${VELTO_SCREENSHOT:-}" ]; then
    sleep 1
    import -window root "$VELTO_SCREENSHOT"
fi
"$xtool" close "$window" || fail "could not close the window"
echo "chat program test: the chat list loaded, its socket connected and a message reloaded it"
