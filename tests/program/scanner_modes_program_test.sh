#!/usr/bin/env bash
# The scanner's capture modes as a person uses them: VeltoOne under a private Xvfb against the
# demo back-end. "Scan Dokumen" from the apps grid opens the camera (none here: its text and the
# gallery); in book mode a sample spread becomes two pages; "Tambah halaman" in ID-card mode adds
# the card's front and back as one sheet; "Foto ulang" retakes a page; a stamp goes on a page, the
# company stamp offers signing, and the pages are saved to the storage as JPEGs; the "QR/Barcode"
# chip reads a sample QR code "Dari foto" and opens it, and the camera is back on leaving.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each step is written there.
# Usage: scanner_modes_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool> [--dark]
set -euo pipefail
test_name="scanner modes program test"
program=$1
demo=$2
xtool=$3
theme=${4:-}
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
screen_size=${VELTO_SCREEN_SIZE:-1280x2240}
# Links leave the program through the desktop's opener: this one only writes them down.
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
start_demo_program --find --no-start --window 2200 --env "PATH=$work/bin:$PATH" --env XDG_CURRENT_DESKTOP=X-Generic \
    --logging 'velto.startup.debug=true;velto.router.debug=true' $theme
samples=${TMPDIR:-/tmp}/velto-demo-pindaian
poll 20 test -s "$samples/kode-qr.png" || fail "the demo wrote no sample photos"
for f in buku-terbuka.jpg ktp-depan.jpg ktp-belakang.jpg kode-qr.png; do
    cp "$samples/$f" "$work/home/$f"
done
start_program
shows() { poll 30 find_element "$@" >/dev/null; }
shown() { grep -q "lokasi $1\$" "$work/program.log"; }
# Clicks the element named $1 until the router reports location $2 (5 tries).
click_element_to() {
    local name=$1 route=$2
    shift 2
    for attempt in 1 2 3 4 5; do
        click_element "$name" "$@"
        poll 5 shown "$route" && return 0
    done
    return 1
}
pick_photo() {
    click_element "Impor dari galeri"
    settle 2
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

poll 20 find_element "Semua fitur" >/dev/null || fail "Home shows no \"Semua fitur\""
open_apps_grid_from_home
settle 1
shot apps-grid
open_scanner() {
    find_element "Scan Dokumen" --contains >/dev/null || click_element "Dokumen & Surat"
    shows "Scan Dokumen" --contains || fail "the documents group shows no scanner"
    click_element_to "Scan Dokumen" /scan --contains || fail "the apps grid did not open the scanner"
}
open_scanner
shows "Kamera tidak bisa dibuka. Tutup aplikasi lain yang memakai kamera, atau impor dari galeri." ||
    fail "the camera screen did not explain the missing camera"
shows "Arahkan ke dokumen lalu tekan tombol" || fail "the hint of document mode did not show"
settle 1
shot scan-camera

# Book mode: one spread, two pages.
click_element "Buku"
shows "Foto dua halaman buku sekaligus lalu tekan tombol" || fail "book mode did not say what to do"
shot scan-camera-book
pick_photo "buku-terbuka.jpg"
shows "2 halaman · Asli" --contains || fail "the spread did not become two pages"
settle 2
shot scan-book-review

# ID-card mode from "Tambah halaman": the front waits for the back, then one sheet.
click_element "Tambah halaman"
shows "Tambah halaman" --last || fail "the camera did not open for more pages"
click_element "KTP/Kartu"
shows "Foto sisi DEPAN kartu" || fail "ID-card mode did not ask for the front"
pick_photo "ktp-depan.jpg"
shows "Sisi depan tersimpan. Balik kartu lalu foto sisi belakang." ||
    fail "the front side was not confirmed"
shows "Balik kartu — foto sisi BELAKANG" || fail "the hint did not ask for the back"
shot scan-card-front
pick_photo "ktp-belakang.jpg"
shows "3 halaman" --contains || fail "the card sheet did not join the scan"
settle 3
shot scan-card-review

# "Foto ulang": a new photo takes the current page's place; the count stays.
click_element "Foto ulang"
shows "Arahkan ke dokumen lalu tekan tombol" || fail "the camera did not open to retake the page"
pick_photo "ktp-depan.jpg"
shows "3 halaman" --contains || fail "the retaken page changed the page count"
settle 2

# A stamp on the sheet.
click_element "Cap"
shows "SALINAN SESUAI ASLI" || fail "the stamp sheet did not open"
settle 1
shot scan-stamp-sheet
click_element "SALINAN SESUAI ASLI"
shows "Seret cap untuk memindah · tahan untuk menghapus" || fail "the stamp hint did not show"
settle 2
shot scan-stamped

# The company stamp adds no stamp: it leads to signing through the export sheet.
click_element "Cap"
shows "Cap perusahaan / tanda tangan (TTE)" || fail "the stamp sheet did not open again"
click_element "Cap perusahaan / tanda tangan (TTE)"
shows "Lanjut tanda tangan & cap" || fail "the company stamp did not offer signing"
settle 1
shot scan-export-sign
"$xtool" key Escape
poll 10 not_showing "Lanjut tanda tangan & cap" || fail "the export sheet did not close"

# All three pages as JPEGs to the storage: a folder for each.
click_element "Simpan / Ekspor"
shows "Simpan pindaian" || fail "the export sheet did not open"
click_element "JPG"
settle 1
shot scan-export-jpg
click_element "Simpan ke VelDrive"
for n in 1 2 3; do
    shows "Simpan ke folder…" || fail "the folder sheet did not show for page $n"
    before=$(count_prefix POST /drive/api/files)
    click_element "Workspace" --last
    poll 20 count_above count_prefix POST /drive/api/files "$before" || fail "page $n was not uploaded"
    settle 1
done
shows "Tersimpan di VelDrive" --contains || fail "the upload was not confirmed"
shot scan-saved-jpg

# Saved: leaving asks nothing; the camera's QR chip reads a code from a photo.
click_element "Kembali"
poll 10 not_showing "Simpan / Ekspor" || fail "the saved scan did not leave at once"
poll 15 shown /apps || fail "leaving the scan did not return to the apps grid"
open_scanner
shows "Arahkan ke dokumen lalu tekan tombol" || fail "the scanner did not open again"
click_element "QR/Barcode"
shows "QR / Barcode" || fail "the code scanner did not open"
shows "Arahkan kamera ke QR atau barcode" || fail "the empty list did not say what to do"
settle 1
shot scan-qr
click_element "Dari foto"
settle 2
click_element "kode-qr.png"
settle 1
"$xtool" key Return
settle 2
if find_element "Buka" >/dev/null; then click_element "Buka" --last; fi
shows "https://velto.example/pindai/contoh" || fail "the QR code in the photo was not read"
settle 1
shot scan-qr-read
click_element "Buka tautan"
poll 10 grep -q "https://velto.example/pindai/contoh" "$work/opened" || fail "the link was not opened"
# Back on the camera, which opens again.
click_element "Kembali"
shows "Arahkan ke dokumen lalu tekan tombol" || fail "leaving the code scanner did not return to the camera"

"$xtool" close "$window" || fail "could not close the window"
echo "scanner modes program test: a spread became two pages, a card's sides one sheet, a stamped scan was saved as JPEGs and a QR code was read from a photo and opened"
