#!/usr/bin/env bash
# Shared files opened in the features that edit them, as a person does it: VeltoOne under a private
# Xvfb against the demo back-end, signed in with the demo code; a later launch with two photos
# opens "Bagikan ke Velto Duz", "Scan → PDF" prepares them and opens the scan's review with both
# pages; leaving it (and throwing the scan away) comes back to the share screen, whose "Alat PDF"
# opens the pictures' PDF tool with both; a later launch with a PDF offers "Tanda tangan", which
# opens the signing flow on that PDF, "Buka PDF", which reads it, and "Tanya Velto AI", which
# stores it privately and opens the storage's AI chat on it; a launch with one photo opens the
# story composer and the photo studio on it.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each step is written there.
# Usage: share_edit_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool> [--dark]
set -euo pipefail
test_name="share edit program test"
program=$1
demo=$2
xtool=$3
theme=${4:-}
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json
fixtures=$(dirname "$0")/../../tools/demo_backend/data/pdf

. "$(dirname "$0")/x_session.sh"
screen_size=${VELTO_SCREEN_SIZE:-1280x1000}
start_demo_program --find --no-start $theme
# The demo back-end writes its sample photos at start.
samples=${TMPDIR:-/tmp}/velto-demo-pindaian
poll 20 test -s "$samples/halaman-di-meja.jpg" || fail "the demo wrote no sample photos"
mkdir -p "$work/home/Unduhan"
cp "$samples/halaman-di-meja.jpg" "$work/home/Unduhan/halaman-1.jpg"
cp "$samples/buku-terbuka.jpg" "$work/home/Unduhan/halaman-2.jpg"
cp "$fixtures/laporan.pdf" "$work/home/Unduhan/laporan.pdf"
start_program
shows() { poll "${2:-30}" find_element "$1" "${@:3}" >/dev/null; }

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

# Two photos into the scanner: the review opens with both pages.
launch_again "$work/home/Unduhan/halaman-1.jpg" "$work/home/Unduhan/halaman-2.jpg"
shows "Scan → PDF" || fail "the share screen offered no scan"
shows "2 foto" || fail "the share's summary did not show"
settle 2
shot share-photos
click_element "Scan → PDF"
shows "2 halaman · Ajaib" 60 || { shot share-scan-missing; fail "the review did not open with both pages"; }
shows "Halaman 2. Tahan dan seret untuk mengurutkan" 10 || fail "the second photo is no page"
settle 2
shot share-scan-review

# Leaving the unsaved scan asks first; thrown away, the share screen is there again.
click_element "Kembali"
shows "Buang pindaian?" 10 || fail "leaving the scan did not ask"
click_element "Buang"
shows "Scan → PDF" 20 || fail "the share screen did not come back"

# The same photos to the PDF tools: the tool that makes one PDF of pictures opens with both.
# (The sidebar has an "Alat PDF" of its own, above the share screen's in the tree.)
click_element "Alat PDF" --last
shows "JPG ke PDF" 30 || { shot share-tools-missing; fail "the pictures' PDF tool did not open"; }
shows "halaman-2.jpg" 10 --contains || fail "the tool did not get the second photo"
settle 2
shot share-pdf-tool
click_element "Kembali"
shows "Scan → PDF" 20 || fail "leaving the tool did not come back to the share screen"

# A PDF to the signing flow.
launch_again "$work/home/Unduhan/laporan.pdf"
shows "Tanda tangan" || fail "the share screen offered no signing"
shows "laporan.pdf" || fail "the PDF's name did not show"
settle 2
shot share-pdf
click_element "Tanda tangan"
shows "Perihal / judul dokumen" 30 || { shot share-sign-missing; fail "the signing flow did not open"; }
shows "3 halaman" 10 --contains || fail "the signing flow is not on the shared PDF"
settle 2
shot share-sign

# "Buka PDF" reads it in the page editor, without the annotator.
click_element "Kembali"
shows "Buka PDF" 20 || fail "leaving the signing flow did not come back to the share screen"
click_element "Buka PDF"
shows "3 halaman" 30 || { shot share-viewer-missing; fail "the PDF page editor did not open"; }
shows "Simpan" 10 || fail "the page editor shows no save"
settle 2
shot share-view-pdf

# Back on the share screen, the AI about files keeps the PDF in the private storage and asks
# about it there.
click_element "Kembali"
shows "Tanya Velto AI" 20 || fail "leaving the page editor did not come back to the share screen"
click_element "Tanya Velto AI"
poll 60 requested POST /drive/api/files || fail "the PDF was not put in the storage"
shows "Tanya tentang 1 file terpilih…" 30 || { shot share-ai-missing; fail "the AI chat did not open on the file"; }
settle 2
shot share-ai-file

# One photo: the story composer, then the photo studio, open on it.
launch_again "$work/home/Unduhan/halaman-1.jpg"
shows "Buat status" || fail "the share screen offered no status"
shows "halaman-1.jpg" || fail "the single photo's name did not show"
click_element "Buat status"
shows "Aktif selama 24 jam" 20 --contains || { shot share-story-missing; fail "the story composer did not open"; }
shows "Foto/Video" 10 || fail "the composer did not open on the photo"
settle 2
shot share-story
# Escape closes the composer and nothing below it; a composer holding the photo asks first.
"$xtool" key Escape
if poll 5 find_element "Buang story?" >/dev/null; then
    settle 1
    click_element "Buang" --last
fi
poll 10 not_showing "Aktif selama 24 jam" --contains || fail "the story composer did not close"
shows "Buat status" 10 || { shot share-after-story; fail "the share screen did not stay under the composer"; }
click_element "Studio foto"
shows "Filter" 30 || { shot share-studio-missing; fail "the photo studio did not open"; }
settle 2
shot share-studio
echo "share edit program test passed"
