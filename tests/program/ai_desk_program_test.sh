#!/usr/bin/env bash
# The AI workspace at a desk: VeltoOne under a private Xvfb against the demo back-end, signed in
# at the keyboard. A question goes with Enter and Shift+Enter breaks its line; the right button
# copies the question; "@" opens the document picker, which the arrow keys and Enter pick from and
# Escape closes; a mentioned document's chip opens the document; the history deletes a
# conversation after asking and lists the rest again; the wheel up shows the way back to the
# newest message; closing "Pemakaian" reads the credits again.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each step is written there.
# Usage: ai_desk_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="ai desk program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
screen_size=1280x1000
start_demo_program --find
shows() { poll "${2:-30}" find_element "$1" "${@:3}" >/dev/null; }

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2
click_element_until "Velto AI" GET /ai/profile || fail "\"Velto AI\" did not open the workspace"
shows "Pertanyaan untuk Velto AI" || fail "the composer did not show"
poll 20 requested GET /ai/connectors || fail "the workspace did not read the connectors"
settle 2

# Shift+Enter breaks the line, Enter sends the two lines as one question.
click_field "Pertanyaan untuk Velto AI"
before=$(count_exact POST /ai/chat/stream)
"$xtool" type "Halo"
"$xtool" key shift+Return
"$xtool" type "selamat pagi"
settle 1
[ "$(count_exact POST /ai/chat/stream)" -eq "$before" ] || fail "Shift+Enter sent the question"
"$xtool" key Return
poll 20 count_above count_exact POST /ai/chat/stream "$before" || fail "Enter did not send"
shows "Salin jawaban" 40 || fail "the answer did not finish"
poll 40 not_showing "Hentikan jawaban" || fail "the answer did not end"

shot ai-desk-answered
# The right button over the question offers its copy.
right_click_element "selamat pagi" --contains
shows "Salin pesan" 10 || fail "the right button showed no menu over the question"
shot ai-desk-question-menu
click_element "Salin pesan"
shows "Pesan disalin." 10 || fail "\"Salin pesan\" did not copy the question"

# "@" opens the picker; Down and Enter take the document marked, not the question.
click_field "Pertanyaan untuk Velto AI"
before=$(count_prefix GET /drive/api/files)
asked=$(count_exact POST /ai/chat/stream)
"$xtool" type "@"
poll 20 count_above count_prefix GET /drive/api/files "$before" || fail "\"@\" did not search"
shows "Tutup pemilih dokumen" 10 || fail "the picker did not open"
shows "Notulen Rapat Tim.txt" 20 || fail "the picker did not list the documents"
shot ai-desk-picker
"$xtool" key Down
"$xtool" key Return
shows "Lepas dokumen" 10 || fail "Enter did not attach the marked document"
poll 5 not_showing "Tutup pemilih dokumen" || fail "the picker stayed after the pick"
[ "$(count_exact POST /ai/chat/stream)" -eq "$asked" ] || fail "Enter in the picker sent a question"
shot ai-desk-chip

# Escape closes the picker and keeps what was typed.
"$xtool" type "@"
shows "Tutup pemilih dokumen" 10 || fail "the picker did not open again"
"$xtool" key Escape
poll 5 not_showing "Tutup pemilih dokumen" || fail "Escape did not close the picker"
shows "Pertanyaan untuk Velto AI" 5 || fail "Escape left the workspace"
"$xtool" key BackSpace

# The chip opens its document.
chip=$(find_element "Lepas dokumen") || fail "the chip went"
opened=$(count_prefix GET /drive/api/files/)
read -r x y w h <<<"$chip"
"$xtool" click-at $((x - 40)) $((y + h / 2)) || fail "could not click the chip"
poll 20 count_above count_prefix GET /drive/api/files/ "$opened" || fail "the chip did not open its document"
settle 2
shot ai-desk-chip-opened
"$xtool" key Escape
settle 1
shows "Pertanyaan untuk Velto AI" 10 || click_element "Kembali" --last

# A second conversation, then the history: deleting the first asks, deletes and lists again;
# the open one stays on the page.
click_element "Percakapan baru"
click_field "Pertanyaan untuk Velto AI"
before=$(count_exact POST /ai/chat/stream)
"$xtool" type "Jelaskan aturan lembur"
"$xtool" key Return
poll 20 count_above count_exact POST /ai/chat/stream "$before" || fail "the second question was not sent"
poll 60 not_showing "Hentikan jawaban" || fail "the second answer did not end"
# A second, long answer; wheeled up through both, the list offers its way back to the newest
# message.
before=$(count_exact POST /ai/chat/stream)
"$xtool" type "Berapa batas anggaran perjalanan dinas?"
"$xtool" key Return
poll 20 count_above count_exact POST /ai/chat/stream "$before" || fail "the third question was not sent"
shows "Setujui" 40 || fail "the long answer did not arrive"
poll 60 not_showing "Hentikan jawaban" || fail "the long answer did not end"
wheel_element "Salin jawaban" -25 --last
shows "Ke pesan terbaru" 10 || fail "scrolled up, the list offered no way back to the end"
shot ai-desk-jump
click_element "Ke pesan terbaru"
poll 10 not_showing "Ke pesan terbaru" || fail "\"Ke pesan terbaru\" did not go back to the end"

listed=$(count_exact GET /ai/threads)
click_element "Riwayat percakapan"
poll 10 count_above count_exact GET /ai/threads "$listed" || fail "the history did not load"
settle 2
shot ai-desk-history
shows "Jelaskan aturan lembur" 20 || fail "the history did not list the open conversation"
# The last row, the oldest conversation, is not the open one (the rows come newest first).
click_element "Hapus percakapan" --last
shows "Hapus percakapan?" 10 || fail "deleting did not ask first"
shot ai-desk-delete-ask
listed=$(count_exact GET /ai/threads)
deleted=$(count_prefix DELETE /ai/threads/)
click_element "Hapus" --last
poll 10 count_above count_prefix DELETE /ai/threads/ "$deleted" || fail "the conversation was not deleted"
shows "Percakapan dihapus." 10 || fail "the deletion was not confirmed"
poll 10 count_above count_exact GET /ai/threads "$listed" || fail "the history did not reload"
shows "Jelaskan aturan lembur" 10 || fail "the open conversation left the history"
"$xtool" key Escape
poll 10 not_showing "Jelaskan aturan lembur" || fail "Escape did not close the history"
shows "Salin jawaban" 10 || fail "the open conversation left the page"

# Closing "Pemakaian" reads the credits again.
click_element "Lainnya"
click_element "Pemakaian"
settle 2
shot ai-desk-usage
used=$(count_exact GET /ai/usage/me)
click_element "Kembali" --last
poll 20 count_above count_exact GET /ai/usage/me "$used" ||
    fail "closing \"Pemakaian\" did not read the credits again"

"$xtool" close "$window" || fail "could not close the window"
echo "ai desk program test: Enter and Shift+Enter, right-click copy, keyboard picker, chip, history delete, usage"
