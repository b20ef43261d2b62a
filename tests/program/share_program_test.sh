#!/usr/bin/env bash
# Files handed to the running program as a person hands them: VeltoOne under a private Xvfb
# against the demo back-end, signed in with the demo code; a later launch with a PDF and two
# photos opens "Bagikan ke Velto Duz", "Kirim ke chat" sends them with a caption to two
# conversations and the caption shows in one of them; a later launch with "--action=drive" opens
# the storage sheet at once and saves the file.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each step is written there.
# Usage: share_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool> [--dark]
set -euo pipefail
test_name="share program test"
program=$1
demo=$2
xtool=$3
theme=${4:-}
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json
fixtures=$(dirname "$0")/../../tools/demo_backend/data/pdf
pictures=$(dirname "$0")/pictures

. "$(dirname "$0")/x_session.sh"
screen_size=${VELTO_SCREEN_SIZE:-1280x1000}
start_demo_program --find --no-start $theme
mkdir -p "$work/home/Unduhan"
cp "$fixtures/laporan.pdf" "$work/home/Unduhan/laporan.pdf"
cp "$pictures/asset-label-ast-0003.png" "$work/home/Unduhan/foto-gudang.png"
cp "$pictures/asset-label-ast-0003.png" "$work/home/Unduhan/foto-rak.png"
start_program
shows() { poll 30 find_element "$@" >/dev/null; }

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

launch_again "$work/home/Unduhan/laporan.pdf" "$work/home/Unduhan/foto-gudang.png" \
    "$work/home/Unduhan/foto-rak.png"
shows "Kirim ke chat" || fail "the share screen did not open"
shows "3 berkas" || fail "the share's summary did not show"
settle 2
shot share-screen

click_element "Kirim ke chat"
shows "Cari percakapan" || { shot share-chat-missing; fail "the chat sheet did not open"; }
click_element "Ayu Lestari"
click_element "Tim Proyek Gudang"
shows "Kirim (2)" || fail "two conversations were not picked"
click_element "Tambah keterangan…"
"$xtool" type "Foto stok gudang hari ini"
settle 1
shot share-chat-sheet
click_element "Kirim (2)"
poll 60 grep -q "^POST /chat/api/conversations/.*/messages" "$work/demo.log" ||
    fail "nothing was sent"
shows "Terkirim ke 2 percakapan" || fail "the sent toast did not show"
[ "$(grep -c '^POST /chat/api/uploads$' "$work/demo.log")" -eq 3 ] || fail "not three uploads"
[ "$(grep -c '^POST /chat/api/conversations/.*/messages$' "$work/demo.log")" -eq 6 ] ||
    fail "not six messages"
shot share-sent

# The caption is there in the conversation.
click_element_until Pesan GET /chat/api/conversations || fail "the chat list did not open"
# The list reorders itself as the sent messages come back, which can move the row under a click:
# click until the conversation takes the place of "Pilih percakapan".
for attempt in 1 2 3; do
    click_element "Tim Proyek Gudang" --contains
    poll 5 not_showing "Pilih percakapan" && break
done
# The caption rides on the first file's message, which the two pictures after it may push above
# the view: the wheel brings it back, once the conversation's own messages have come (on a loaded
# machine they arrive after the page).
poll 20 find_element "Dilihat 0 orang" --contains >/dev/null || true
settle 1
for turn in $(seq 1 12); do
    poll 5 find_element "Foto stok gudang hari ini" --contains >/dev/null && break
    find_element "Dilihat 0 orang" --contains >/dev/null || break
    wheel_element "Dilihat 0 orang" -1 --contains
    settle 1
done
shows "Foto stok gudang hari ini" --contains || { shot share-caption-missing; fail "the caption did not show in the conversation"; }
shot share-in-conversation

# A launch asking for the storage opens its sheet at once; the file goes into a chosen folder.
launch_again --action=drive "$work/home/Unduhan/laporan.pdf"
shows "Simpan ke VelDrive" || { shot share-drive-missing; fail "the storage sheet did not open"; }
shot share-drive-sheet
click_element "Ketuk untuk memilih folder" --contains
shows "Simpan ke folder" || fail "the folder sheet did not open"
shot share-folder-sheet
# The sheet stands still before Escape: pressed while it still slides in, Escape reaches the page.
settle 1
"$xtool" key Escape
settle 2
click_element "Unggah"
poll 60 requested POST /drive/api/files || fail "nothing was uploaded"
shows "tersimpan di" --contains || fail "the saved toast did not show"
shot share-saved
echo "share program test passed"
