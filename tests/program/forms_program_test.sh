#!/usr/bin/env bash
# Forms as a person uses them: VeltoOne under a private Xvfb against the demo back-end, signed in
# with the demo account's one-time code. The apps grid opens "Formulir"; the canteen survey of
# the inbox is filled with the answer that jumps past the rating section, a PDF is attached, the
# privacy notice agreed to and the answers sent. Among the user's own forms the family gathering's
# builder opens, its responses are read in the summary and one by one; Ctrl+K's search leads back
# to the forms home. A new form is made from a template: a second section, a choice question
# whose answer jumps to it and every other question type are added, the form is saved by itself,
# published, and its link shown in the share sheet.
# With VELTO_SCREENSHOT_DIR set, pictures are written there; VELTO_WALK_DARK=1 for the dark
# palette.
# Usage: forms_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="forms program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
dark=()
[ -n "${VELTO_WALK_DARK:-}" ] && dark=(--dark)
start_demo_program "${window_size[@]}" "${dark[@]}" --no-start --find \
    --logging 'velto.startup.debug=true;velto.router.debug=true;velto.forms.debug=true'
# The photo of the canteen the walk attaches, in the home folder the file dialog opens on.
printf '%%PDF-1.4\n%% bukti kantin\n%%%%EOF\n' >"$work/home/bukti-kantin.pdf"
start_program
shown() { grep -q "lokasi $1\$" "$work/program.log"; }

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2
find_element "Lewati" >/dev/null && { "$xtool" key Escape; settle 1; }

# "Formulir" from the apps grid.
open_apps_grid_from_home
poll 15 shown /apps || fail "the apps grid did not open"
# The grid is narrowed to the entry first: with every feature it can stand far below the fold.
click_element "Cari fitur"
"$xtool" type "Formulir" || fail "could not type into the grid's search"
settle 1
wheel_into_window "Formulir" --last || { shot forms-apps-missing; fail "\"Formulir\" is not in the apps grid"; }
click_element_until "Formulir" GET /forms/meta --last || fail "\"Formulir\" did not open the forms home"
poll 20 requested GET /forms/inbox || fail "the apps grid did not open the forms home"
wait_for_element "Survei Kantin Kantor 2026" || fail "the inbox does not list the canteen survey"
wait_for_element "Buatanku" || fail "the home shows no tab of the user's own forms"
shot forms-home

# The survey: "Tidak" jumps past the rating section to the last one.
click_element_until "Survei Kantin Kantor 2026" GET /forms/fill/survei-kantin-2026 ||
    fail "the survey did not open"
wait_for_element "Apakah Anda makan siang di kantin minggu ini?" --contains || fail "the first question is missing"
shot forms-fill-first
click_element "Tidak"
settle 1
click_element "Lanjut"
wait_for_element "Saran untuk kantin" || fail "the jump did not lead to the last section"
not_showing "Rasa makanan" || fail "the skipped section shows"
wait_for_element "Kembali" || fail "the last section offers no way back"
click_element "Pilih berkas (maks 5 MB, 2 berkas)"
settle 1
# The dialog's row, then Return; the dialog's own button only while nothing was sent.
click_element "bukti-kantin.pdf"
settle 1
"$xtool" key Return
if ! poll 5 requested POST /forms/fill/survei-kantin-2026/upload; then
    click_element "Buka" --last
fi
poll 20 requested POST /forms/fill/survei-kantin-2026/upload || fail "the file was not uploaded"
wait_for_element "bukti-kantin.pdf" || fail "the uploaded file is not listed"
wheel_into_window "Saya menyetujui pemrosesan data pribadi saya untuk keperluan formulir ini." ||
    fail "the consent box is missing"
click_element "Saya menyetujui pemrosesan data pribadi saya untuk keperluan formulir ini."
settle 1
shot forms-fill-last
click_element_until "Kirim" POST /forms/fill/survei-kantin-2026 --last || fail "the answers were not sent"
wait_for_element "Terkirim" || fail "the done view did not show"
shot forms-fill-done
click_element "Selesai"
poll 15 shown /forms || fail "\"Selesai\" did not return to the forms home"
wait_for_element "Sudah diisi" || fail "the answered survey is not marked"

# The user's own form: its builder, then its responses.
click_element "Buatanku"
poll 20 requested GET /forms || fail "the user's own forms were not loaded"
click_element_until "Family Gathering 2026" GET /forms/frm-gathering || fail "the builder did not open"
wait_for_element "Semua perubahan tersimpan" || fail "the builder shows no save status"
wait_for_element "Jumlah anggota keluarga" --contains || fail "the canvas shows no questions"
shot forms-builder
click_element "Lainnya"
settle 1
click_element_until "Respons (240)" GET /forms/frm-gathering/summary --contains ||
    fail "the responses did not open"
