#!/usr/bin/env bash
# Editing a video as a person does it: VeltoOne under a private Xvfb against the demo back-end.
# The apps grid's "Studio Editor" → "Edit video" takes the demo's sample clip from the file
# dialog; the editor mutes it, takes a text, shortens the range and tries a cover frame, and
# "Selesai" shows the finished-video sheet, whose "Posting sebagai Reels" opens the composer with
# the edit.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each step is written there.
# Usage: video_editor_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool> [--dark]
set -euo pipefail
test_name="video editor program test"
program=$1
demo=$2
xtool=$3
theme=${4:-}
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

# The cover frame is grabbed from the video as it shows, and the program draws video through
# OpenGL.
scene_graph=opengl
. "$(dirname "$0")/x_session.sh"
screen_size=${VELTO_SCREEN_SIZE:-1280x1000}
start_demo_program --find --no-start $theme
# The demo back-end writes its sample clip at start; the file dialog opens on the home folder.
samples=${TMPDIR:-/tmp}/velto-demo-video
poll 30 test -s "$samples/senam-pagi.webm" || fail "the demo wrote no sample video"
cp "$samples/senam-pagi.webm" "$work/home/senam-pagi.webm"
start_program
shows() { poll "${2:-30}" find_element "$1" "${@:3}" >/dev/null; }
routed() { grep -q "lokasi $1" "$work/program.log"; }

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2
open_apps_grid_from_home
# The group's chip: the group itself may stand below the window.
click_element "Dokumen"
shows "Studio Editor" 10 || fail "the documents group shows no studio"
settle 1
click_element "Studio Editor"
hub_video="Edit video. Potong, bisu, sampul, teks — untuk Reels & Komunitas"
shows "$hub_video" || fail "the studio hub did not open"
settle 1

# Where the video comes from, then the file dialog.
click_element "$hub_video"
shows "Rekam video" 10 || fail "the video's source sheet did not show"
shows "Dari VelDrive" 10 || fail "the video's source sheet offers no storage"
shot video-source-sheet
click_element "Dari galeri"
settle 2
pick_file "senam-pagi.webm"
poll 20 routed /editor/video || fail "the video editor was not routed"
shows "Durasi 0:06.0" 30 --contains || fail "the clip did not open in the editor"
settle 2
shot video-editor-trim

# Mute, then a text over the video.
click_element "Matikan suara"
shows "Suara dimatikan" 10 || fail "the mute button did not mute"
click_element "Teks"
click_element "Tambah teks"
shows "Terapkan" 10 || fail "the text sheet did not open"
settle 1
"$xtool" type "Senam pagi" || fail "could not type the text"
click_element "Warna Kuning"
settle 1
shot video-overlay-sheet
click_element "Terapkan"
shows "Teks: Senam pagi" 10 || fail "the text did not show over the video"
shows "1 teks · seret untuk memindahkan, ketuk untuk mengubah/hapus" 10 ||
    fail "the text panel does not count the text"
settle 1
shot video-editor-text

# Shorten the range: the end thumb dragged towards the middle.
click_element "Potong"
settle 1
rect=$(poll 10 find_element "0:00.0 – 0:06.0") || fail "the range slider did not show"
set -- $rect
mid=$(($2 + $4 / 2))
"$xtool" drag $(($1 + $3 - 14)) $mid $(($1 + $3 * 55 / 100)) $mid 300 ||
    fail "could not drag the range's end"
poll 10 not_showing "Durasi 0:06.0" --contains || fail "dragging the end did not shorten the range"
settle 1
shot video-editor-trimmed

# A cover from the frame at the chosen second: taken, or the message that it cannot be.
click_element "Sampul"
click_element "Pakai frame ini"
poll 15 find_element "Sampul diambil dari" --contains >/dev/null ||
    poll 5 find_element "Frame tidak dapat diambil" --contains >/dev/null ||
    fail "capturing the cover frame said nothing"
settle 1
shot video-editor-cover

click_element "Selesai"
shows "bisu · 1 teks" 15 --contains || fail "the finished-video sheet did not show the edit"
# The editor has closed: the sheet stands over the hub.
poll 10 not_showing "Selesai" || fail "the editor stayed open after \"Selesai\""
settle 1
shot video-ready-sheet
click_element "Posting sebagai Reels"
shows "Reels baru" 15 || fail "the reel composer did not open"
settle 2
shot video-reel-composer-open
shows "bisu · teks" 10 --contains || fail "the composer lost the video's edit"
settle 1
shot video-reel-composer
echo "$test_name: passed"
