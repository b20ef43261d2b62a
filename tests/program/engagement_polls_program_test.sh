#!/usr/bin/env bash
# Polls as a person meets them: VeltoOne under a private Xvfb against the demo back-end, signed in
# with the demo account's one-time code. From the engagement hub the polls list opens the lunch
# poll, where the user chooses the free answer, writes it, votes and sees the results with their
# own free answer; then a group chat's attachments lead to the poll form in chat mode, whose poll
# goes to that chat and the form returns to it. Every control is found by its name, and every
# step waits for the request or text that shows it landed.
# With VELTO_SCREENSHOT_DIR set, pictures are written there.
# Usage: engagement_polls_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="engagement polls program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
. "$(dirname "$0")/engage_walk.sh"
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program "${theme[@]}" "${window_size[@]}" --find --env VELTO_CHAT_PLAIN_WS=1 \
    --logging 'velto.startup.debug=true;velto.router.debug=true'
shown() { grep -q "lokasi $1\$" "$work/program.log"; }

sign_in_with_code
poll 20 find_element "Hari ini" >/dev/null || fail "Home shows no engagement card"

# The hub, past the celebration of the badges not seen yet.
open_engage_hub
pass_badge_celebration

# The lunch poll: the free answer written, the vote, then the results.
click_in_window_until "Polling. Suara tim" GET /engage/polls ||
    fail "the hub did not open the polls"
poll 15 shown /engage/polls || fail "the polls list did not open"
click_in_window_until "Menu makan siang bersama Jumat ini?" GET /engage/polls/poll_makan --last ||
    fail "the poll did not open"
poll 15 find_element "Lainnya…" >/dev/null || fail "the choices did not show"
shot engage-poll-choices
click_element "Lainnya…"
click_element "Jawaban lainnya"
"$xtool" type "Sate ayam"
settle 1
click_element_until "Kirim suara" POST /engage/polls/poll_makan/vote || fail "the vote was not sent"
find_wait=20 wait_for_element "Lainnya: 27 persen, 3 suara, pilihanmu" ||
    fail "the results did not show the own free answer's share"
wait_for_element "Jawaban lainnya darimu: \"Sate ayam\"" || fail "the own free answer is not shown"
find_element "Ubah pilihan" >/dev/null || fail "the vote cannot be changed"
shot engage-poll-results

# From a group chat: the attachments' poll opens the form for that chat. Back on the polls list
# first, which reads its tab again for the vote just given.
list_loads=$(count_exact GET /engage/polls)
click_element "Kembali" --last
poll 15 count_above count_exact GET /engage/polls "$list_loads" ||
    fail "the polls were not read again once the poll closed"
settle 1
click_element "Kembali" --last
settle 1
click_element "Kembali" --last
settle 1
open_chat_list
click_element_until "Tim Proyek Gudang" GET /chat/api/conversations/g_proyek/messages ||
    fail "the group did not open"
settle 2
click_element "Lampiran"
settle 2
click_element "Jajak pendapat" --last
poll 15 shown /engage/polls/new ||
    fail "the poll form did not open for the chat"
poll 15 find_element "Pertanyaan" --last >/dev/null || fail "the poll form did not load"
click_element "Pertanyaan" --last
"$xtool" type "Rapat tim dipindah ke sore?"
click_in_window "Pilihan 1"
"$xtool" type "Setuju"
click_in_window "Pilihan 2"
"$xtool" type "Tetap pagi"
settle 1
shot engage-poll-form
# Only a form for a chat sends with "Kirim ke chat".
click_in_window_until "Kirim ke chat" POST /engage/polls || fail "the poll was not created"
poll 15 not_showing "Kirim ke chat" || fail "the form did not return to the chat"
find_element "Riwayat pesan" >/dev/null || fail "the chat is not shown again"
shot engage-poll-chat
"$xtool" close "$window" || fail "could not close the window"
echo "engagement polls program test: a free answer was voted and its share shown, and a poll" \
    "was made from a group chat and the form returned to the chat"
