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
screen_size=1280x2240
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program "${theme[@]}" --window 2200 --find --env VELTO_CHAT_PLAIN_WS=1 \
    --logging 'velto.startup.debug=true;velto.router.debug=true'
shown() { grep -q "lokasi $1\$" "$work/program.log"; }

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
poll 20 requested GET /engage/me || fail "Home did not load the engagement card"
poll 20 find_element "Hari ini" >/dev/null || fail "Home shows no engagement card"

# The hub, past the celebration of the badges not seen yet.
click_element "Semua fitur"
poll 15 shown /apps || fail "the apps grid did not open"
click_element_until "Vivu Vuzida" GET /engage/context --last || fail "the apps grid did not open the hub"
poll 15 shown /engage || fail "the hub did not open"
poll 20 find_element "Berikutnya" >/dev/null || fail "the new badges were not celebrated"
click_element "Berikutnya"
click_element_until "Keren!" POST /engage/badges/seen || fail "the celebration did not close"
settle 1

# The lunch poll: the free answer written, the vote, then the results.
click_element_until "Polling. Suara tim" GET /engage/polls ||
    fail "the hub did not open the polls"
poll 15 shown /engage/polls || fail "the polls list did not open"
click_element_until "Menu makan siang bersama Jumat ini?" GET /engage/polls/poll_makan --last ||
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

# From a group chat: the attachments' poll opens the form for that chat.
click_element "Kembali" --last
settle 1
click_element "Kembali" --last
settle 1
click_element "Kembali" --last
settle 1
click_element_until Pesan GET /chat/api/conversations || fail "the chat list did not open"
click_element_until "Tim Proyek Gudang" GET /chat/api/conversations/g_proyek/messages ||
    fail "the group did not open"
settle 2
click_element "Lampiran"
settle 2
click_element "Jajak pendapat" --last
poll 15 shown /engage/polls/new ||
    fail "the poll form did not open for the chat"
poll 15 find_element "Kirim ke chat" >/dev/null || fail "the form is not in chat mode"
click_element "Pertanyaan" --last
"$xtool" type "Rapat tim dipindah ke sore?"
click_element "Pilihan 1"
"$xtool" type "Setuju"
click_element "Pilihan 2"
"$xtool" type "Tetap pagi"
settle 1
shot engage-poll-form
click_element_until "Kirim ke chat" POST /engage/polls || fail "the poll was not created"
poll 15 not_showing "Kirim ke chat" || fail "the form did not return to the chat"
find_element "Riwayat pesan" >/dev/null || fail "the chat is not shown again"
shot engage-poll-chat
"$xtool" close "$window" || fail "could not close the window"
echo "engagement polls program test: a free answer was voted and its share shown, and a poll" \
    "was made from a group chat and the form returned to the chat"
