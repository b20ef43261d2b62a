#!/usr/bin/env bash
# The AI workspace as a person uses it: VeltoOne under a private Xvfb against the demo back-end,
# signed in at the keyboard with the demo account's one-time code. The sidebar's "Velto AI"
# opens the workspace; a question streams its answer with steps, a table, sources, a file and an
# approval, whose text is copied whole from its footer, and which the person approves; "@" in the composer finds a drive document and attaches
# it to the next question; "Kerjakan di latar" hands a question to a background job whose card
# follows it until it is done; a streaming answer is stopped; the history reopens the first
# conversation.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each step is written there.
# Usage: ai_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="ai program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

# The office viewer is a web view, which draws only through OpenGL.
scene_graph=opengl
. "$(dirname "$0")/x_session.sh"
screen_size=1280x1000
# The office viewer's web engine refuses to start its sandbox as root, which the test machines
# are; only the walks turn it off, the program itself never does.
export QTWEBENGINE_DISABLE_SANDBOX=1
start_demo_program --find
shows() { poll "${2:-30}" find_element "$1" "${@:3}" >/dev/null; }
# Types a question into the composer, not sent yet.
type_question() {
    click_element "Pertanyaan untuk Velto AI"
    settle 1
    "$xtool" type "$1"
}
# Types a question into the composer and sends it with Enter.
ask() {
    type_question "$1"
    "$xtool" key Return
}

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

# The sidebar's "Velto AI" opens the workspace, which asks for the user's AI profile.
click_element_until "Velto AI" GET /ai/profile || fail "\"Velto AI\" did not open the workspace"
shows "Pertanyaan untuk Velto AI" || fail "the composer did not show"
poll 20 requested GET /ai/connectors || fail "the workspace did not read the connectors"
settle 2
shot ai-empty

# A question streams its answer: the steps, the table, the sources, the file and the approval.
before=$(count_exact POST /ai/chat/stream)
ask "Berapa batas anggaran perjalanan dinas?"
poll 20 count_above count_exact POST /ai/chat/stream "$before" || fail "the question was not sent"

shows "Setujui" 40 || fail "the approval did not offer its buttons"
shows "Buka Anggaran Perjalanan.xlsx" 20 --contains || fail "the produced file did not show"
shows "SOP Perjalanan Dinas 2026.docx" 20 --contains || fail "the drive source did not show"
settle 2
shot ai-answer

# The answer's footer copies the whole answer.
click_element "Salin jawaban" --last
shows "Jawaban disalin." 20 || fail "\"Salin jawaban\" did not copy the answer"

# Approving streams the continuation into the same answer.
click_element_until "Setujui" POST /ai/approvals/ --last || fail "\"Setujui\" sent no decision"
shows "Disetujui" 30 || fail "the approval was not marked approved"
shot ai-approved

# The drive source opens in the storage's own office viewer over the workspace, and back.
click_element_until "SOP Perjalanan Dinas 2026.docx" GET /drive/api/files/doc-sop/office-config \
    --contains --last || fail "the drive source did not open the office viewer"
find_wait=40 wait_for_element "Mode edit · tersimpan otomatis" ||
    fail "the drive source did not become ready in the office viewer"
shot ai-office
click_element "Kembali" --last
shows "Pertanyaan untuk Velto AI" || fail "the workspace did not come back from the office viewer"

# "@" opens the document picker, which searches the drive; a pick becomes a chip and goes with
# the next question.
click_element "Pertanyaan untuk Velto AI"
before=$(count_prefix GET /drive/api/files)
"$xtool" type "@Notulen"
poll 20 count_above count_prefix GET /drive/api/files "$before" || fail "\"@\" did not search"
shows "Notulen Rapat Tim.txt" 20 || fail "the picker did not list the document"
shot ai-mention-picker
click_element "Notulen Rapat Tim.txt"
shows "Lepas dokumen" 20 || fail "the picked document did not become a chip"
before=$(count_exact POST /ai/chat/stream)
"$xtool" type "Ringkas dokumen ini"
"$xtool" key Return
poll 20 count_above count_exact POST /ai/chat/stream "$before" || fail "the mention question was not sent"
poll 10 not_showing "Lepas dokumen" || fail "the chip stayed after sending"
poll 40 not_showing "Hentikan jawaban" || fail "the mention answer did not finish"
shot ai-mention-sent

