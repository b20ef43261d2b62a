#!/usr/bin/env bash
# Recruitment and the job board as a person uses them: VeltoOne under a private Xvfb against the
# demo back-end. "Lowongan" from the home search lists the open postings; a posting opens, the
# user applies with a picked PDF and reads the application code; the posting then says it was
# applied to. Recruitment moves an application to hiring (the pipeline's counts follow), bulk-moves
# applicants (the overview's count of new ones follows), publishes a new
# posting and attaches a poster made in the studio. Every control is found by its name where it
# is at the moment.
# With VELTO_SCREENSHOT_DIR set, pictures are written there (VELTO_THEME=dark, VELTO_SCREEN_SIZE).
# Usage: careers_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="careers program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

screen_size=${VELTO_SCREEN_SIZE:-1280x900}
. "$(dirname "$0")/x_session.sh"
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program "${theme[@]}" --no-start --find \
    --logging 'velto.startup.debug=true;velto.router.debug=true;velto.careers.debug=true'
# The CV the walk picks, in the home folder the file dialog opens on.
printf '%%PDF-1.4\n%% cv walk\n' >"$work/home/cv-walk.pdf"
start_program
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

shown() { grep -q "lokasi $1\$" "$work/program.log"; }
# A press held on the element named $1 (a long press), wherever it shows.
long_press_element() {
    local rect
    local again tries=0
    rect=$(poll "${find_wait:-30}" find_element "$@") || fail "\"$1\" did not show"
    # Two looks a few frames apart (as aim_element does).
    while [ $tries -lt 20 ] && sleep 0.05 && again=$(find_element "$@") &&
        [ "$again" != "$rect" ]; do
        rect=$again
        tries=$((tries + 1))
    done
    set -- $rect
    local x=$(($1 + $3 / 2)) y=$(($2 + $4 / 2))
    "$xtool" drag "$x" "$y" "$x" "$y" 1200 || fail "could not hold on $x,$y"
}

# The job board: the postings and the user's own application.
open_by_search "status lamaran"
poll 20 requested GET /jobs || fail "the job board did not load"
poll 20 find_element "Lamaran saya" >/dev/null || fail "the user's applications were not listed"
poll 20 find_element "Staf Arsip Projek" >/dev/null || fail "the open postings were not listed"
settle 1
shot jobs-board

# A posting, applied to with a picked PDF.
click_element_until "Staf Arsip Projek" GET /jobs/staf-arsip-projek || fail "the posting did not open"
poll 20 find_element "Lamar" >/dev/null || fail "the posting offered no \"Lamar\""
settle 1
shot jobs-detail
click_element "Lamar"
poll 10 find_element "Kirim lamaran" >/dev/null || fail "the application sheet did not open"
click_element "Unggah PDF"
click_element "cv-walk.pdf"
settle 1
"$xtool" key Return
# The row keeps the picked file's name, so the dialog's own button is the fallback only while
# the row does not say so.
if ! poll 5 find_element "PDF dipilih" >/dev/null; then
    click_element "Buka" --last
fi
poll 10 find_element "PDF dipilih" >/dev/null || fail "the picked CV was not taken"
click_element "Data saya dikirim ke tim rekrutmen VELTO"
shot jobs-apply
click_element_until "Kirim lamaran" POST /jobs/staf-arsip-projek/apply ||
    fail "the application was not sent"
poll 20 find_element "Lamaran terkirim" >/dev/null || fail "the result did not show"
poll 5 find_element "Kode lamaran" >/dev/null || fail "the application code did not show"
shot jobs-applied
click_element "Selesai"
poll 20 find_element "Sudah melamar · Terkirim" >/dev/null || fail "the posting did not say it was applied to"
shot jobs-detail-applied

# Recruitment: the new application waits for review; the recruiter moves it along.
click_element "Kembali" --last
settle 1
click_element "Kembali" --last
settle 1
open_by_search "pipeline"
poll 20 requested GET /careers/summary || fail "the recruitment home did not load"
poll 20 find_element "MENUNGGU TINJAUAN" >/dev/null || fail "the overview did not show"
settle 1
shot careers-home
click_element "Kandidat"
poll 20 requested GET /careers/admin/applicants || fail "the pipeline did not load"
poll 20 find_element "Dewi Contoh" >/dev/null || fail "the new application was not in the pipeline"
settle 1
shot careers-pipeline
click_element_until "Dewi Contoh" GET /careers/admin/applicants/1 || fail "the applicant did not open"
poll 20 find_element "Lolos berkas" >/dev/null || fail "the applicant offered no next step"
settle 1
shot careers-applicant
click_element_until "Lolos berkas" PATCH /careers/admin/applicants/ || fail "the stage was not moved"
poll 20 find_element "Ke seleksi" >/dev/null || fail "the applicant did not reach screening"

# Selection: an interview with an automatic room, its result, a notice, the offer and hiring.
click_element "Ke seleksi"
poll 10 find_element "Simpan jadwal" >/dev/null || fail "the schedule sheet did not open"
settle 1
shot careers-schedule
click_element_until "Simpan jadwal" POST /careers/admin/applicants/ || fail "the interview was not scheduled"
poll 20 not_showing "Simpan jadwal" || fail "the schedule sheet stayed open"
settle 2
# The sessions are further down the page: turn the wheel until their result button stands in the
# window (velto-find also finds what is scrolled out of it).
in_window() {
    local rect top bottom
    rect=$(find_element "$@") || return 1
    set -- $rect
    top=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
    bottom=$((top + $(xwininfo -id "$window" | sed -n 's/.*Height: *//p') - 120))
    [ "$2" -gt $((top + 120)) ] && [ "$(($2 + $4))" -lt "$bottom" ]
}
for step in 1 2 3 4 5 6; do
    in_window "Isi hasil" && break
    wheel_element "Dokumen" 1
    settle 1
