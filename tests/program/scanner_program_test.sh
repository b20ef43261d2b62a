#!/usr/bin/env bash
# The document scanner as a person uses it: VeltoOne under a private Xvfb against the demo
# back-end, signed in with the demo code; the PDF hub's "Scan Dokumen" opens the scanner, which
# without a camera offers the gallery; a sample photo of a page on a desk is imported, its
# corners corrected in "Potong & putar", a filter picked, its text read on the server, and the
# scan saved to the storage as a searchable PDF.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each step is written there.
# Usage: scanner_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool> [--dark]
set -euo pipefail
test_name="scanner program test"
program=$1
demo=$2
xtool=$3
theme=${4:-}
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
screen_size=${VELTO_SCREEN_SIZE:-1280x1000}
start_demo_program --find --no-start $theme
# The demo back-end writes its sample photos at start; the file dialog opens on the home folder.
samples=${TMPDIR:-/tmp}/velto-demo-pindaian
poll 20 test -s "$samples/halaman-di-meja.jpg" || fail "the demo wrote no sample photos"
cp "$samples/halaman-di-meja.jpg" "$work/home/halaman-di-meja.jpg"
start_program
shows() { poll 30 find_element "$@" >/dev/null; }
pick_photo() {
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

click_element_until "Alat PDF" GET /pdf/capabilities || fail "\"Alat PDF\" did not open the hub"
click_element "Scan Dokumen. Kamera ke PDF dengan OCR"
shows "Kamera tidak bisa dibuka. Tutup aplikasi lain yang memakai kamera, atau impor dari galeri." ||
    fail "the scanner did not explain the missing camera"
settle 1
shot scan-no-camera

click_element "Impor dari galeri"
settle 2
pick_photo "halaman-di-meja.jpg"
shows "Halaman 1. Tahan dan seret untuk mengurutkan" || fail "the photo did not become a page"
shows "1 halaman · Ajaib" || fail "the page did not show its filter"
settle 3
shot scan-review

click_element "Potong"
shows "Potong & putar" || fail "the crop screen did not open"
settle 2
shot scan-crop
click_element "Putar kanan"
shows "Hasil diputar 90° searah jarum jam" || fail "the turn note did not show"
click_element "Putar kiri"
click_element "Terapkan"
poll 10 not_showing "Potong & putar" || fail "the crop screen did not close"

click_element "Filter"
shows "Hitam-putih" || fail "the filter sheet did not open"
settle 2
shot scan-filters
click_element "Hitam-putih"
shows "1 halaman · Hitam-putih" || fail "the filter was not applied"
settle 2
shot scan-filtered

click_element_until "Teks (OCR)" POST /pdf/ocr-image || fail "the text was not read on the server"
shows "Teks hasil OCR" || fail "the text sheet did not open"
settle 1
shot scan-text-open
shows " karakter · Indonesia & Inggris" --contains || fail "the recognised text was not counted"
settle 1
shot scan-text
"$xtool" key Escape
poll 10 not_showing "Teks hasil OCR" || fail "the text sheet did not close"

click_element "Simpan / Ekspor"
shows "Simpan pindaian" || fail "the export sheet did not open"
settle 1
shot scan-export
click_element "Simpan ke VelDrive"
shows "Simpan ke folder…" || fail "the folder sheet did not show"
click_element_until "Workspace" POST /drive/api/files --last || fail "the PDF was not uploaded"
shows "Tersimpan di VelDrive" --contains || fail "the upload was not confirmed"
settle 1
shot scan-saved

# Saved: leaving asks nothing.
click_element "Kembali"
poll 10 not_showing "Simpan / Ekspor" || fail "the saved scan did not leave at once"

"$xtool" close "$window" || fail "could not close the window"
echo "scanner program test: a gallery photo became a page, was cropped, filtered, read and saved as a PDF"
