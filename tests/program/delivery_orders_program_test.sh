#!/usr/bin/env bash
# The asset scanner and a delivery order as a person reaches them: VeltoOne under a private Xvfb
# against the demo back-end (no camera here, so the scanner shows its camera panel). From the
# Center hub's "Pindai aset" a code is typed ("Ketik kode", "Cari"); the quick sheet's "Pindah"
# moves the asset to another location. Then the hub's "Surat jalan": a new order whose item is
# taken with the items page's "Pindai" (the scanner in pick mode, a label's picture from
# "Dari galeri"; a mouse drag to the left removes it, and it is scanned again), saved as a draft,
# issued ("Terbitkan"), printed ("Cetak"), and its public link copied from the "Tautan publik"
# sheet. Every element is found by its name in the
# program's accessibility tree, and each step waits for the request or the text that shows it.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each screen is written there.
# Usage: delivery_orders_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
#        <velto-label-picture>
set -euo pipefail
test_name="delivery orders program test"
program=$1
demo=$2
xtool=$3
label_picture=$4
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
screen_size=1280x2000
start_demo_program --window 1960 --no-start --find
# The picture of AST-0003's printed label (its QR code carries the asset's address), in the home
# folder the file dialog opens on.
"$label_picture" "https://center.demo.invalid/assets/AST-0003" "$work/home/asset-label-ast-0003.png" ||
    fail "the label picture was not drawn"
start_program
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

click_element_until "Velto Center" GET /center/api/v1/auth/me ||
    fail "the sidebar's \"Velto Center\" did not open the hub"
settle 1

# The scanner: no camera on this machine, so its panel offers the typed code.
click_element "Pindai aset"
poll 15 find_element "Ketik kode" >/dev/null || fail "the scanner did not open"
poll 15 find_element "Kamera tidak dapat dibuka" --contains >/dev/null ||
    fail "the scanner did not say that the camera cannot be opened"
# The camera was looked for through the media part, which the scanner loaded.
grep -q /data/libvelto_media.so <<<"$(program_maps)" ||
    fail "the scanner looked for a camera without the media part"
settle 1
shot scanner
click_element "Ketik kode"
poll 15 find_element "Masukkan kode" >/dev/null || fail "the code prompt did not open"
settle 1
"$xtool" type "AST-0002"
click_element_until "Cari" GET /center/api/v1/assets/lookup --last ||
    fail "\"Cari\" did not look the code up"
poll 15 find_element "Laptop Desain 16 inci" >/dev/null || fail "the quick sheet did not show"
settle 1
shot scanner-quick-sheet
click_element "Pindah"
poll 15 find_element "Gudang Cikarang" >/dev/null || fail "the location sheet did not show"
settle 1
click_element_until "Gudang Cikarang" PUT /center/api/v1/assets/ast-02 ||
    fail "choosing a location did not move the asset"
poll 15 find_element "AST-0002 diperbarui" --contains >/dev/null ||
    fail "the move was not confirmed"
poll 15 find_element "BARU DIPINDAI" >/dev/null || fail "the recent assets did not show"
settle 1
shot scanner-moved
click_element "Kembali"
settle 1

# A delivery order with a scanned item, issued and printed.
click_element_until "Surat jalan" GET /center/api/v1/assets/delivery-orders ||
    fail "the hub's \"Surat jalan\" did not open the delivery orders"
poll 15 find_element "SJ/2026/0003" >/dev/null || fail "the delivery orders did not show"
settle 1
shot delivery-orders
click_element "Surat jalan baru"
poll 15 find_element "Barang surat jalan" >/dev/null || fail "the items page did not open"
click_element "Pindai" --role "push button"
poll 15 find_element "Pindai untuk menambah" >/dev/null || fail "the scanner did not open in pick mode"
settle 1
# The printed label's picture, read from the gallery.
lookups=$(count_prefix GET /center/api/v1/assets/lookup)
click_element "Dari galeri"
pick_file "asset-label-ast-0003.png"
poll 15 count_above count_prefix GET /center/api/v1/assets/lookup "$lookups" ||
    fail "the label's picture was not read and looked up"
poll 15 find_element "Printer Kantor Lantai 2" >/dev/null || fail "the scanned asset was not added"
settle 1
shot delivery-items
# The mouse drags the row to the left: it is removed, and the page says it has no goods.
row=$(find_element "Printer Kantor Lantai 2") || fail "the item's row did not show"
set -- $row
"$xtool" drag $(($1 + $3 * 4 / 5)) $(($2 + $4 / 2)) $(($1 + $3 / 5)) $(($2 + $4 / 2)) 0 ||
    fail "could not drag the item's row"
poll 15 find_element "Belum ada barang" >/dev/null || fail "dragging the row to the left did not remove it"
not_showing "Printer Kantor Lantai 2" || fail "the removed item still shows"
# Scanned again, for the order below.
click_element "Pindai" --role "push button"
poll 15 find_element "Pindai untuk menambah" >/dev/null || fail "the scanner did not open again"
settle 1
lookups=$(count_prefix GET /center/api/v1/assets/lookup)
click_element "Dari galeri"
pick_file "asset-label-ast-0003.png"
poll 15 count_above count_prefix GET /center/api/v1/assets/lookup "$lookups" ||
    fail "the label's picture was not read again"
poll 15 find_element "Printer Kantor Lantai 2" >/dev/null || fail "the scanned asset was not added again"
settle 1
click_element_until "Lanjut · 1 barang" GET /center/api/v1/assets/letterhead-templates ||
    fail "\"Lanjut\" did not open the letter's form"
poll 15 find_element "Detail surat jalan" >/dev/null || fail "the letter's form did not show"
settle 1
click_element_until "Simpan sebagai draf" POST /center/api/v1/assets/delivery-orders ||
    fail "the form did not save the draft"
poll 15 find_element "Terbitkan" >/dev/null || fail "the new order's page did not show"
settle 1
shot delivery-order-draft
click_element "Terbitkan"
poll 15 find_element "Terbitkan surat jalan?" >/dev/null || fail "the issue question did not show"
click_element_until "Terbitkan" POST /center/api/v1/assets/delivery-orders/ --last ||
    fail "confirming did not issue the order"
poll 15 find_element "Tandai terkirim" >/dev/null || fail "the issued order did not offer delivery"
settle 1
shot delivery-order-issued
click_element_until "Cetak" GET /center/api/v1/assets/delivery-orders/ ||
    fail "\"Cetak\" did not fetch the letter"
poll 15 find_element "Buka" >/dev/null || fail "the printed letter was not offered"
shot delivery-order-printed
"$xtool" key Escape
poll 10 not_showing "Bagikan / simpan" || fail "Escape did not close the letter's offer"
settle 1

# The public link: the sheet offers it, "Salin tautan" copies it.
click_element_until "Tautan publik" POST /center/api/v1/assets/delivery-orders/ ||
    fail "\"Tautan publik\" did not ask for the link"
poll 15 find_element "Salin tautan" >/dev/null || fail "the link's sheet did not show"
poll 15 find_element "Buka di browser" >/dev/null || fail "the link's sheet has no \"Buka di browser\""
settle 1
shot delivery-order-link
click_element "Salin tautan"
poll 15 find_element "Tautan disalin" >/dev/null || fail "copying the link was not confirmed"
exit 0
