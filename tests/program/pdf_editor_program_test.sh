#!/usr/bin/env bash
# The page editor and the PDF editor as a person uses them: VeltoOne under a private Xvfb against
# the demo back-end, signed in with the demo code. "Atur halaman" on a PDF from the device: the
# overflow menu switches to splitting and back, offering only what each mode can do; the
# last page is dragged to the front, the move undone and redone, a page deleted, and the result
# built by the server's organize and saved to the storage from the export sheet; "Pisah PDF" by
# typed ranges makes two files, which the results sheet lists and shares. "Edit & anotasi" opens
# the annotator on the first page: a pen stroke, a text highlight and a note; then a page is
# turned, a blank page added and the document exported through the server's overlay and saved.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each step is written there.
# Usage: pdf_editor_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool> [--dark]
set -euo pipefail
test_name="pdf editor program test"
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
start_program
shows() { poll 30 find_element "$@" >/dev/null; }
# Picks the file named $1 in the program's file dialog: its row, then Return, and the dialog's
# "Buka" where the key only selected the file (the editors show the file's name afterwards, so
# the dialog's closing is told by its button).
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
# The middle of the element named $1 (options as find_element), as "x y".
middle() {
    local rect
    rect=$(poll 30 find_element "$@") || fail "\"$1\" did not show"
    set -- $rect
    echo "$(($1 + $3 / 2)) $(($2 + $4 / 2))"
}
# Clicks the annotator's tool $1, wheeling the row of tools sideways first while it stands past
# the window's right edge or is not made yet (a narrow window).
annotate_tool() {
    local name=$1 rect turn anchor
    for turn in $(seq 1 8); do
        if rect=$(poll 3 find_element "$name") && set -- $rect && [ $(($1 + $3)) -le "$win_w" ]; then
            click_element "$name"
            return 0
        fi
        for anchor in "$name" Pena "Stabilo teks" "Garis bawah" Coret "Stabilo bebas" "Edit teks"; do
            rect=$(find_element "$anchor") && break
        done
        [ -n "$rect" ] || fail "the annotator's tools did not show"
        set -- $rect
        "$xtool" wheel "$window" $((win_w / 2)) $(($2 + $4 / 2 - win_top)) 1 ||
            fail "could not turn the wheel over the tools"
        settle 1
    done
    fail "the tool \"$name\" did not come into the window"
}
# Opens the hub's tool named $1 (searched by $2) on laporan.pdf from the device.
open_tool_on_laporan() {
    click_element "Cari alat: kompres, word, kunci…"
    "$xtool" key ctrl+a
    "$xtool" type "$2"
    click_element "$1" --contains
    shows "Dari perangkat" || fail "the source sheet of \"$1\" did not show"
    settle 2
    click_element "Dari perangkat"
    pick_pdf "laporan.pdf"
    shows "Halaman 3" || fail "the pages of laporan.pdf did not show"
    settle 2
}

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2
# A narrow window has no sidebar: the PDF tools are found through the search (Ctrl+K).
read -r win_w win_h <<<"$(xwininfo -id "$window" | sed -n 's/.*-geometry \([0-9]*\)x\([0-9]*\).*/\1 \2/p')"
win_top=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
if rect=$(poll 10 find_element "Alat PDF") && set -- $rect && [ $(($1 + $3)) -le "$win_w" ] &&
    [ "$2" -ge "$win_top" ] && [ $(($2 + $4)) -le $((win_top + win_h)) ]; then
    click_element_until "Alat PDF" GET /pdf/capabilities || fail "\"Alat PDF\" did not open the hub"
else
    "$xtool" key ctrl+k
    shows "Cari" --contains || fail "the search did not open"
    settle 2
    "$xtool" type "Alat PDF"
    shows "Gabung, pisah, kompres" --contains || fail "the search did not find the PDF tools"
    "$xtool" key Return
    poll 15 requested GET /pdf/capabilities || fail "the search's result did not open the hub"
fi
settle 2

# "Atur halaman": the last page goes to the front by a drag; undo and redo follow it.
open_tool_on_laporan "Atur halaman. Seret" "atur"
shows "3 halaman" || fail "the summary did not count the pages"
shot page-editor-open

# The overflow menu switches the mode and offers only what the mode can do.
click_element "Menu lainnya"
settle 1
click_element "Mode pisah"
shows "Rentang" || fail "\"Mode pisah\" did not switch to splitting"
click_element "Menu lainnya"
settle 1
wait_for_element "Mode ekstrak" || fail "the menu did not open"
not_showing "Pilih semua" || fail "the split mode's menu offered a selection"
click_element "Mode atur halaman"
poll 10 not_showing "Rentang" || fail "\"Mode atur halaman\" did not switch back"
shows "Halaman 3" || fail "the pages did not show again"
settle 2
from=$(middle "Halaman 3") || fail "the last page did not show"
to=$(middle "Halaman 1") || fail "the first page did not show"
read -r fx fy <<<"$from"
read -r tx ty <<<"$to"
"$xtool" drag "$fx" "$fy" "$tx" "$ty" 400 || fail "could not drag the last page"
shows "Halaman 1, asal 3" || fail "the dragged page did not move to the front"
shot page-editor-dragged
click_element "Urungkan (Ctrl+Z)"
poll 10 not_showing "Halaman 1, asal 3" || fail "undo did not bring the order back"
click_element "Ulangi (Ctrl+Y)"
shows "Halaman 1, asal 3" || fail "redo did not move the page again"

