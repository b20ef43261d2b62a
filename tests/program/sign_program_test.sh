#!/usr/bin/env bash
# Signing and blacking out PDFs as a person does it: VeltoOne under a private Xvfb against the
# demo back-end, signed in with the demo code. The apps grid's "Studio Editor" opens the studio:
# its "Kolase" asks the gallery for photos, its "Edit foto" opens a gallery photo in the photo
# studio, whose filtered photo the export sheet offers under the photo's own name, and its
# "Tanda tangani PDF" takes a PDF from the device;
# the letter gets its details, two signers and their boxes and is sent, and the result shows its
# QR, code and hash. From the PDF tools, "Redaksi" finds an e-mail address in another PDF and
# blacks it out, and "Isi formulir" fills a form on the server; the export sheet's "Tanda
# tangani (TTE VELTO)" and the storage's file menu open the signing flow.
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
cp "$fixtures/formulir.pdf" "$work/home/formulir.pdf"
# The demo back-end writes its sample photos at start; one of them is the photo the studio edits.
samples=${TMPDIR:-/tmp}/velto-demo-pindaian
poll 20 test -s "$samples/halaman-di-meja.jpg" || fail "the demo wrote no sample photos"
cp "$samples/halaman-di-meja.jpg" "$work/home/foto-studio.jpg"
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

if [ "${screen_size%x*}" -lt 700 ]; then
    # A narrow Home lists no "Semua fitur": the studio is found through the search (Ctrl+K).
    "$xtool" key ctrl+k
    shows "Cari" 10 --contains || fail "the search did not open"
    settle 2
    "$xtool" type "Studio Editor"
    shows "Studio Editor" 10 --contains || fail "the search did not find the studio"
    settle 1
    "$xtool" key Return
else
    open_apps_grid_from_home
    settle 1
    # The group's chip: the group itself may stand below the window.
    click_element "Dokumen"
    shows "Studio Editor" 10 || fail "the documents group shows no studio"
    settle 1
    shot apps-documents
    click_element "Studio Editor"
fi
shows "Tanda tangani PDF. TTE VELTO dengan QR & kode verifikasi (Velto Center)" || fail "the studio hub did not open"
settle 1
shot studio-hub
hub_sign="Tanda tangani PDF. TTE VELTO dengan QR & kode verifikasi (Velto Center)"

# "Kolase" asks the gallery for its photos; one photo is too few, and the hub comes back.
click_element "Kolase. Gabungkan 2–9 foto dengan templat, lalu hiasi"
poll 10 routed /editor/collage || fail "\"Kolase\" did not open the collage"
settle 2
shot studio-collage-pick
pick_file "foto-studio.jpg"
shows "Pilih minimal 2 foto untuk kolase." 10 || fail "the collage took a single photo"
shows "$hub_sign" 10 || fail "leaving the collage did not return to the hub"
settle 1

# "Edit foto": where the photo comes from, then the studio on it.
click_element "Edit foto. Filter, atur warna, hapus latar, retus, teks, stiker, bingkai"
shows "Ambil foto" 10 || fail "the photo's source sheet did not show"
click_element "Dari galeri"
settle 2
pick_file "foto-studio.jpg"
shows "Filter" 20 || fail "the picked photo did not open in the studio"
poll 10 routed /editor/photo || fail "the photo studio was not routed"
settle 2
shot studio-photo
# Leaving the studio without an edit hands nothing on: the hub comes back.
click_element "Tutup"
poll 10 not_showing "Perspektif" || fail "the studio did not close"
shows "$hub_sign" 10 || fail "the hub did not come back after the photo"
settle 1

# "Edit foto" with an edit: a filter applied and the photo saved at a chosen quality; the
# export sheet offers the edit under the picked photo's own name.
click_element "Edit foto. Filter, atur warna, hapus latar, retus, teks, stiker, bingkai"
shows "Dari galeri" 10 || fail "the photo's source sheet did not show again"
click_element "Dari galeri"
settle 2
pick_file "foto-studio.jpg"
shows "Filter" 20 || fail "the picked photo did not open in the studio again"
settle 2
click_element "Filter"
shows "Filter Senja" || fail "the studio's presets did not show"
click_element "Filter Senja"
shows "Intensitas" || fail "picking a preset showed no intensity"
click_element "Terapkan"
poll 20 not_showing "Filter & atur" || fail "the filter was not applied"
click_element "Simpan"
shows "Kualitas ekspor" 10 || fail "the studio did not ask for the export quality"
settle 1
click_element "Tinggi"
shows "foto-studio (edit).jpg" 30 || fail "the export sheet did not offer the edited photo"
shows "Simpan ke VelDrive" 10 || fail "the photo's export sheet lacks its storage row"
shot studio-photo-export
"$xtool" key Escape
shows "$hub_sign" 10 || fail "the hub did not come back after the edited photo"
settle 1

