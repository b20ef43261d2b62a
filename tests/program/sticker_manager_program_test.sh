#!/usr/bin/env bash
# The user's own stickers as a person looks after them: VeltoOne under a private Xvfb against the
# demo back-end, signed in with the demo account's code, then "Ayu Lestari" from the chat list.
# The sticker panel's "Tambah stiker" menu opens "Kelola stiker"; there a new pack is made, a
# picture file is added to it, the demo's sample sticker archive is imported into a pack of its
# own through the import screen's file choice, a sticker is deleted from a pack after asking, and back in the panel a sticker is made a
# favourite. Everything is found by its name. With VELTO_SCREENSHOT_DIR set, pictures of the
# pages are written there.
# Usage: sticker_manager_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="sticker manager program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

screen_size=${VELTO_SCREEN_SIZE:-1280x900}
. "$(dirname "$0")/x_session.sh"
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program "${theme[@]}" --find --no-start \
    --logging 'velto.startup.debug=true;velto.chat.debug=true'
# The demo back-end writes its sample archive at start; the file dialog opens on the home folder.
samples=${TMPDIR:-/tmp}/velto-demo-stiker
poll 20 test -s "$samples/stiker-kantor.wastickers" || fail "the demo wrote no sample archive"
cp "$samples/stiker-kantor.wastickers" "$work/home/"
cp "$(dirname "$0")/../../tools/demo_backend/data/sticker_kopi.png" "$work/home/kopi-pagi.png"
start_program
shows() { poll 30 find_element "$@" >/dev/null; }

sign_in_to_chat_list
click_element_until "Ayu Lestari" GET /chat/api/conversations/k_ayu/messages ||
    fail "the conversation did not load its history"
click_element_until Stiker GET /chat/api/sticker-packs || fail "the sticker library was not loaded"
shows "Tambah stiker" || fail "the sticker page has no add button"
click_element "Tambah stiker"
shows "Kelola stiker" || fail "the add menu did not open"
settle 1
shot sticker-add-menu
click_element "Kelola stiker"
shows "Paket saya" || fail "the sticker manager did not show the user's packs"
shows "Semangat Tim" || fail "the manager did not list the own pack"
settle 2
shot sticker-manager

# A new pack.
click_element "Paket baru"
shows "Nama paket" || fail "the new pack's form did not open"
settle 1
click_element "Nama paket"
"$xtool" type "Paket Jalan" || fail "could not type the pack's name"
click_element "Simpan"
poll 10 requested POST /chat/api/sticker-packs || fail "the pack was not created"
shows 'Paket "Paket Jalan" dibuat' || fail "the new pack was not confirmed"
shows "Paket Jalan" || fail "the new pack did not appear in the manager"
settle 1
shot sticker-manager-new-pack

# A picture file into it, through the pack's menu.
click_element "Paket Jalan"
shows "0/120 stiker" || fail "the new pack's page did not open"
click_element "Opsi paket"
shows "Tambah dari berkas" || fail "the pack's menu did not open"
click_element "Tambah dari berkas"
settle 2
pick_file "kopi-pagi.png"
poll 20 count_above count_prefix POST /chat/api/sticker-packs/pk_u 0 || fail "the picture was not added"
shows "1 stiker ditambahkan." || fail "the summary of the added picture did not show"
shows "1/120 stiker" || fail "the pack's page did not follow the added sticker"
settle 2
shot sticker-pack-added

# A sticker of the pack is deleted after asking.
right_click_element "Stiker"
shows "Hapus stiker?" || fail "deleting a sticker did not ask first"
settle 1
click_element Hapus --last
poll 10 count_above count_prefix DELETE /chat/api/stickers/st_u 0 || fail "the sticker was not deleted"
shows "0/120 stiker" || fail "the pack's page did not follow the deletion"
# The question fades out after the answer; until it is gone its overlay takes the next click.
poll 10 not_showing "Hapus stiker?" || fail "the question did not close"
settle 1
click_element "Kembali"
shows "Paket saya" || fail "back did not return to the manager"

# The sample archive becomes a pack of its own, from the import screen's file choice.
click_element "Impor dari WhatsApp"
shows "Pilih berkas .wastickers / .webp" || fail "the import screen did not offer picking files"
click_element "Pilih berkas .wastickers / .webp"
settle 2
pick_file "stiker-kantor.wastickers"
shows "Impor paket WhatsApp" || fail "the import did not ask for the pack's name"
shows "8 stiker siap diimpor." || fail "the import did not count the archive's stickers"
settle 1
shot sticker-import-form
click_element "Impor"
shows "8 stiker ditambahkan." || fail "the archive's stickers were not added"
# The summary shows as the upload dialog starts to fade out: a click before that dialog is gone
# is taken by its overlay, and the import screen stays.
poll 10 not_showing "Mengunggah stiker" || fail "the upload dialog did not close"
settle 1
click_element "Kembali"
shows "Paket saya" || fail "back did not return from the import screen to the manager"
shows "Stiker Kantor Demo" || fail "the imported pack is not listed"
settle 2
shot sticker-manager-imported
click_element "Kembali"

# Back in the panel: a sticker becomes a favourite through its sheet.
shows "Tambah stiker" || fail "back did not return to the sticker panel"
click_element "Kantor Ceria"
settle 1
right_click_element "Stiker ☕"
shows "Tambah ke favorit" || fail "the sticker's sheet did not open"
click_element "Tambah ke favorit"
poll 10 requested POST /chat/api/stickers/favorites || fail "the favourite was not posted"
shows "Ditambahkan ke favorit" || fail "the favourite was not confirmed"
settle 1
shot sticker-favourite
"$xtool" close "$window" || fail "could not close the window"
echo "sticker manager program test: a pack was made, a picture added and deleted, the sample" \
    "archive imported and a sticker made a favourite"
