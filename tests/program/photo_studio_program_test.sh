#!/usr/bin/env bash
# The photo studio as a person uses it between picking a photo and sending it: VeltoOne under a
# private Xvfb against the demo back-end, signed in with the demo code; in "Ayu Lestari"'s
# conversation the attachment sheet's "Galeri" picks a sample photo, which opens in the studio;
# a filter preset, a straightening, a blur stroke, a polaroid frame, a text and a label sticker
# are added, a caption typed, and the edited photo is uploaded and sent with it.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each step is written there; VELTO_SCREEN_SIZE sets
# the window's size and VELTO_THEME=dark takes it in the dark theme.
# Usage: photo_studio_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool> [--dark]
set -euo pipefail
test_name="photo studio program test"
program=$1
demo=$2
xtool=$3
theme=${4:-}
[ "${VELTO_THEME:-}" = dark ] && theme=--dark
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
screen_size=${VELTO_SCREEN_SIZE:-1280x900}
start_demo_program --find --no-start $theme --env VELTO_CHAT_PLAIN_WS=1 \
    --logging 'velto.startup.debug=true;velto.studio.info=true;velto.chat.info=true'
# The demo back-end writes the studio's sample photos at start; the file dialog opens on the home
# folder.
samples=${TMPDIR:-/tmp}/velto-demo-studio
poll 20 test -s "$samples/taman-kantor.jpg" || fail "the demo wrote no sample photos"
cp "$samples/taman-kantor.jpg" "$work/home/foto-proyek.jpg"
start_program
shows() { poll 30 find_element "$@" >/dev/null; }
# Brings the studio tool $1 into the window: the row of tools scrolls sideways on a narrow one.
tool() {
    local direction anchor step
    for direction in -1 1; do
        for step in $(seq 1 6); do
            if find_element "$1" >/dev/null; then
                click_element "$1"
                return 0
            fi
            for anchor in Stiker Emoji Teks Gambar Filter Atur Potong Perspektif Retus Bingkai; do
                if find_element "$anchor" >/dev/null; then
                    wheel_element "$anchor" "$direction"
                    break
                fi
            done
            settle 1
        done
    done
    fail "the studio tool \"$1\" did not come into view"
}
# Turns the wheel over the row of choices in which $2 stands until $1 stands whole inside the
# window: in a narrow one the frame tool's colours and styles reach past its right edge.
into_row_view() {
    local left width top rect row turn
    left=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *//p')
    top=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
    width=$(xwininfo -id "$window" | sed -n 's/.*-geometry \([0-9]*\)x.*/\1/p')
    rect=$(poll 10 find_element "$2") || fail "\"$2\" did not show"
    set -- $rect "$@"
    row=$(($2 + $4 / 2 - top))
    shift 4
    for turn in $(seq 1 12); do
        if rect=$(find_element "$1"); then
            set -- $rect "$@"
            [ "$1" -ge "$left" ] && [ $(($1 + $3)) -le $((left + width)) ] && return 0
            shift 4
        fi
        "$xtool" wheel "$window" $((width / 2)) "$row" 1 || fail "could not turn the wheel"
        settle 1
    done
    return 1
}

sign_in_to_chat_list
click_element_until "Ayu Lestari" GET /chat/api/conversations/k_ayu/messages ||
    fail "the conversation did not load its history"
settle 2

click_element "Lampiran"
shows "Galeri" || fail "the attachment sheet did not open"
click_element "Galeri"
settle 2
pick_file "foto-proyek.jpg"
shows "Tambahkan keterangan…" || fail "the photo did not open in the studio"
settle 2
shot studio-open
shows "Filter" || fail "the studio showed no tools"

# A filter preset.
tool "Filter"
shows "Filter & atur" || fail "the adjust tool did not open"
shows "Filter Senja" || fail "the presets did not show"
click_element "Filter Senja"
shows "Intensitas" || fail "picking a preset showed no intensity"
settle 1
shot studio-filter
click_element "Atur"
shows "Eksposur" || fail "the adjust tab showed no parameters"
settle 1
shot studio-adjust
click_element "Terapkan"
poll 20 not_showing "Filter & atur" || fail "the adjustment was not applied"

# A straightening: the slider moved with the keyboard.
tool "Perspektif"
shows "Luruskan" || fail "the perspective tool did not open"
settle 1
click_element "Luruskan" --role slider
for step in $(seq 1 5); do
    "$xtool" key Right
done
shows "3.0°" || fail "the straightening slider did not move"
settle 1
shot studio-perspective
click_element "Terapkan"
poll 20 not_showing "Horizontal" || fail "the perspective tool did not close"

