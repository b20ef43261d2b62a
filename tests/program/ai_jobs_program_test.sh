#!/usr/bin/env bash
# Velto AI's background jobs as a person at a desk follows them: VeltoOne under a private Xvfb
# against the demo back-end, signed in with the demo account's one-time code. A long question sent
# with "Kerjakan di latar" becomes a job whose card opens its page; the page asks before it
# cancels (Escape keeps the job), and the card under it shows the cancelled job at once when the
# page closes. The menu's "Pekerjaan latar" lists the job, opens it, loads again when its page
# closes, and is pulled down with the mouse to load again. A short job that ends is told in the
# notifications, whose entry opens the job's page with its result. A long template's job card
# opens the job, and the form keeps its result when the person comes back to it.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each step is written there.
# Usage: ai_jobs_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="ai jobs program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
screen_size=1280x1000
start_demo_program --find
shows() { poll "${2:-30}" find_element "$1" "${@:3}" >/dev/null; }
job=/ai/jobs/job-1

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

click_element_until "Velto AI" GET /ai/profile || fail "\"Velto AI\" did not open the workspace"
shows "Pertanyaan untuk Velto AI" || fail "the composer did not show"
settle 2

# A long question handed to a background job: its card follows it.
click_element "Kerjakan di latar"
settle 1
click_element "Pertanyaan untuk Velto AI"
"$xtool" type "Rekap arsip 10 tahun terakhir"
"$xtool" key Return
poll 20 requested POST /ai/jobs || fail "no background job was started"
shows "ketuk untuk detail" 20 --contains || fail "the job card did not show"
settle 1
shot ai-job-card

# The card opens the job's page, which offers to cancel while the job runs.
click_element_until "ketuk untuk detail" GET "$job" --contains || fail "the card did not open the job"
shows "Batalkan pekerjaan" 20 || fail "the running job offered no cancel"
shows "Sedang dikerjakan" 20 --contains || shows "% selesai" 5 --contains ||
    fail "the job's progress did not show"
settle 1
shot ai-job-detail

# The question first: Escape keeps the job; "Batalkan" cancels it.
click_element "Batalkan pekerjaan"
shows "Batalkan pekerjaan?" 10 || fail "the cancel was not asked first"
settle 1
shot ai-job-cancel-asked
"$xtool" key Escape
poll 10 not_showing "Batalkan pekerjaan?" || fail "Escape did not close the question"
settle 1
requested POST "$job/cancel" && fail "Escape cancelled the job"
click_element "Batalkan pekerjaan"
shows "Batalkan pekerjaan?" 10 || fail "the cancel was not asked again"
settle 1
click_element "Batalkan" --last
poll 20 requested POST "$job/cancel" || fail "the job was not cancelled"
shows "DIBATALKAN" 20 || fail "the cancelled state did not show"
shows "Lanjutkan di percakapan" 10 || fail "the finished job did not lead to its conversation"
poll 5 not_showing "Batalkan pekerjaan" || fail "a cancelled job still offered to cancel"
settle 1
shot ai-job-cancelled

# Back in the workspace the card shows the cancelled job at once.
before=$(count_exact GET "$job")
click_element "Kembali"
poll 10 count_above count_exact GET "$job" "$before" || fail "the card did not load again"
shows "Ketuk untuk melihat hasil" 10 --contains || fail "the card still shows a running job"
settle 1
shot ai-job-card-after

# The jobs list: the job's row opens its page; closing that loads the list again.
click_element "Lainnya"
shows "Pekerjaan latar" 10 || fail "the menu did not offer the jobs"
settle 1
before=$(count_exact GET /ai/jobs)
click_element "Pekerjaan latar"
poll 20 count_above count_exact GET /ai/jobs "$before" || fail "the jobs list did not open"
shows "Rekap arsip 10 tahun terakhir, Dibatalkan" 20 || fail "the job's row did not show"
settle 1
shot ai-jobs-list
before=$(count_exact GET "$job")
click_element "Rekap arsip 10 tahun terakhir, Dibatalkan"
poll 20 count_above count_exact GET "$job" "$before" || fail "the row did not open the job"
shows "Lanjutkan di percakapan" 20 || fail "the job's page did not show"
settle 1
before=$(count_exact GET /ai/jobs)
click_element "Kembali"
poll 10 count_above count_exact GET /ai/jobs "$before" || fail "the list did not load again"