# A team composition comes as its card; "Ganti" lists the alternatives under the position's name,
# and the one chosen takes the pick's place on the server.
ask "Susun komposisi tim untuk paket alih media"
shows "Usulan komposisi tim" 40 || fail "the composition card did not show"
poll 40 not_showing "Hentikan jawaban" || fail "the composition answer did not finish"
click_element Ganti
shows "Ganti Rudi Hartono" 20 || fail "\"Ganti\" did not open the alternatives"
shows "Koordinator lapangan" 10 || fail "the alternatives did not name the position"
shot ai-composition-swap
before=$(count_prefix POST /ai/compositions/)
click_element "Eko Gunawan" --last
poll 20 count_above count_prefix POST /ai/compositions/ "$before" || fail "the swap was not sent"
shows "Kandidat ditukar." 20 || fail "the swap's note did not show"

# "Kerjakan di latar" turns the question into a background job; its card follows it to the end.
click_element "Kerjakan di latar"
settle 1
before=$(count_exact POST /ai/jobs)
ask "Riset pesaing alih media"
poll 20 count_above count_exact POST /ai/jobs "$before" || fail "no background job was started"

shows "ketuk untuk detail" 20 --contains || fail "the job card did not show"
shows "Ketuk untuk melihat hasil" 90 --contains || fail "the job card did not see the job finish"
shot ai-job-done

# A streaming answer stops at "Hentikan jawaban" and keeps what arrived (the job switched
# "Kerjakan di latar" off again). The send button turns into the stop button in its place, so
# where to click is known before the answer streams, and the click follows the first look that
# finds it streaming. The answer streams for about two seconds: on a busy machine it can still end
# before the click lands, and then the question is asked once more.
stopped=false
for attempt in 1 2 3; do
    type_question "Jelaskan aturan lembur"
    rect=$(poll 10 find_element "Kirim") || fail "the typed question had no send button"
    read -r x y w h <<<"$rect"
    "$xtool" key Return
    shows "Hentikan jawaban" 20 || fail "the answer did not stream"
    "$xtool" click-at $((x + w / 2)) $((y + h / 2)) || fail "could not click the stop button"
    if shows "Dihentikan" 5; then
        stopped=true
        break
    fi
    poll 20 not_showing "Hentikan jawaban" || fail "the answer neither stopped nor finished"
    printf '%(%T)T the answer ended before the stop landed\n' -1 >>"$work/steps.log"
    # A click that came after the end landed on the microphone in the button's place.
    if find_element "Berhenti mendikte" >/dev/null; then
        click_element "Berhenti mendikte"
        poll 10 not_showing "Berhenti mendikte" || fail "the dictation did not stop"
    fi
done
$stopped || fail "the answer was not stopped"
shot ai-stopped

# A new conversation, then the history lists the conversations; the first one opens again from
# the server.
click_element "Percakapan baru"
poll 10 not_showing "Dihentikan" || fail "\"Percakapan baru\" kept the conversation"
click_element "Riwayat percakapan"
shows "Berapa batas anggaran perjalanan dinas?" 20 || fail "the history did not list the thread"
shot ai-history
before=$(count_prefix GET /ai/threads/)
click_element "Berapa batas anggaran perjalanan dinas?" --last
poll 20 count_above count_prefix GET /ai/threads/ "$before" || fail "the thread was not loaded"
# Its last answer, the overtime rules with the user's leave balance, shows at its end.
shows "Saldo cuti Anda tahun ini" 20 --contains ||
    fail "the reopened thread did not show its answer"
shot ai-reopened

"$xtool" close "$window" || fail "could not close the window"
echo "ai program test: streamed answer, approval, mention, background job, stop and history"