# "Tanda tangani PDF": where the file comes from, then the device's file dialog.
click_element "$hub_sign"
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
poll 30 requested PUT "/center/api/v1/letters/[^/]*/signers" || fail "the signers were not sent"
shows "Dokumen dalam proses TTD" 30 || fail "the result screen did not show"
shows "QR verifikasi dokumen" 10 || fail "the result shows no QR"
shows "Kode verifikasi VLT-" 10 --contains || fail "the result shows no code"
settle 2
shot sign-result
# The hash stands under the PDF.
for turn in 1 2 3 4 5 6; do
    find_element "SHA-256 " --contains >/dev/null && break
    wheel_element "Buka di Persuratan" 3
    settle 1
done
shows "SHA-256 " 10 --contains || fail "the result shows no hash"
shot sign-result-hash

# "Alat PDF" → "Redaksi": the e-mail pattern finds the address, applying blacks it out.
if [ "${screen_size%x*}" -lt 700 ]; then
    # No sidebar in a narrow window: the search (Ctrl+K) finds the PDF tools.
    "$xtool" key ctrl+k
    shows "Cari" 10 --contains || fail "the search did not open"
    settle 2
    "$xtool" type "Alat PDF"
    shows "Gabung, pisah, kompres" 10 --contains || fail "the search did not find the PDF tools"
    "$xtool" key Return
    poll 15 requested GET /pdf/capabilities || fail "the search's result did not open the hub"
else
    click_element_until "Alat PDF" GET /pdf/capabilities || fail "\"Alat PDF\" did not open the hub"
fi
settle 2
click_element "Cari alat: kompres, word, kunci…"
"$xtool" type "redaksi"
click_element "Redaksi. Hitamkan & hapus permanen informasi sensitif" --contains
shows "Ambil PDF dari perangkat atau dari VelDrive." 10 || fail "the redaction screen did not ask for a PDF"
click_element "Pilih PDF" --last
settle 2
click_element "Dari perangkat"
pick_pdf "kontak.pdf"
shows "Redaksi · hal. 1/2" || fail "the redaction screen did not open the PDF"
settle 1
shot redact-open
# The redaction's pattern chip: the sidebar has an "Email" entry too, above it in the tree.
click_element "Email" --last
shows "1 area \"Email\" ditandai di semua halaman. Periksa sebelum menerapkan." 10 ||
    fail "the e-mail address was not found"
shows "Terapkan redaksi (1)" 10 || fail "the mark was not counted"
settle 1
shot redact-marked
click_element "Terapkan redaksi (1)"
shows "Terapkan redaksi?" 10 || fail "applying did not ask first"
shot redact-confirm
click_element "Terapkan" --last
shows "kontak (redaksi).pdf" 30 || fail "the redacted PDF was not offered"
settle 1
shot redact-export
# The export sheet hands the redacted PDF to the signing flow.
click_element "Tanda tangani (TTE VELTO)"
shows "kontak (redaksi).pdf" 20 || fail "the export sheet's signing did not take the redacted PDF"
shows "Perihal / judul dokumen" 10 || fail "the sign flow did not open from the export sheet"
settle 1
shot sign-from-export
click_element "Kembali"
shows "Terapkan redaksi (1)" 10 || fail "leaving the sign flow did not return to the redaction"

# "Isi formulir": the form's fields from the server, the filled PDF offered.
click_element "Kembali"
settle 2
click_element "Cari alat: kompres, word, kunci…"
"$xtool" key ctrl+a
"$xtool" type "formulir"
click_element "Isi formulir" --contains
shows "Ambil PDF dari perangkat atau dari VelDrive." 10 || fail "the form screen did not ask for a PDF"
click_element "Pilih PDF" --last
settle 2
click_element "Dari perangkat"
pick_pdf "formulir.pdf"
poll 20 requested POST /pdf/inspect || fail "the form was not inspected"
shows "5 isian ditemukan. Kolom bertanda * wajib." 20 || fail "the fields were not listed"
settle 1
shot form-fields
click_element_until "Simpan PDF" POST /pdf/run/fill_form || fail "the form was not sent"
shows "formulir (terisi).pdf" 30 || fail "the filled PDF was not offered"
settle 1
shot form-export
# The export sheet is modal: it goes before the sidebar is clicked, or that click only closes it.
"$xtool" key Escape
poll 10 not_showing "formulir (terisi).pdf" || fail "the export sheet did not close"

# The storage's file menu: "Tanda tangani PDF" downloads the stored PDF into the signing flow.
click_element_until "Drive" GET /drive/api/files || fail "\"Drive\" did not open the storage"
settle 2
click_element_until "SDM" GET /drive/api/files || fail "the folder SDM did not open"
rect=$(poll 20 find_element "Rekap Kehadiran Desember.pdf") || fail "the stored PDF did not show"
set -- $rect
click_element "Opsi file" --below $(($2 - 8))
click_element "Tanda tangani PDF" --contains
poll 20 requested GET /drive/api/files/f-32/download || fail "the stored PDF was not downloaded"
shows "Rekap Kehadiran Desember.pdf" 20 || fail "the sign flow did not open on the stored PDF"
shows "Perihal / judul dokumen" 10 || fail "the sign flow did not open from the storage"
settle 1
shot sign-from-drive