# A retouch: one blur stroke dragged across the middle of the photo.
tool "Retus"
shows "Kuas blur" || fail "the retouch tool did not open"
shows "Foto yang diretus" || fail "the retouch tool showed no photo"
set -- $(find_element "Foto yang diretus")
rx=$(($1 + $3 / 2))
ry=$(($2 + $4 / 2))
"$xtool" drag $((rx - 60)) "$ry" $((rx + 60)) "$ry" 600 || fail "could not brush the photo"
settle 1
shot studio-retouch
click_element "Terapkan"
poll 30 not_showing "Kuas blur" || fail "the retouch was not applied"

# A polaroid frame.
tool "Bingkai"
shows "Bingkai Polaroid" || fail "the frame tool did not open"
click_element "Bingkai Polaroid"
shows "Tebal" || fail "a frame style showed no thickness"
into_row_view "Warna #ffd54f" "Warna #ffffff" || fail "the last frame colour did not come into view"
click_element "Warna #ffd54f"
settle 1
shot studio-frame
into_row_view "Bingkai Kertas" "Bingkai Polaroid" || fail "the last frame style did not come into view"
settle 1
shot studio-frame-styles
click_element "Terapkan"
shows "Bingkai: Polaroid" || fail "the frame chip did not show"

# A text, a library sticker and a label sticker.
tool "Teks"
shows "Ketik teks" || fail "the text sheet did not open"
settle 1
"$xtool" type "Progres lantai 3"
click_element "Selesai" --last
poll 10 not_showing "Ketik teks" || fail "the text sheet did not close"
# The sticker sheet opens on the user's sticker library: a pack sticker goes onto the photo.
tool "Stiker"
shows "Kantor Ceria" || fail "the sticker sheet did not show the sticker library"
click_element "Kantor Ceria"
shows "Stiker 😂" || fail "the library's pack showed no stickers"
settle 1
shot studio-sticker-library
click_element "Stiker 😂"
poll 15 not_showing "Kantor Ceria" || fail "the library sticker was not placed"
settle 1
tool "Stiker"
shows "Label VELTO" || fail "the sticker sheet did not open again"
click_element "Label VELTO"
shows "Label Mantap!" || fail "the sticker sheet showed no labels"
settle 1
shot studio-stickers
click_element "Label Mantap!"
poll 10 not_showing "Label Serah terima" || fail "the sticker sheet did not close"
settle 1

# The emoji editor: a search by name, in the colour font.
tool "Emoji"
shows "Warna kulit bawaan" || fail "the emoji editor did not open"
settle 1
# The sidebar has a "Cari" of its own: the editor's field is the last one.
click_element "Cari" --last
"$xtool" type "kopi"
shows "☕" || fail "the emoji search found nothing"
settle 1
shot studio-emoji
click_element "☕"
poll 10 not_showing "Warna kulit bawaan" || fail "the emoji editor did not close"

# The paint editor: a rectangle dragged across the photo, its settings under "Lainnya".
tool "Gambar"
shows "Bebas" || fail "the paint editor showed no modes"
click_element "Kotak"
click_element "Lainnya"
shows "Tebal garis" || fail "the paint settings did not show"
wx=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *//p')
wy=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
ww=$(xwininfo -id "$window" | sed -n 's/.*-geometry \([0-9]*\)x.*/\1/p')
"$xtool" drag $((wx + ww / 2 - 80)) $((wy + 200)) $((wx + ww / 2 + 80)) $((wy + 320)) 600 ||
    fail "could not draw on the photo"
settle 1
shot studio-paint
click_element "Selesai" --last
poll 10 not_showing "Tebal garis" || fail "the paint editor did not close"

# The crop editor: a square crop.
tool "Potong"
shows "Atur ulang" || fail "the crop editor did not open"
click_element "Rasio"
shows "1*1" || fail "the ratios did not show"
click_element "1*1"
settle 1
shot studio-crop
click_element "Selesai" --last
poll 10 not_showing "Atur ulang" || fail "the crop editor did not close"
settle 1
shot studio-cropped

click_element "Tambahkan keterangan…"
"$xtool" type "Foto progres hari ini"
settle 1
shot studio-ready
echo "send buttons: $(find_element "Kirim") / $(find_element "Kirim" --last)"
click_element_until "Kirim" POST /chat/api/uploads --last || fail "the edited photo was not uploaded"
poll 20 not_showing "Perspektif" || fail "the studio did not close after sending"
shows "Foto progres hari ini" --contains || fail "the caption did not show in the conversation"
settle 2
shot studio-sent

"$xtool" close "$window" || fail "could not close the window"
echo "photo studio program test: a gallery photo was filtered, straightened, retouched, framed, labelled and sent with a caption"
