#!/usr/bin/env bash
# Every PDF tool of the tool screen run once on the demo back-end, as a person does: VeltoOne
# under a private Xvfb, signed in with the demo code; from the sidebar's "Alat PDF" each tool is
# found by the hub's search, given a file from the file dialog and run, and its result card
# shows: OCR, PDF/A, repair, PDF to Word (as a server job with its progress), Excel and
# PowerPoint, an office document to PDF, watermark, page numbers, header and footer. (Compress,
# merge, JPG and compare are walked by pdf_tools_program_test.sh; the page, redaction, form and
# signing screens by their own walks.)
# With VELTO_SCREENSHOT_DIR set, a screenshot of each result is written there.
# Usage: pdf_tools_every_tool_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool> [--dark]
set -euo pipefail
test_name="pdf every tool program test"
program=$1
demo=$2
xtool=$3
theme=${4:-}
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json
fixtures=$(dirname "$0")/../../tools/demo_backend/data/pdf

. "$(dirname "$0")/x_session.sh"
screen_size=${VELTO_SCREEN_SIZE:-1280x1000}
start_demo_program --find --no-start $theme
cp "$fixtures/laporan.pdf" "$work/home/laporan.pdf"
printf 'Notulen rapat proyek\nAgenda: progres lantai 3\nTindak lanjut: pengecoran Senin\n' \
    >"$work/home/notulen.txt"
start_program
shows() { poll 40 find_element "$@" >/dev/null; }
pick_in_dialog() {
    click_element "$1"
    settle 1
    "$xtool" key Return
    settle 2
    if find_element "Buka" >/dev/null; then
        click_element "Buka" --last
    fi
    poll 10 not_showing "Buka" || fail "the file dialog stayed open"
}
# Runs one tool: $1 the search text, $2 the start of its tile's name, $3 its run button, $4 the
# request that starts it, $5 the input file, $6 the result file's name.
run_tool() {
    click_element "Cari alat: kompres, word, kunci…"
    "$xtool" key ctrl+a
    "$xtool" type "$1"
    settle 1
    click_element "$2" --contains
    settle 2
    click_element "$7"
    settle 2
    click_element "Dari perangkat"
    pick_in_dialog "$5"
    shows "$5" || fail "$5 was not listed for $3"
    # shellcheck disable=SC2086 # the method and the path, two words
    click_element_until "$3" $4 --last || fail "$3 was not sent"
    shows "$6" || fail "the result of $3 did not show ($6)"
    settle 1
    shot "pdf-tool-$1"
    click_element "Kembali" --last
    settle 2
}

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2
click_element_until "Alat PDF" GET /pdf/capabilities || fail "\"Alat PDF\" did not open the hub"
shows "Scan Dokumen. Kamera ke PDF dengan OCR" || fail "the hub did not show its tools"
not_showing "Belum tersedia di server" --contains || fail "the demo lacks a tool"
settle 2

run_tool "ocr" "OCR PDF." "OCR PDF" "POST /pdf/run/ocr" laporan.pdf "laporan (OCR).pdf" "Pilih PDF"
run_tool "arsip" "PDF/A arsip." "PDF/A arsip" "POST /pdf/run/pdfa" laporan.pdf \
    "laporan (PDF-A).pdf" "Pilih PDF"
run_tool "perbaiki" "Perbaiki PDF." "Perbaiki PDF" "POST /pdf/run/repair" laporan.pdf \
    "laporan (diperbaiki).pdf" "Pilih PDF"
# Word runs as a job on the server: its queue and progress lines come before the file.
run_tool "word" "PDF ke Word." "PDF ke Word" "POST /pdf/docx/jobs" laporan.pdf "laporan.docx" \
    "Pilih PDF"
run_tool "excel" "PDF ke Excel." "PDF ke Excel" "POST /pdf/run/to_xlsx" laporan.pdf \
    "laporan.xlsx" "Pilih PDF"
run_tool "powerpoint" "PDF ke PowerPoint." "PDF ke PowerPoint" "POST /pdf/run/to_pptx" \
    laporan.pdf "laporan.pptx" "Pilih PDF"
run_tool "office" "Office ke PDF." "Office ke PDF" "POST /pdf/run/from_office" notulen.txt \
    "notulen.pdf" "Pilih berkas"
run_tool "watermark" "Watermark." "Watermark" "POST /pdf/run/watermark" laporan.pdf \
    "laporan (watermark).pdf" "Pilih PDF"
run_tool "nomor" "Nomor halaman." "Nomor halaman" "POST /pdf/run/page_numbers" laporan.pdf \
    "laporan (bernomor).pdf" "Pilih PDF"
run_tool "header" "Header & footer." "Header & footer" "POST /pdf/run/header_footer" laporan.pdf \
    "laporan (header-footer).pdf" "Pilih PDF"

"$xtool" close "$window" || fail "could not close the window"
echo "pdf every tool program test: OCR, PDF/A, repair, Word as a job, Excel, PowerPoint, office to PDF, watermark, page numbers and header and footer ran on the demo"