# The summary reads all 240 responses before its first card: on a small, busy machine (two cores
# running the walks beside the other tests) that has taken longer than the usual half minute.
find_wait=90 wait_for_element "Nama lengkap" || fail "the summary shows no question cards"
# The later cards are made as they scroll into view: the first, with its answers, can fill the
# window.
wheel_into_window "Jumlah anggota keluarga" || fail "the summary's later cards did not show"
shot forms-summary
click_element_until "Individu" GET /forms/frm-gathering/responses || fail "the responses were not loaded"
wait_for_element "Respons 1 dari 240" || fail "the first response is not shown"
shot forms-individual
"$xtool" key alt+Left
settle 1
# The search finds the forms home: Ctrl+K, its name, the first result.
before=$(count_exact GET /forms/inbox)
open_by_search "formulir"
poll 15 count_above count_exact GET /forms/inbox "$before" || fail "the search did not open the forms home"

# A new form from a template, with a section, a jump, publishing and the share sheet.
click_element "Buat formulir" --last
wait_for_element "Mulai dari templat" || fail "the template picker did not open"
settle 1
click_element_until "Survei kepuasan" POST /forms || fail "the form was not created"
wait_for_element "Seberapa puas Anda?" --contains || fail "the template's questions are missing"
click_element "Tambah bagian"
wait_for_element "BAGIAN 2 DARI 2" || fail "the second section did not appear"
click_element "Pertanyaan di bagian 1"
wait_for_element "Tambah pertanyaan" || fail "the type picker did not open"
settle 1
click_element "Pilihan ganda"
# The new question's options may stand below the window's foot.
wheel_into_window "Lompatan Opsi 2" || fail "the new choice question has no options"
settle 1
wheel_into_window "Lompatan Opsi 1" || fail "the first option offers no jump"
click_element "Lompatan Opsi 1"
settle 1
shot forms-jump-open
click_element "Ke bagian 2: Bagian 2" --last
# Every other type once, into the second section; the server refuses untitled choices, so those
# get a title as they come.
add_type() {
    local before
    before=$(count_prefix PUT /forms/frm-n)
    wheel_into_window "Pertanyaan di bagian 2" || fail "the second section's add button is missing"
    # Down to the canvas's end: just inside the window the button can stand behind the bottom bar.
    wheel_element "Pertanyaan di bagian 2" 10
    settle 1
    click_element_until_shown "Pertanyaan di bagian 2" "Tambah pertanyaan" ||
        fail "the type picker did not open for \"$1\""
    settle 1
    click_element "$1" --last
    poll 10 not_showing "Tambah pertanyaan" || fail "the type picker did not close after \"$1\""
    if [ -n "${2:-}" ]; then
        wheel_into_window "Pertanyaan" --last || fail "the new \"$1\" question has no title field"
        click_element "Pertanyaan" --last
        "$xtool" type "$2"
    fi
    poll 20 count_above count_prefix PUT /forms/frm-n "$before" || fail "\"$1\" was not saved"
}
add_type "Jawaban singkat"
add_type "Paragraf"
add_type "Email"
add_type "No. telepon"
add_type "Angka"
add_type "Kotak centang" "Menu favorit"
add_type "Dropdown" "Lantai kerja"
add_type "Kisi pilihan"
add_type "Skala linier"
add_type "Rating"
add_type "Tanggal"
add_type "Jam"
add_type "Tanggal & jam"
add_type "Unggah berkas"
add_type "Teks / keterangan"
shot forms-every-type
poll 20 count_above count_prefix PUT /forms/frm-n 0 || fail "the new form was not saved by itself"
wait_for_element "Semua perubahan tersimpan" || { shot forms-save-stuck; fail "the save did not finish"; }
shot forms-builder-new
# The server refuses a choice question without a title: the question opens with the message.
click_element_until "Terbitkan" POST /forms/frm-n || fail "the form was not published"
wait_for_element "Pertanyaan pilihan belum berjudul." || fail "the refusal was not shown"
click_element "Pertanyaan" --last
"$xtool" type "Ikut sesi lanjutan?"
poll 20 count_above count_prefix PUT /forms/frm-n 1 || fail "the title was not saved"
wait_for_element "Semua perubahan tersimpan" || fail "the title's save did not finish"
before=$(count_prefix POST /forms/frm-n)
click_element "Terbitkan"
poll 20 count_above count_prefix POST /forms/frm-n "$before" || fail "the form was not published again"
wait_for_element "Bagikan formulir" || fail "the share sheet did not open after publishing"
wait_for_element "Salin tautan" || fail "the share sheet has no copy button"
shot forms-share
echo "forms walk passed"
