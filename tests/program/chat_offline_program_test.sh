#!/usr/bin/env bash
# A message written while the back-end is away: VeltoOne under a private Xvfb (1280x800) against
# the demo back-end, signed in with the demo account's code, in the conversation with "Budi
# Santoso". The demo ends; a text sent then waits under the banner with its mark and the
# offline toast; the demo comes back on the same port, and the text goes once, by itself: the
# banner and the mark leave. A second text goes from the keyboard alone (Tab to the send button,
# Space); the first, withdrawn from its menu, reads "Pesan ditarik". A way back with the emoji
# panel open closes the panel, not the conversation.
# With VELTO_SCREENSHOT_DIR set, pictures of the offline and the sent states are written there.
# Usage: chat_offline_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="chat offline program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

screen_size=1280x800
. "$(dirname "$0")/x_session.sh"
# The demo's chat socket is plain ws:// on 127.0.0.1, which the program takes only when told.
start_demo_program --find --env VELTO_CHAT_PLAIN_WS=1 \
    --logging 'velto.startup.debug=true;velto.chat.debug=true'

sign_in_to_chat_list
click_element_until "Budi Santoso" GET /chat/api/conversations/k_budi/messages ||
    fail "the conversation did not load its history"
settle 2

# The back-end goes away.
rest=${base#http://}
port=${rest%%/*}
port=${port#*:}
kill "$demo_pid"
wait "$demo_pid" 2>/dev/null || true

text="Dikirim saat online lagi"
click_element Pesan --last
settle 1
"$xtool" type "$text"
"$xtool" key ctrl+Return
wait_for_element "Pesan menunggu koneksi dan akan dikirim otomatis." ||
    fail "the text sent offline did not wait under the banner"
wait_for_element "menunggu koneksi ·" --contains || fail "the waiting text had no mark"
wait_for_element "Tidak ada koneksi — pesan dikirim otomatis saat online." ||
    fail "the offline toast did not show"
settle 1
shot offline

# The back-end returns on the same port; the program's socket finds it again and the waiting
# text goes by itself.
sends() { grep -c '^POST /chat/api/conversations/k_budi/messages$' "$work/demo.log" || true; }
before=$(sends)
"$demo" --port "$port" >"$work/demo-again.out" 2>>"$work/demo.log" &
demo_pid=$!
pids+=("$demo_pid")
poll 20 grep -q '^http://127.0.0.1:' "$work/demo-again.out" ||
    fail "the demo did not start again on port $port"
poll 60 sh -c "[ \$(grep -c '^POST /chat/api/conversations/k_budi/messages\$' '$work/demo.log') -gt $before ]" ||
    fail "the waiting text was not sent when the back-end returned"
poll 20 not_showing "Pesan menunggu koneksi dan akan dikirim otomatis." ||
    fail "the banner stayed after the text was sent"
poll 20 not_showing "menunggu koneksi ·" --contains || fail "the sent text kept its waiting mark"
settle 1
shot online

# The keyboard alone: Tab leaves the text for the sticker and send buttons, and Space sends.
sent=$(sends)
click_element Pesan --last
settle 1
"$xtool" type "Lewat papan ketik"
"$xtool" key Tab
"$xtool" key Tab
settle 1
shot send-focused
"$xtool" key space
poll 10 sh -c "[ \$(grep -c '^POST /chat/api/conversations/k_budi/messages\$' '$work/demo.log') -gt $sent ]" ||
    fail "Space on the send button reached by Tab did not send"
wait_for_element "Lewat papan ketik" || fail "the text sent from the keyboard did not show"

# The sent text withdrawn from its menu (a right click): the bubble reads so at once.
for attempt in 1 2 3; do
    right_click_element "$text"
    poll 5 find_element "Tarik pesan" >/dev/null && break
    [ "$attempt" -lt 3 ] || fail "a right click on the sent text did not open its menu"
done
settle 1
click_element "Tarik pesan"
poll 10 grep -Eq '^DELETE /chat/api/messages/[^/ ]+$' "$work/demo.log" || fail "the withdrawal was not sent"
wait_for_element "Pesan ditarik" || fail "the withdrawn bubble did not say so"
poll 10 not_showing "$text" || fail "the withdrawn text still showed"
settle 1
shot withdrawn
# Over the steps since it went (the outbox's own 12-second timer among them), the waiting text
# went once: two texts, two sends.
[ "$(sends)" -eq $((before + 2)) ] || fail "two texts were sent $(($(sends) - before)) times"
# With the composer's emoji panel open, the window's way back (Alt+Left) closes the panel and the
# conversation stays; the next one leaves the conversation.
click_element "Emoji, GIF & stiker"
poll 10 find_element "Keyboard" >/dev/null || fail "the emoji panel did not open"
settle 1
"$xtool" key alt+Left
poll 10 not_showing "Keyboard" || fail "a way back did not close the emoji panel"
find_element "Riwayat pesan" >/dev/null || fail "a way back with the panel open left the conversation"
"$xtool" close "$window" || fail "could not close the window"
echo "chat offline program test: a text sent offline waited under the banner and went once" \
    "when the back-end returned, and was withdrawn"
