#!/usr/bin/env bash
# The PDF tools as a person uses them: VeltoOne under a private Xvfb against the demo back-end,
# signed in with the demo code; the sidebar's "Alat PDF" opens the hub, the search finds
# "Kompres PDF", a PDF picked in the file dialog is compressed on the server with its progress and
# its result is saved to the storage; "Gabung PDF" joins two PDFs after they are reordered; "PDF ke JPG" turns a locked PDF into pictures on the device
# after asking for its password; "Bandingkan PDF" marks the differences between two versions.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each step is written there.
# Usage: pdf_tools_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool> [--dark]
set -euo pipefail
test_name="pdf tools program test"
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
cp "$fixtures/terkunci.pdf" "$work/home/terkunci.pdf"
cp "$fixtures/putar.pdf" "$work/home/putar.pdf"
start_program
shows() { poll 30 find_element "$@" >/dev/null; }
# Picks the file named $1 in the program's file dialog: its row, then Return, and the dialog's
# "Buka" where the key only selected the file. (The name shows in the tool's list afterwards, so
# the dialog's closing is told by its button.)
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

# The sidebar's "Alat PDF" opens the hub, which asks what the server offers.
click_element_until "Alat PDF" GET /pdf/capabilities || fail "\"Alat PDF\" did not open the hub"
shows "Scan Dokumen. Kamera ke PDF dengan OCR" || fail "the scan tile did not show"
settle 2
shot pdf-hub

# The search narrows the tools; "Kompres PDF" opens its screen.
click_element "Cari alat: kompres, word, kunci…"
"$xtool" type "kompres"
poll 10 not_showing "Scan Dokumen. Kamera ke PDF dengan OCR" || fail "the scan tile stayed while searching"
shot pdf-hub-search
click_element "Kompres PDF. Perkecil ukuran" --contains
shows "Tingkat kompresi" || fail "the compress screen did not open"
shot pdf-compress-empty

# A PDF from the device: the sheet, then the file dialog.
click_element "Pilih PDF"
settle 2
click_element "Dari perangkat"
pick_pdf "laporan.pdf"
shows "laporan.pdf" || fail "the picked PDF was not listed"
click_element_until "Kompres PDF" POST /pdf/run/compress --last || fail "the run was not sent"
poll 30 requested GET /pdf/results/res-1 || fail "the result was not downloaded"
shows "laporan (kompres).pdf" || fail "the result card did not show"
settle 2
shot pdf-compress-result

# The result goes to the storage, into a folder picked in the sheet.
click_element "Simpan ke VelDrive"
shows "Simpan ke folder…" || fail "the folder sheet did not show"
click_element_until "Workspace" POST /drive/api/files --last || fail "the result was not uploaded"
shows "Tersimpan" || fail "the card was not marked as saved"
shot pdf-compress-saved

# Back to the hub; "Gabung PDF" joins two files in the order they are arranged.
click_element "Kembali" --last
settle 2
click_element "Cari alat: kompres, word, kunci…"
"$xtool" key ctrl+a
"$xtool" type "gabung"
click_element "Gabung PDF. Satukan beberapa PDF sesuai urutan"
shows "Berkas (urutan = urutan hasil)" || fail "the merge screen did not open"
click_element "Pilih PDF"
settle 2
click_element "Dari perangkat"
pick_pdf "laporan.pdf"
click_element "Tambah berkas"
settle 2
click_element "Dari perangkat"
pick_pdf "putar.pdf"
shows "putar.pdf" || fail "the second PDF was not listed"
click_element "Naikkan" --last
settle 1
shot pdf-merge-files
click_element_until "Gabung PDF" POST /pdf/run/merge --last || fail "the merge was not sent"
shows "Gabungan.pdf" || fail "the merged result did not show"
shows "2 berkas digabung" --contains || fail "the merge summary did not show"
shot pdf-merge-result

# A device tool on a locked PDF asks for its password.
click_element "Kembali" --last
settle 2
click_element "Cari alat: kompres, word, kunci…"
"$xtool" key ctrl+a
"$xtool" type "jpg"
click_element "PDF ke JPG. Halaman jadi gambar (di perangkat)"
shows "Resolusi" || fail "the JPG screen did not open"
click_element "Pilih PDF"
settle 2
click_element "Dari perangkat"
pick_pdf "terkunci.pdf"
shows "terkunci.pdf" || fail "the locked PDF was not listed"
click_element "PDF ke JPG" --last
shows "PDF dilindungi kata sandi" || fail "the password was not asked for"
shot pdf-password
# The field takes the focus once the dialog has opened; a password field publishes no name to
# wait for, so the window settles first.
settle 2
"$xtool" type "rahasia"
"$xtool" key Return
shows "terkunci hal 2.jpg" || fail "the pages did not become pictures"
settle 2
shot pdf-jpg-result

# "Bandingkan PDF": an old and a new version from the device; the differences show with their
# word counts.
click_element "Kembali" --last
settle 2
click_element "Cari alat: kompres, word, kunci…"
"$xtool" key ctrl+a
"$xtool" type "banding"
click_element "Bandingkan PDF. Perbedaan teks dua versi dokumen" --contains
shows "Versi lama: Pilih PDF" || fail "the compare screen did not open"
click_element "Versi lama: Pilih PDF"
settle 2
click_element "Dari perangkat"
pick_pdf "laporan.pdf"
shows "Versi lama: laporan.pdf" || fail "the old version was not taken"
click_element "Versi baru: Pilih PDF"
settle 2
click_element "Dari perangkat"
pick_pdf "putar.pdf"
shows "Versi baru: putar.pdf" || fail "the new version was not taken"
click_element "Bandingkan"
shows "Hanya perubahan" || fail "the comparison did not show"
shows "+1 kata" || fail "the added words were not counted"
settle 2
shot pdf-compare

"$xtool" close "$window" || fail "could not close the window"
echo "pdf tools program test: hub, search, compress on the server with a saved result, a reordered merge, JPG on the device after a password, a comparison of two versions"
