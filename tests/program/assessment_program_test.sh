#!/usr/bin/env bash
# A competency test as a person takes it: VeltoOne under a private Xvfb against the demo back-end,
# signed in with the demo account's one-time code. The apps grid's "Asesmen Kearsipan" opens the
# assessment page; the timed test's intro refuses a start while the practice left open is still
# running and offers to resume it, which opens that practice where it stood; it is answered and
# submitted, and its result shows the review. Back on the assessment page the timed test starts:
# one question of every kind is answered, one is flagged, the test is left and resumed from the
# page's banner, a save that meets a busy server turns the label to "Belum tersimpan · dicoba
# ulang" until the next flush brings it back to "Tersimpan", and the test is submitted from the
# question list and its result read; closed, the result leaves the assessment page loaded again
# without the running test, which now stands in its history.
# With VELTO_SCREENSHOT_DIR set, pictures are written there; VELTO_SCREEN_SIZE ("420x860") asks
# for another screen, VELTO_WALK_DARK=1 for the dark palette.
# Usage: assessment_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="assessment program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
. "$(dirname "$0")/assessment_walk.sh"
. "$(dirname "$0")/engage_walk.sh"
dark=()
[ -n "${VELTO_WALK_DARK:-}" ] && dark=(--dark)
export VELTO_DEMO_ASM_BLIP=1
start_demo_program "${window_size[@]}" "${dark[@]}" --find \
    --logging 'velto.startup.debug=true;velto.router.debug=true;velto.assessment.debug=true'
shown() { grep -q "lokasi $1\$" "$work/program.log"; }
# The honesty statement ends the intro: the page is turned to its end, where the statement stands
# clear of the start button's bar, and ticked.
tick_honesty() {
    wheel_into_window "Saya mengerjakan sendiri" --contains || fail "the honesty statement is missing"
    wheel_element "Integritas" 5
    settle 1
    click_element "Saya mengerjakan sendiri" --contains
    settle 1
    shot asm-honesty
}

sign_in_with_code
open_assessment_hub
# The badge not seen yet is celebrated once, over the freshly loaded hub.
wait_for_element "Keren!" || fail "the hub did not celebrate the new badge"
click_element_until "Keren!" POST /assessment/badges/seen || fail "the celebration did not close"
wait_for_element "Asesmen Pengelolaan Arsip Kantor" || fail "the tests are not listed"
shot asm-hub

# The timed test cannot start while the practice is open: the intro offers to resume it.
click_element_until "Asesmen Pengelolaan Arsip Kantor" GET /assessment/blueprints/bp-dasar-internal ||
    fail "the test's intro did not open"
wait_for_element "Mulai tes" || fail "the intro shows no start button"
wait_for_element "Tes berisi 6 soal dengan batas waktu 20 menit." ||
    fail "the intro shows no default rules"
shot asm-intro
tick_honesty
click_element_until "Mulai tes" POST /assessment/attempts || fail "the start was not sent"
wait_for_element "Masih ada tes berjalan" || fail "the running practice was not offered"
wait_for_element "Latihan Penyusutan Arsip" --contains || fail "the dialog does not name the practice"
shot asm-resume-offer
settle 1
click_element_until "Lanjutkan tes" GET /assessment/attempts/att-pad-02 ||
    fail "the practice was not resumed"
wait_for_element "Soal 2 dari 2" || fail "the practice did not open on its unanswered question"
shot asm-runner-practice
click_element_until "Salah" PUT /assessment/attempts/att-pad-02/answers/2 ||
    fail "the true/false answer was not saved"
click_element "Kumpulkan"
wait_for_element "Kumpulkan jawaban?" || fail "the submit question did not open"
settle 1
click_element_until "Kumpulkan" POST /assessment/attempts/att-pad-02/submit --last ||
    fail "the practice was not submitted"
poll 15 shown /assessment/result/att-pad-02 || fail "the practice's result did not open"
wait_for_element "Hasil asesmen" || fail "the result has no title"
wheel_into_window "Pembahasan" || fail "the practice's result has no review"
shot asm-result-practice

# The timed test, started for real.
wheel_into_window "Beranda asesmen" || fail "the result has no way home"
click_element_until "Beranda asesmen" GET /assessment/hub || fail "the way home did not open the page"
click_element_until "Asesmen Pengelolaan Arsip Kantor" GET /assessment/blueprints/bp-dasar-internal ||
    fail "the test's intro did not open again"
tick_honesty
before=$(count_exact POST /assessment/attempts)
click_element "Mulai tes"
poll 15 count_above count_exact POST /assessment/attempts "$before" || fail "the test did not start"
wait_for_element "Soal 1 dari 6" || fail "the runner did not open on the first question"
wait_for_element "Sisa waktu" --contains || fail "the timed test shows no countdown"
attempt_id=$(grep -o 'lokasi /assessment/attempt/[^ ]*' "$work/program.log" | tail -n1 | sed 's|.*/||' || true)
[ -n "$attempt_id" ] || fail "the runner's location was not logged"
shot asm-runner-single
next_question() { click_element "Berikutnya"; wait_for_element "Soal $1 dari 6"; settle 1; }
# Saves of question $1: its own save, or the runner's periodic batch, which takes every answer
# still waiting for its own save when it falls due (and then no own save follows).
saves_of() {
    echo $(($(count_prefix PUT "/assessment/attempts/$attempt_id/answers/$1") +
        $(count_exact POST "/assessment/attempts/$attempt_id/answers")))
}
saves_above() { [ "$(saves_of "$1")" -gt "$2" ]; }