# Pulled down with the mouse, the list loads again.
shows "Rekap arsip 10 tahun terakhir, Dibatalkan" 20 || fail "the list did not come back"
settle 1
set -- $(find_element "Rekap arsip 10 tahun terakhir, Dibatalkan")
x=$(($1 + $3 / 2))
y=$2
before=$(count_exact GET /ai/jobs)
"$xtool" drag "$x" "$y" "$x" $((y + 360)) 600 || fail "could not pull the list"
poll 10 count_above count_exact GET /ai/jobs "$before" || fail "pulling the list loaded nothing"
settle 1
shot ai-jobs-pulled

# A short job ends on the server: the conversation shows its answer, and the bell's notification
# leads to the job.
click_element "Kembali"
shows "Pertanyaan untuk Velto AI" 20 || fail "the jobs list did not close"
click_element "Kerjakan di latar"
settle 1
click_element "Pertanyaan untuk Velto AI"
reloads=$(count_exact GET /ai/threads/th-job-1)
"$xtool" type "Riset pesaing alih media"
"$xtool" key Return
poll 20 count_above count_exact POST /ai/jobs 1 || fail "no second job was started"
poll 60 grep -q '^push ai_job$' "$work/demo.log" || fail "the finished job was not told"
# The card saw the job end: the conversation loads again and shows the job's answer.
poll 20 count_above count_exact GET /ai/threads/th-job-1 "$reloads" ||
    fail "the conversation did not load again when the job ended"
shows "Tiga pesaing utama ditemukan:" 20 --contains || fail "the job's answer did not show"
settle 1
shot ai-job-answer
click_element_until Notifikasi GET /notifications --contains ||
    fail "the sidebar's \"Notifikasi\" did not open the notifications"
shows "Pekerjaan latar selesai" 20 --contains || fail "the job's notification was not listed"
settle 1
shot ai-job-notification
click_element "Pekerjaan latar selesai" --contains
shows "Buka" 10 || fail "the job's notification had no \"Buka\""
settle 1
before=$(count_exact GET /ai/jobs/job-2)
click_element "Buka"
poll 20 count_above count_exact GET /ai/jobs/job-2 "$before" || fail "the notification did not open the job"
shows "SELESAI" 20 || fail "the finished job's page did not show"
shows "Hasil" 10 || fail "the job's result did not show"
settle 1
shot ai-job-from-notification

# A long template is written in the background: the form shows the job's card, which opens the
# job; back on the form, its result and the card are still there, and the card loads again.
click_element "Velto AI"
shows "Pertanyaan untuk Velto AI" 20 || fail "the sidebar did not open the workspace"
settle 1
click_element "Lainnya"
shows "Templat dokumen" 10 || fail "the menu did not offer the templates"
settle 1
click_element_until "Templat dokumen" GET /ai/templates || fail "the templates did not open"
shows "Templat Proposal Projek" 20 || fail "the proposal template did not show"
click_element "Templat Proposal Projek"
shows "Nama klien *" 10 || fail "the proposal's form did not open"
click_element "Nama klien *"
"$xtool" type "Dinas Arsip"
before=$(count_exact POST /ai/documents)
click_element "Buat dokumen"
poll 20 count_above count_exact POST /ai/documents "$before" || fail "the form sent nothing"
shows "Sedang dikerjakan di latar" 20 || fail "the background document was not reported"
shows "ketuk untuk detail" 20 --contains || fail "the form showed no job card"
settle 1
shot ai-template-job
click_element_until "ketuk untuk detail" GET /ai/jobs/job-3 --contains ||
    fail "the form's job card did not open the job"
shows "Pekerjaan latar" 20 || fail "the job's page did not show"
settle 1
before=$(count_exact GET /ai/jobs/job-3)
click_element "Kembali"
poll 10 count_above count_exact GET /ai/jobs/job-3 "$before" || fail "the form's card did not load again"
shows "Sedang dikerjakan di latar" 10 || fail "the form lost its result"
settle 1
shot ai-template-job-back

"$xtool" close "$window" || fail "could not close the window"
echo "ai jobs program test: card, detail, asked cancel, reload after the detail, list, pull, the job's notification and a template's job"