done
shot careers-interviews
poll 20 find_element "Isi hasil" >/dev/null || fail "the scheduled interview did not show"
click_element "Isi hasil"
poll 10 find_element "Simpan hasil" >/dev/null || fail "the result sheet did not open"
# A recommendation: its chip's label, kept under its key and shown on the interview's card.
settle 1
click_element "Pertimbangkan" --last
settle 1
shot careers-result
click_element_until "Simpan hasil" PATCH /careers/admin/interviews/ || fail "the result was not saved"
poll 20 find_element "Ubah hasil" >/dev/null || fail "the result did not show"
poll 20 find_element "Pertimbangkan" >/dev/null || fail "the interview did not show its recommendation"
click_element "Kirim kabar"
poll 10 find_element "Kirim kabar ke kandidat" >/dev/null || fail "the notice sheet did not open"
poll 20 grep -q "^POST /careers/admin/applicants/[0-9]*/notify" "$work/demo.log" || fail "the preview was not asked for"
settle 2
settle 1
shot careers-notify
before=$(count_prefix POST /careers/admin/applicants/)
click_element "Kirim email" --last
poll 20 count_above count_prefix POST /careers/admin/applicants/ "$before" || fail "the notice was not sent"
poll 20 find_element "Penawaran" --last >/dev/null || fail "the next step did not become the offer"
click_element "Penawaran" --last
poll 10 find_element "Pindahkan" >/dev/null || fail "the offer was not confirmed first"
click_element_until "Pindahkan" PATCH /careers/admin/applicants/ || fail "the offer was not sent"
poll 20 find_element "Terima" --last >/dev/null || fail "the next step did not become hiring"
# The offer's confirmation may still fade out and take the click.
click_element_until_shown "Terima" "Terima kandidat" --last || fail "the hiring sheet did not open"
shot careers-accept
click_element_until "Terima kandidat" POST /careers/admin/applicants/ || fail "the hiring was not sent"
poll 20 find_element "Kandidat diterima" >/dev/null || fail "the hiring answer did not show"
poll 5 find_element "Hanya ditampilkan sekali — sampaikan langsung ke kandidat." >/dev/null ||
    fail "the one-time password note did not show"
shot careers-accepted
click_element "Selesai" --last
poll 10 not_showing "Kandidat diterima" || fail "the hiring answer stayed open"

# A bulk move from the pipeline: a long press starts the selection, "Pilih semua" takes every
# applicant listed, and the move to the talent pool is refused for the two already hired.
click_element "Kembali" --last
poll 20 find_element "Bagus Pratama" >/dev/null || fail "the pipeline did not come back"
# The pipeline came back with its counts read again: the hired applicant joined the one before.
poll 20 find_element "Diterima, 2 kandidat" >/dev/null || fail "the pipeline's counts were not reloaded"
# The pipeline slides back in: the press waits for its row to stand still, and is held again if
# the first was taken while the page still moved.
settle 1
for attempt in 1 2 3; do
    long_press_element "Bagus Pratama"
    poll 5 find_element "1 dipilih" >/dev/null && break
done
find_element "1 dipilih" >/dev/null || fail "the long press did not start a selection"
click_element "Pilih semua"
poll 10 find_element "13 dipilih" >/dev/null || fail "\"Pilih semua\" did not select every applicant"
shot careers-selection
click_element "Pindah tahap" --last
poll 10 find_element "Talent pool" >/dev/null || fail "the move sheet did not open"
click_element_until "Talent pool" POST /careers/admin/applicants/bulk || fail "the bulk move was not sent"
settle 2
shot careers-bulk-after
# The answer empties the selection; its report (done and failed) is the toast in the picture.
poll 20 not_showing "13 dipilih" || fail "the bulk answer did not end the selection"
shot careers-bulk

# A new posting from the home: a title the inclusive check flags, published at once; its page,
# then a poster made in the studio and attached.
click_element "Ringkasan"
poll 10 find_element "Lowongan baru" --last >/dev/null || fail "the home offered no new posting"
# The bulk move left nobody waiting for review, and the overview says so without a reload.
poll 20 find_element "Tinjau baru" >/dev/null || fail "the overview still counted applicants moved away"
click_element "Lowongan baru" --last
poll 10 find_element "Simpan & tayangkan" >/dev/null || fail "the job editor did not open"
settle 1
click_element "Judul posisi *" --last
"$xtool" type "Operator Scan Arsip (Pria)"
settle 1
shot careers-editor
click_element_until_exact "Simpan & tayangkan" POST /careers/admin/jobs || fail "the posting was not saved"
# The server's own check flags the title too; its count is the toast after the save.
poll 10 find_element "1 catatan inklusivitas perlu ditinjau" >/dev/null ||
    fail "the save did not report the inclusivity note"
poll 20 requested GET /careers/admin/jobs/31 || fail "the new posting's page did not open"
poll 20 find_element "Corong kandidat" >/dev/null || fail "the posting's page did not show"
settle 1
shot careers-job
for step in 1 2 3 4 5 6; do
    in_window "Studio poster rekrutmen" && break
    wheel_element "Corong kandidat" 1
    settle 1
done
click_element "Studio poster rekrutmen"
poll 20 find_element "Lampirkan" >/dev/null || fail "the poster studio did not open"
settle 1
shot careers-studio
click_element_until "Lampirkan" POST /careers/admin/jobs/31/poster || fail "the poster was not attached"
poll 20 find_element "Poster terlampir" >/dev/null || fail "the posting did not show its poster"
settle 1
shot careers-job-poster

"$xtool" close "$window" || fail "could not close the window"
echo "careers program test: the board took an application with a PDF; recruitment moved it along, published a new posting and attached its poster"
