#!/usr/bin/env bash
# Recruitment and the job board as a person uses them: VeltoOne under a private Xvfb against the
# demo back-end. "Lowongan" from the home search lists the open postings; a posting opens, the
# user applies with a picked PDF and reads the application code; the posting then says it was
# applied to. Every control is found by its name where it is at the moment.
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

# Opens a feature through the home search: a query that only that feature answers, then Enter on
# its one result.
open_by_search() {
    "$xtool" focus "$window" || fail "the window did not take the keyboard focus"
    for attempt in 1 2 3 4 5; do
        "$xtool" key ctrl+k
        poll 5 shown /search && break
        [ "$attempt" -lt 5 ] || fail "Ctrl+K did not open the search screen"
    done
    settle 1
    "$xtool" type "$1"
    settle 2
    "$xtool" key Down
    "$xtool" key Return
}
shown() { grep -q "lokasi $1\$" "$work/program.log"; }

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

"$xtool" close "$window" || fail "could not close the window"
echo "careers program test: the board took an application with a PDF; recruitment moved it along"