click_element_until "Opsi A" PUT "/assessment/attempts/$attempt_id/answers/1" || fail "the single choice was not saved"
next_question 2
multi_before=$(saves_of 2)
click_element "Opsi A"
click_element "Opsi D"
click_element "Tandai"
wait_for_element "Ditandai" || fail "the question shows no flag"
poll 10 saves_above 2 "$multi_before" ||
    fail "the multiple choice and its flag were not saved"
shot asm-runner-multi
next_question 3
click_element_until "Benar" PUT "/assessment/attempts/$attempt_id/answers/3" || fail "true/false was not saved"
next_question 4
wait_for_element "KASUS" || fail "the case question shows no case"
click_element_until "Opsi B" PUT "/assessment/attempts/$attempt_id/answers/4" || fail "the case answer was not saved"
next_question 5
click_element_until "Turunkan" PUT "/assessment/attempts/$attempt_id/answers/5" ||
    fail "the order was not saved"
shot asm-runner-order
next_question 6
# The pair is saved once the sheet closes with a choice. Under load a click can land as the sheet
# still rises and close it on its overlay instead: the sheet is then opened again.
pairs_before=$(saves_of 6)
for attempt in 1 2 3; do
    if not_showing "Pasangan untuk butir 1"; then
        # A click that lands while the sheet of the try before still fades out is taken by its
        # overlay: the button is clicked again until the sheet shows.
        click_element_until_shown "Pilih pasangan" "Pasangan untuk butir 1" ||
            fail "the partner sheet did not open"
        settle 1
    fi
    click_element "A. Akta pendirian perusahaan" --last
    poll 10 saves_above 6 "$pairs_before" &&
        break
done
saves_above 6 "$pairs_before" ||
    fail "the pair was not saved"
wait_for_element "1 dari 3 butir sudah dipasangkan" || fail "the pair is not shown"
shot asm-runner-match

# Left, and resumed from the page's banner.
click_element "Keluar"
wait_for_element "Keluar dari tes?" || fail "the leave question did not open"
settle 1
shot asm-leave
before=$(count_exact GET /assessment/hub)
click_element "Keluar" --last
poll 15 count_above count_exact GET /assessment/hub "$before" || fail "leaving did not go back to the page"
click_element_until "Tes sedang berlangsung Asesmen Pengelolaan Arsip Kantor" GET "/assessment/attempts/$attempt_id" ||
    fail "the banner did not resume the test"
wait_for_element "6/6 terjawab" || fail "the resumed test lost answers"

# A save that meets a busy server stays queued until the flush sends it.
click_element "Daftar soal"
wait_for_element "6 dari 6 terjawab · 1 ditandai" || fail "the question list shows the wrong counts"
settle 1
shot asm-navigator
click_element "Soal 2, terjawab, ditandai" --contains
wait_for_element "Soal 2 dari 6" || fail "the question list did not open question 2"
settle 1
click_element "Opsi B"
wait_for_element "Belum tersimpan · dicoba ulang" || fail "the failed save did not show"
shot asm-offline
find_wait=30 wait_for_element "Tersimpan" || fail "the flush did not save the queued change"
requested POST "/assessment/attempts/$attempt_id/answers" || fail "the queued change was not sent in a batch"
shot asm-saved

# Submitted from the question list.
click_element "Daftar soal"
settle 1
click_element "Kumpulkan jawaban"
wait_for_element "Kumpulkan jawaban?" || fail "the submit question did not open"
settle 1
click_element_until "Kumpulkan" POST "/assessment/attempts/$attempt_id/submit" --last ||
    fail "the test was not submitted"
poll 15 shown "/assessment/result/$attempt_id" || fail "the result did not open"
wait_for_element "Skor per unit" || fail "the result shows no unit scores"
if find_wait=5 wait_for_element "Keren!"; then
    shot asm-celebration
    click_element_until "Keren!" POST /assessment/badges/seen || fail "the new badge was not reported seen"
fi
settle 1
shot asm-result

# Closed, the result goes back to the page the test was resumed from, which loads again: the
# running test's banner is gone and the attempt stands in its history with its verdict.
before=$(count_exact GET /assessment/hub)
click_element "Tutup"
poll 15 count_above count_exact GET /assessment/hub "$before" ||
    fail "closing the result did not load the page again"
wait_for_element "skor terbaik" || fail "the page did not come back"
settle 1
not_showing "Tes sedang berlangsung" --contains || fail "the submitted test is still shown as running"
wheel_into_window "Riwayat" --last || fail "the page has no history"
wait_for_any "Asesmen Pengelolaan Arsip Kantor, Lulus" --or \
    "Asesmen Pengelolaan Arsip Kantor, Belum lulus" ||
    fail "the submitted test is not in the page's history"
not_showing "Asesmen Pengelolaan Arsip Kantor, Berlangsung" ||
    fail "the history still shows the test as running"
shot asm-hub-after-submit
"$xtool" close "$window" || fail "could not close the window"
echo "assessment program test: a timed test was refused while a practice ran, the practice was" \
    "resumed and submitted, the timed test answered in every kind, left, resumed, saved through" \
    "an outage and submitted"