# A page deleted from its tile, with the toast that can undo it.
click_element "Hapus halaman" --last
shows "1 halaman dihapus" || fail "the delete toast did not show"
shows "2 halaman · berkurang 1 dari 3" || fail "the summary did not follow the delete"
shot page-editor-deleted

# "Simpan PDF": the server's organize builds it; the export sheet saves it to the storage.
click_element_until "Simpan PDF" POST /pdf/run/organize || fail "the organize request was not sent"
poll 30 count_above count_prefix GET /pdf/results/ed- 0 || fail "the organized PDF was not downloaded"
shows "laporan (disusun).pdf" || fail "the export sheet did not show the result"
shows "Bagikan / simpan ke perangkat" || fail "the export sheet lacks its share row"
shot page-editor-export
click_element "Simpan ke VelDrive"
shows "Simpan ke folder…" || fail "the folder sheet did not show"
settle 2
click_element_until "Workspace" POST /drive/api/files --last || fail "the result was not uploaded"
shows "Tersimpan di VelDrive: laporan (disusun).pdf" || fail "the save was not confirmed"
settle 2

# Back to the hub without a question: the saved result left nothing unsaved.
click_element "Kembali" --last
shows "Cari alat: kompres, word, kunci…" || fail "leaving the saved editor asked first"
settle 2

# "Pisah PDF" by ranges: two files in the results sheet, shared together.
open_tool_on_laporan "Pisah PDF. Lihat" "pisah"
click_element "Rentang"
click_element "Rentang halaman"
"$xtool" type "1, 2-3"
shows "Pisahkan (2 berkas)" || fail "the split plan did not count two files"
shows "B2 · hal 2–3" || fail "the output chips did not show"
shot page-editor-split
before=$(count POST /pdf/run/organize)
click_element "Pisahkan (2 berkas)"
poll 30 count_above count POST /pdf/run/organize "$before" || fail "the split was not sent"
shows "2 berkas PDF" || fail "the results sheet did not show"
shows "laporan (2 - hal 2-3).pdf" || fail "the second result was not listed"
shot page-editor-results
click_element "Bagikan semua"
settle 2

# Back to the hub: the split's results were built, so nothing asks.
"$xtool" key Escape
settle 2
click_element "Kembali" --last
shows "Cari alat: kompres, word, kunci…" || fail "the split editor did not close"
settle 2

# "Edit & anotasi": the annotator opens on the first page.
click_element "Cari alat: kompres, word, kunci…"
"$xtool" key ctrl+a
"$xtool" type "anotasi"
click_element "Edit teks, tambah gambar, stabilo" --contains
shows "Dari perangkat" || fail "the source sheet of the editor did not show"
settle 2
click_element "Dari perangkat"
pick_pdf "laporan.pdf"
shows "Halaman 1 / 3" || fail "the annotator did not open on the first page"
settle 2
# The page itself is named like the title above it, and comes after it.
rect=$(poll 30 find_element "Halaman 1 / 3" --last) || fail "the annotator's page did not show"
read -r cx cy cw ch <<<"$rect"
# A pen stroke across the lower half.
"$xtool" drag $((cx + cw / 4)) $((cy + ch * 2 / 3)) $((cx + cw * 3 / 4)) $((cy + ch * 3 / 4)) 300 ||
    fail "could not draw with the pen"
shot pdf-annotator-pen
# A highlight dragged over the first line of text.
annotate_tool "Stabilo teks"
# The tool's hint line above the page moves and shrinks the page: its place is read again.
settle 1
rect=$(poll 30 find_element "Halaman 1 / 3" --last) || fail "the annotator's page did not show"
read -r cx cy cw ch <<<"$rect"
"$xtool" drag $((cx + cw * 12 / 100)) $((cy + ch * 9 / 100)) $((cx + cw * 45 / 100)) $((cy + ch * 9 / 100)) 300 ||
    fail "could not highlight"
shot pdf-annotator-highlight
# A note tapped in the middle.
annotate_tool "Catatan"
"$xtool" click-at $((cx + cw / 2)) $((cy + ch / 2)) || fail "could not tap the page"
shows "Tempel" || fail "the note dialog did not show"
settle 1
"$xtool" type "Periksa angka"
shot pdf-annotator-note
click_element "Tempel"
settle 2
shot pdf-annotator
click_element "Selesai"
shows "3 anotasi" || fail "the page did not count its three marks"

# The third page is turned and a blank page is added at the end.
click_element "Putar" --last
click_element "Menu lainnya"
click_element "Sisipkan halaman kosong"
shows "Halaman kosong" || fail "the blank page was not added"
shows "4 halaman" || fail "the page count did not follow"
shot pdf-editor

# "Simpan": the marks go to the server's overlay; the export sheet saves the result.
click_element_until "Simpan" POST /pdf/run/overlay --last || fail "the overlay request was not sent"
shows "laporan (diedit).pdf" || fail "the export sheet did not show the edited PDF"
shot pdf-editor-export
click_element "Simpan ke VelDrive"
shows "Simpan ke folder…" || fail "the folder sheet did not show"
settle 2
before=$(count_prefix POST /drive/api/files)
click_element "Workspace" --last
poll 30 count_above count_prefix POST /drive/api/files "$before" || fail "the edited PDF was not uploaded"
shows "Tersimpan di VelDrive: laporan (diedit).pdf" || fail "the save was not confirmed"

"$xtool" close "$window" || fail "could not close the window"
echo "pdf editor program test: pages dragged, undone, redone, deleted and organized on the server, saved to the storage; a split by ranges listed and shared; a PDF annotated, turned, extended, exported through the overlay and saved"
