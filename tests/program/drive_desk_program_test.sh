#!/usr/bin/env bash
# The file storage at a desk: VeltoOne under a private Xvfb against the demo back-end, signed in
# with the demo code. A file trashed from its right-click menu leaves the storage figures of the
# home header at once and "Urungkan" brings both back; the file menu's rows are reached with Tab
# and Return opens the details, which Escape closes; the folder picker's folders are reached
# with Tab and Return opens the chosen one; the AI page's files the question is limited to stand
# as chips and one is removed with the pointer.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each step is written there.
# Usage: drive_desk_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="drive desk program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
screen_size=1280x1000
start_demo_program --find
shows() { poll 20 find_element "$@" >/dev/null; }
# Tabs until the element named $1 holds the keyboard (velto-find's --focused), at most $2 times.
tab_to() {
    local i
    for i in $(seq 1 "$2"); do
        "$xtool" key Tab
        "$xtool" sync "$window" || fail "the window did not take the keys"
        find_element "$1" --focused >/dev/null && return 0
    done
    return 1
}

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

click_element_until "Drive" GET /drive/api/files || fail "\"Drive\" did not open the storage"
shows "Notulen Rapat Tim.txt" || fail "the workspace's files did not show"
shows "216 KB · 44 file" || fail "the storage figures did not show"
settle 2

# Trashed from its right-click menu, the file leaves the listing and the storage figures.
right_click_element "Notulen Rapat Tim.txt"
shows "Sampah" || fail "the file's right-click menu did not open"
click_element "Sampah"
poll 10 requested DELETE /drive/api/files/f-35 || fail "the file was not trashed"
shows "43 file" --contains || { shot desk-figures-fail; fail "the storage figures kept the trashed file"; }
shot desk-trashed
click_element "Urungkan"
shows "216 KB · 44 file" || fail "the storage figures did not take the file back"
shows "Notulen Rapat Tim.txt" || fail "the file did not come back"
settle 2

# The file menu at the keyboard: Tab past the four tiles to "Detail & riwayat", Return. The
# listing is turned to its end first, so that the floating "Baru" button leaves the row's menu
# button free.
wheel_element "SDM" 10
settle 1
rect=$(poll 20 find_element "Notulen Rapat Tim.txt") || fail "the file did not show"
set -- $rect
click_element "Opsi file" --below $(($2 - 8))
shows "Detail & riwayat" || fail "the file menu did not open"
settle 1
tab_to "Detail & riwayat" 8 || { shot desk-menu-fail; fail "Tab did not reach the menu's rows"; }
shot desk-menu-focus
"$xtool" key Return
shows "Detail file" || fail "Return on \"Detail & riwayat\" did not open the details"
poll 10 requested GET /drive/api/files/f-35/insights || fail "the details did not load"
"$xtool" key Escape
poll 10 not_showing "Detail file" || fail "Escape did not close the details"

# The folder picker at the keyboard: Tab to a folder, Return opens it.
click_element "Pohon folder"
shows "Jelajahi folder" || fail "the folder picker did not open"
settle 1
tab_to "Proyek Gudang" 12 || { shot desk-tree-fail; fail "Tab did not reach the picker's folders"; }
shot desk-tree-focus
"$xtool" key Return
poll 10 not_showing "Jelajahi folder" || fail "Return did not choose the folder"
shows "Cari di Proyek Gudang" || fail "the chosen folder did not open"
click_element_until "Workspace" GET /drive/api/files || fail "the path's home did not go back"

# The AI page: two files limit the question, each a chip whole in its row; one goes by pointer.
click_element "Velto AI" --last
shows "Percakapan baru" || fail "the AI page did not open"
click_element "Percakapan baru"
click_element "Batasi ke file tertentu"
shows "Batasi ke file" || fail "the file picker did not open"
settle 1
click_element "Rekap Kehadiran Desember.pdf" --last
click_element "Notulen Rapat Tim.txt" --last
click_element "Pakai 2 file"
shows "Tanya tentang 2 file terpilih…" || fail "the question was not limited to the two files"
shot desk-ai-chips
click_element "Hapus dari batasan"
shows "Tanya tentang 1 file terpilih…" || fail "the chip's remove button did not lift its file"

"$xtool" close "$window" || fail "could not close the window"
echo "drive desk program test: the figures follow a trashed file and its undo, the file menu and the folder picker by keyboard, the AI page's file chips"
