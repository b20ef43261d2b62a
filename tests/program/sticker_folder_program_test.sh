#!/usr/bin/env bash
# Stickers brought in from the messaging app's sticker folder: VeltoOne under a private Xvfb
# against the demo back-end, signed in with the demo account's code. First two of the folder's
# stickers are handed to the program by a later launch; the share screen's sticker target takes
# them into a new pack. Then "Kelola stiker" → "Impor dari WhatsApp" shows the folder import's
# introduction; "Buka folder WhatsApp" opens the folder dialog on the home folder, where the
# demo's sticker folder lies (five stickers, one of them twice, and a file that is no picture).
# The grid shows the three not imported yet, all chosen; they go into the pack used last; a sync
# afterwards finds nothing new. Then "Buat stiker" turns a photo into a sticker after a text is
# added in the photo editor. With VELTO_SCREENSHOT_DIR set, pictures of the pages are written
# there.
# Usage: sticker_folder_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="sticker folder program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

screen_size=${VELTO_SCREEN_SIZE:-1280x900}
. "$(dirname "$0")/x_session.sh"
. "$(dirname "$0")/toast_look.sh"
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program "${theme[@]}" --find --no-start \
    --logging 'velto.startup.debug=true;velto.chat.debug=true'
# The demo back-end writes its sample sticker folder at start; the folder dialog opens on the
# home folder.
samples=${TMPDIR:-/tmp}/velto-demo-stiker
poll 20 test -s "$samples/WhatsApp Stickers/STK-salinan.webp" || fail "the demo wrote no sticker folder"
cp -r "$samples/WhatsApp Stickers" "$work/home/Stiker WA"
cp "$(dirname "$0")/../../tools/demo_backend/data/sticker_kopi.png" "$work/home/kopi-pagi.png"
start_program
shows() { poll 30 find_element "$@" >/dev/null; }

# Picks the folder named $1 in the program's own folder dialog: a click on its row opens it, then
# the dialog's button chooses the folder shown.
pick_folder() {
    click_element "$1"
    settle 1
    shot sticker-folder-dialog
    click_element "Pilih folder ini" --last
    settle 1
}

sign_in_to_chat_list

# Two of the folder's stickers shared with the program go through the share screen's sticker
# target into a new pack; the import screen closes when all of them are in.
launch_again "$work/home/Stiker WA/STK-20260001.webp" "$work/home/Stiker WA/STK-20260002.webp"
shows "Stiker VeChat" || fail "the share screen offered no sticker import"
click_element "Stiker VeChat"
shows "Stiker dibagikan" || fail "the sticker target did not open the import screen"
shows "Dari lembar Bagikan" || fail "the import screen did not show the shared files"
shows "Impor (2)" || fail "the shared stickers were not all chosen"
settle 2
shot sticker-shared
click_element "Impor (2)"
shows "Simpan 2 stiker ke…" || fail "the pack chooser did not open for the shared stickers"
click_element "Paket baru \"Stiker WhatsApp\""
shows "2 stiker diimpor." || fail "the shared stickers were not imported"
poll 20 not_showing "Stiker dibagikan" || fail "the import screen did not close after a whole import"
# A narrow window shows the share screen alone: it is closed to reach the navigation.
poll 5 find_element Pesan >/dev/null || click_element "Tutup"
click_element_until Pesan GET /chat/api/conversations || fail "the chat list did not open"
click_element_until "Ayu Lestari" GET /chat/api/conversations/k_ayu/messages ||
    fail "the conversation did not load its history"
click_element_until Stiker GET /chat/api/sticker-packs || fail "the sticker library was not loaded"
click_element "Tambah stiker"
shows "Kelola stiker" || fail "the add menu did not open"
settle 1
click_element "Kelola stiker"
shows "Paket saya" || fail "the sticker manager did not show the user's packs"
settle 1

