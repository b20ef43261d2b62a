#!/usr/bin/env bash
# A message that waited in the send queue when the program last closed goes out at the next
# sign-in, with Home in front and its conversation never opened: VeltoOne under a private Xvfb
# (1280x800) against the demo back-end, its data folder holding the queue as an earlier run left
# it (one text to Ayu Lestari, queued for the demo account). After the sign-in at the keyboard,
# the message reaches the back-end, the stored queue is empty, and the conversation, opened from
# the chat list afterwards, shows it as sent.
# With VELTO_SCREENSHOT_DIR set, pictures are written there.
# Usage: outbox_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="outbox program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json
owner=$(sed -n 's/.*"sub": *"\([^"]*\)".*/\1/p' "$(dirname "$0")/../../tools/demo_backend/data/me.json")
body="Laporan kemarin sudah saya kirim lewat email"

screen_size=1280x800
. "$(dirname "$0")/x_session.sh"
require_tools sqlite3
start_demo_program --no-start --find --env VELTO_CHAT_PLAIN_WS=1 \
    --logging 'velto.startup.debug=true;velto.chat.debug=true'
# The queue as the earlier run stored it.
prefs="$work/home/.local/share/Velto Duz/prefs.sqlite"
sqlite3 "$prefs" "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL,
    kind INTEGER NOT NULL, value TEXT NOT NULL);
    INSERT OR REPLACE INTO prefs VALUES('vechat_outbox_v1', 1,
    '[{\"conversationId\":\"k_ayu\",\"clientId\":\"one_1700000000000000_4242\",\"body\":\"$body\",\"type\":\"text\",\"owner\":\"$owner\"}]');"
chmod 600 "$prefs"
start_program

sign_in_with_code
poll 15 requested GET /me || fail "the account was not loaded after the code was verified"
settle 1
shot outbox-home
poll 30 requested POST /chat/api/conversations/k_ayu/messages ||
    fail "the queued message was not sent from Home"
requested GET /chat/api/conversations/k_ayu/messages &&
    fail "the conversation was opened before the queue was sent"
queue_empty() { [ "$(sqlite3 "$prefs" "SELECT value FROM prefs WHERE key='vechat_outbox_v1'")" = "[]" ]; }
poll 10 queue_empty || fail "the sent message stayed in the stored queue"

# The conversation shows the message as the server keeps it.
click_element_until Pesan GET /chat/api/conversations || fail "the chat list did not load"
click_element_until "Ayu Lestari" GET /chat/api/conversations/k_ayu/messages ||
    fail "the conversation did not load its history"
wait_for_element "$body" || fail "the sent message is not in the conversation"
settle 2
shot outbox-conversation
"$xtool" close "$window" || fail "could not close the window"
echo "outbox program test: a message queued in an earlier run was sent at sign-in with Home in" \
    "front, left the stored queue and shows in its conversation"
