#!/usr/bin/env bash
# Signing and blacking out PDFs as a person does it: VeltoOne under a private Xvfb against the
# demo back-end, signed in with the demo code. The apps grid's "Studio Editor" opens the studio,
# whose "Tanda tangani PDF" takes a PDF from the device; the letter gets its details, two signers
# and their boxes and is sent, and the result shows its QR, code and hash. From the PDF tools,
# "Redaksi" finds an e-mail address in another PDF and blacks it out.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each step is written there.
# Usage: sign_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool> [--dark]
set -euo pipefail
test_name="sign program test"
program=$1
demo=$2
xtool=$3
theme=${4:-}
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json
fixtures=$(dirname "$0")/../../tools/demo_backend/data/pdf

. "$(dirname "$0")/x_session.sh"
screen_size=${VELTO_SCREEN_SIZE:-1280x1000}
start_demo_program --find --no-start $theme
# The files the walk picks, in the home folder the file dialog opens on.
cp "$fixtures/laporan.pdf" "$work/home/laporan.pdf"
cp "$fixtures/kontak.pdf" "$work/home/kontak.pdf"
start_program
shows() { poll "${2:-30}" find_element "$1" "${@:3}" >/dev/null; }
routed() { grep -q "lokasi $1\$" "$work/program.log"; }
# Picks the file named $1 in the program's file dialog.
pick_pdf() {
    click_element "$1"
    settle 1
    "$xtool" key Return
    settle 2
    if find_element "Buka" >/dev/null; then
        click_element "Buka" --last
    fi
    poll 10 not_showing "Buka" || fail "the file dialog stayed open"
}

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

# "Semua fitur" stands below the home's first screen; small steps keep it from jumping past.
for turn in $(seq 1 16); do
    wheel_element "Hari ini" 2
    settle 1
    rect=$(find_element "Semua fitur") || continue
    set -- $rect
    [ "$(($2 + $4))" -lt "$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')" ] && continue
    [ "$(($2 + $4))" -lt "$((${screen_size#*x} - 10))" ] && break
done
click_element "Semua fitur"
poll 10 routed /apps || fail "\"Semua fitur\" did not open every feature"
settle 1
click_element "Dokumen & Surat"
shows "Studio Editor" 10 || fail "the documents group shows no studio"
settle 1
shot apps-documents
click_element "Studio Editor"
shows "Tanda tangani PDF. TTE VELTO dengan QR & kode verifikasi (Velto Center)" || fail "the studio hub did not open"
settle 1
shot studio-hub

# "Tanda tangani PDF": where the file comes from, then the device's file dialog.
click_element "Tanda tangani PDF. TTE VELTO dengan QR & kode verifikasi (Velto Center)"
shows "Dari perangkat" 10 || fail "the source sheet did not show"
shows "Dari VelDrive" 10 || fail "the source sheet offers no storage"
shot studio-source-sheet
click_element "Dari perangkat"
pick_pdf "laporan.pdf"
shows "Perihal / judul dokumen" || fail "the sign flow did not open on the picked PDF"
shows "3 halaman" 10 --contains || fail "the file line did not count the pages"
settle 1
shot sign-details

# Signers: the user signs first; the user is taken out and two colleagues are added.
click_element "Lanjut"
shows "Dewi Contoh (Anda), Penanda tangan" 10 || fail "the user was not the first signer"
shot sign-signers-own
click_element "Hapus penanda tangan"
poll 10 not_showing "Dewi Contoh (Anda), Penanda tangan" || fail "the user was not taken out"
add_signer() {
    click_element "Tambah penanda tangan"
    settle 1
    "$xtool" type "$1"
    click_element "$2" --contains
    shows "$2, Penanda tangan" 10 || fail "$2 was not added as a signer"
}
add_signer "Kusuma" "Agus Kusuma"
add_signer "Pratama" "Agus Pratama"
settle 1
shot sign-signers

# Positions: every signer gets a box on the last page; a tap moves the active one.
click_element "Lanjut"
shows "Pindah ke halaman ini" 10 || fail "the placement step did not open"
settle 2
shot sign-placement
click_element "Lanjut"
shows "Kirim ke penanda tangan" 10 || fail "the review did not offer sending"
settle 1
shot sign-review
click_element_until "Kirim ke penanda tangan" POST /center/api/v1/letters || fail "the letter was not created"
poll 30 count_above count_prefix POST "/center/api/v1/letters/" 1 || fail "the PDF was not uploaded"
poll 30 requested PUT "/center/api/v1/letters/"*"/signers" || true
shows "Dokumen dalam proses TTD" 30 || fail "the result screen did not show"
shows "QR verifikasi dokumen" 10 || fail "the result shows no QR"
shows "Kode verifikasi VLT-" 10 --contains || fail "the result shows no code"
shows "SHA-256 " 30 --contains || fail "the result shows no hash"
settle 2
shot sign-result

# "Alat PDF" → "Redaksi": the e-mail pattern finds the address, applying blacks it out.
click_element "Kembali"
settle 2