# The folder import's introduction, then the folder dialog on the home folder.
click_element "Impor dari WhatsApp"
shows "Ambil stiker WhatsApp Anda" || fail "the folder import's introduction did not show"
settle 2
shot sticker-folder-intro
click_element "Buka folder WhatsApp"
shows "Pilih folder stiker" || fail "the folder dialog did not open"
pick_folder "Stiker WA"
shows "Stiker WA" || fail "the picked folder's name did not show"
shows "5 stiker · 2 sudah diimpor · 1 dilewati" ||
    fail "the scan did not find the folder's five stickers, two of them shared before"
shows "Impor (3)" || fail "the new stickers were not all chosen"
settle 2
shot sticker-folder-grid

# Into the pack the shared stickers went to, offered first in the sheet of the packs with room.
click_element "Impor (3)"
shows "Simpan 3 stiker ke…" || fail "the pack chooser did not open"
shows "2/120 stiker · terakhir dipakai" || fail "the pack used last was not marked"
settle 1
shot sticker-folder-target
packs_made=$(count_exact POST /chat/api/sticker-packs)
click_element "Stiker WhatsApp"
shows "3 stiker diimpor." || fail "the import's summary did not show"
[ "$(count_exact POST /chat/api/sticker-packs)" = "$packs_made" ] ||
    fail "a new pack was made although one was chosen"
shows "Semua stiker sudah diimpor" || fail "the imported stickers were still offered"
settle 2
shot sticker-folder-imported

# A sync re-reads the folder and finds nothing new.
before=$(count_prefix POST /chat/api/uploads)
click_element "Sinkronkan"
shows "5 stiker · 5 sudah diimpor · 1 dilewati" || fail "the sync did not know the imported stickers"
[ "$(count_prefix POST /chat/api/uploads)" = "$before" ] || fail "the sync uploaded again"

# A sticker from a photo, edited with a text in the photo editor before it is saved.
click_element "Kembali"
shows "Paket saya" || fail "back did not return to the manager"
click_element "Buat stiker"
shows "Pilih dari galeri" || fail "the studio's source sheet did not open"
click_element "Pilih dari galeri"
settle 2
pick_file "kopi-pagi.png"
shows "Hasil akhir 512×512 px, latar transparan" || fail "the sticker studio did not open"
shows "Hapus latar belum didukung di perangkat ini" || fail "the background switch did not say why it is off"
settle 2
shot sticker-studio
click_element "Edit: potong, teks & emoji"
shows "Teks" || fail "the photo editor did not open"
click_element "Teks"
shows "Ketik teks" || fail "the editor's text sheet did not open"
settle 1
"$xtool" type "Mantap"
click_element "Selesai" --last
poll 10 not_showing "Ketik teks" || fail "the text sheet did not close"
settle 1
click_element "Selesai"
shows "Sudah diedit — ketuk untuk mengedit lagi" || fail "the studio did not take the edited picture"
settle 2
shot sticker-studio-edited
# A new pack without a name is refused with a failure toast; then the sticker goes into one of
# the user's packs.
click_element "Simpan ke paket" --last
click_element "+ Paket baru"
wait_for_element "Nama paket baru" || fail "the studio did not ask for the new pack's name"
# The name it suggests is emptied.
click_element "Nama paket baru"
"$xtool" key ctrl+a BackSpace
# The name's field pushes the save button under the window's edge: the page scrolls to it.
wheel_element "Nama paket baru" 5
settle 1
click_element "Simpan stiker"
poll 10 toast_marked_bad "Isi nama paket baru." ||
    { shot sticker-studio-no-name-missing; fail "the missing name's toast did not show as a failure"; }
shot sticker-studio-no-name
click_element "Simpan ke paket" --last
click_element "Semangat Tim · " --contains
poll 10 not_showing "Nama paket baru" || fail "the studio did not go back to the pack"
posts=$(count_prefix POST /chat/api/sticker-packs/)
click_element "Simpan stiker"
shows "Stiker ditambahkan ke paket \"" --contains || fail "the edited sticker was not saved"
count_above count_prefix POST /chat/api/sticker-packs/ "$posts" ||
    fail "the sticker was not added to a pack"
"$xtool" close "$window" || fail "could not close the window"
echo "sticker folder program test: shared stickers went into a new pack; the folder's" \
    "stickers were found once each and imported into that pack, those shared before known," \
    "and all known at the next sync; a photo became a sticker after an edit"
