#!/usr/bin/env bash
# The asset inventory as a person reaches it: VeltoOne under a private Xvfb against the demo
# back-end, signed in at the keyboard with the demo account's one-time code; the sidebar's
# "Velto Center", the hub's "Daftar aset" (the list loads its first page), the status chip
# "Dipinjam" narrows the list to the lent assets, and the lent laptop opens its page. There the
# asset is taken back ("Kembalikan", "Terima kembali") and lent again to another borrower
# ("Pinjamkan", a name typed into "Nama peminjam", the form's "Pinjamkan"); its history then
# shows both. Back on the list (Escape) the row names the new borrower; on the dashboard an
# asset taken back from its latest activity reads the counts again once its page closes. The
# scanner, without a camera, says why and looks up typed codes: an unknown code and a web address
# that names no asset show "Kode tidak terdaftar" (Escape closes it), a known one its quick
# actions, whose "Pindah" moves the asset; the inventory then shows the new place. Last, a new
# asset is saved from "Aset" and opens its page, and the list then holds it, then retired through
# "Ubah data aset" and deleted, which the list follows; a new location saved
# in "Lokasi aset" is offered by a move's location sheet at once; a photo picked from the file
# dialog shows on the asset's page and, enlarged, zooms with the wheel; a reminder scheduled from
# an asset's page, and one from the reminders list, both show in that list; a letterhead is
# previewed and saved again, and the letterheads are read again. Every element
# is found by its name in the program's accessibility tree, and each
# step waits for the request or the text that shows it landed.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each screen is written there.
# Usage: assets_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="assets program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
screen_size=1280x2000
start_demo_program --window 1960 --find
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

click_element_until "Velto Center" GET /center/api/v1/auth/me ||
    fail "the sidebar's \"Velto Center\" did not open the hub"
settle 1
shot assets-hub

click_element_until "Daftar aset" GET /center/api/v1/assets --contains ||
    fail "\"Daftar aset\" did not open the inventory"
poll 15 find_element "Printer Kantor Lantai 2" --contains >/dev/null ||
    fail "the inventory did not show its assets"
settle 1
shot assets-list

# The status chip "Dipinjam": only the lent assets stay.
click_element "Dipinjam"
poll 15 not_showing "Printer Kantor Lantai 2" --contains ||
    fail "the status chip did not narrow the list"
poll 15 find_element "Laptop Kerja 14 inci" --contains >/dev/null ||
    fail "the lent laptop is not in the narrowed list"
shot assets-filtered

click_element_until "Laptop Kerja 14 inci" GET /center/api/v1/assets/ast-01 --contains ||
    fail "the laptop's page did not load its record"
poll 15 requested GET /center/api/v1/assets/ast-01/events || fail "the history was not loaded"
poll 15 find_element "Sedang dipegang" --contains >/dev/null || fail "the custody card did not show"
settle 1
shot assets-detail

# Taken back: the form "Kembalikan aset" and its "Terima kembali".
click_element "Kembalikan"
poll 15 find_element "Terima kembali" >/dev/null || fail "the return form did not open"
click_element_until "Terima kembali" POST /center/api/v1/assets/ast-01/return ||
    fail "\"Terima kembali\" did not send the return"
shot assets-returned
poll 15 find_element "Pinjamkan" >/dev/null || fail "the returned asset does not offer \"Pinjamkan\""
settle 1

# Lent to another borrower.
click_element "Pinjamkan"
poll 15 find_element "Pinjamkan aset" >/dev/null || fail "the lending form did not open"
# The field lies under its label: the click goes just below the label's text, once the form has
# stopped sliding in (aimed at while it moves, the click took the next field, the name stayed empty
# and the form refused to send).
label=$(find_wait=15 aim_element "Nama peminjam" --contains) || exit 1
set -- $label
"$xtool" click-at $(($1 + $3 / 2)) $(($2 + $4 + $4)) || fail "could not click the borrower's field"
settle 1
"$xtool" type "Rudi Setiadi"
settle 1
shot assets-lend-form
click_element_until "Pinjamkan" POST /center/api/v1/assets/ast-01/assign --last ||
    fail "the form's \"Pinjamkan\" did not send the loan"
poll 15 find_element "Rudi Setiadi" --contains >/dev/null || fail "the new borrower did not show"
settle 1
shot assets-lent-again
poll 15 find_element "Dikembalikan" >/dev/null || fail "the history does not show the return"
poll 15 find_element "Kepada Rudi Setiadi" >/dev/null || fail "the history does not show the loan"

# Back on the inventory (Escape, as a person at a desk leaves a page): the list is read again and
# its row names the new borrower.
lists=$(count_exact GET /center/api/v1/assets)
"$xtool" key Escape
poll 15 count_above count_exact GET /center/api/v1/assets "$lists" ||
    fail "the inventory was not read again after the page closed"
poll 15 find_element "Pemegang: Rudi Setiadi" --contains >/dev/null ||
    fail "the inventory's row does not name the new borrower"

# The dashboard's counts: opened on the tab, and an asset taken back from its latest activity
# (the dashboard is read again by a pull, not when that page closes).
click_element_until "Dasbor" GET /center/api/v1/assets/dashboard || fail "\"Dasbor\" did not load"
poll 15 find_element "Aktivitas terbaru" >/dev/null || fail "the dashboard shows no activity"
settle 1
shot assets-dashboard
click_element_until "Dipinjamkan" GET /center/api/v1/assets/ast-01 --contains ||
    fail "the latest activity did not open its asset"
poll 15 find_element "Kembalikan" >/dev/null || fail "the lent asset does not offer \"Kembalikan\""
click_element "Kembalikan"
click_element_until "Terima kembali" POST /center/api/v1/assets/ast-01/return ||
    fail "\"Terima kembali\" did not send the return"
poll 15 find_element "Pinjamkan" >/dev/null || fail "the returned asset does not offer \"Pinjamkan\""
"$xtool" key Escape
poll 15 find_element "Aktivitas terbaru" >/dev/null || fail "Escape did not bring the dashboard back"
settle 1
shot assets-dashboard-after

# The scanner on a machine without a camera: it says why and takes a typed code. An unknown code
# and a web address that names no asset are both "Kode tidak terdaftar"; Escape closes the sheet.
click_element "Daftar"
click_element_until "Semua status" GET /center/api/v1/assets ||
    fail "\"Semua status\" did not read the whole list again"
click_element "Pindai"
poll 15 find_element "Kamera tidak dapat dibuka" --contains >/dev/null ||
    fail "the scanner does not say why there is no camera"
for code in TIDAK-ADA-99 https://contoh.invalid/assets/bukan-id; do
    click_element "Ketik kode"
    poll 15 find_element "Masukkan kode" >/dev/null || fail "the code prompt did not open"
    lookups=$(count_prefix GET /center/api/v1/assets/lookup)
    "$xtool" type "$code"
    "$xtool" key Return
    poll 15 count_above count_prefix GET /center/api/v1/assets/lookup "$lookups" ||
        fail "the typed code $code was not looked up"
    poll 15 find_element "Kode tidak terdaftar" >/dev/null || fail "$code: no not-found sheet"
    find_element "\"$code\" tidak ditemukan di master aset." >/dev/null ||
        fail "$code: the not-found sheet does not name the code"
    shot assets-scan-unknown
    "$xtool" key Escape
    poll 15 not_showing "Kode tidak terdaftar" || fail "Escape did not close the not-found sheet"
done

# A known code opens its quick actions; "Pindah" moves the asset, which the scanner says, and the
# inventory shows the new place once the scanner closes.
click_element "Ketik kode"
poll 15 find_element "Masukkan kode" >/dev/null || fail "the code prompt did not open"
"$xtool" type "AST-0001"
"$xtool" key Return
poll 15 find_element "Pindah" >/dev/null || fail "the known code did not open its quick actions"
shot assets-scan-quick
click_element "Pindah"
poll 15 find_element "Gudang Cikarang" --contains >/dev/null || fail "the location sheet did not open"
click_element_until "Gudang Cikarang" PUT /center/api/v1/assets/ast-01 --contains ||
    fail "choosing a place did not move the asset"
poll 15 find_element "AST-0001 diperbarui · Tersedia" --contains >/dev/null ||
    fail "the scanner did not say the asset was updated"
shot assets-scan-moved
lists=$(count_exact GET /center/api/v1/assets)
"$xtool" key Escape
poll 15 count_above count_exact GET /center/api/v1/assets "$lists" ||
    fail "the inventory was not read again after the scanner closed"
poll 15 find_element "Lokasi: Gudang Cikarang" --contains >/dev/null ||
    fail "the inventory's row does not show the new place"
shot assets-after-scan

# A new asset from the inventory's "Aset": the form "Aset baru", a name, "Simpan"; the program
# stays up, the new asset's page opens, and the list holds it once that page closes.
click_element "Aset" --last
poll 15 find_element "Aset baru" >/dev/null || fail "the new-asset form did not open"
label=$(find_wait=15 aim_element "Nama aset" --contains) || exit 1
set -- $label
"$xtool" click-at $(($1 + $3 / 2)) $(($2 + $4 + $4)) || fail "could not click the name field"
settle 1
"$xtool" type "Proyektor Aula"
settle 1
shot assets-new-form
click_element_until_exact "Simpan" POST /center/api/v1/assets ||
    fail "\"Simpan\" did not send the new asset"
poll 15 find_element "Proyektor Aula" >/dev/null || fail "the new asset's page did not open"
shot assets-new-detail
lists=$(count_exact GET /center/api/v1/assets)
"$xtool" key Escape
poll 15 count_above count_exact GET /center/api/v1/assets "$lists" ||
    fail "the inventory was not read again after the new asset's page closed"
poll 15 find_element "Proyektor Aula" --contains >/dev/null || fail "the list lacks the new asset"

# Retired through "Ubah data aset" (its status set to "Pensiun"): the page and, once it closes,
# the list show it. Then "Hapus aset", confirmed, removes it: the page closes and the list is
# read again without it.
click_element_until "Proyektor Aula" GET /center/api/v1/assets/ast- --contains ||
    fail "the new asset's page did not open again"
click_element "Lainnya"
click_element "Ubah data aset"
poll 15 find_element "Ubah aset" >/dev/null || fail "the edit form did not open"
click_element "Status: Tersedia"
poll 15 find_element "Pensiun" --last >/dev/null || fail "the status options did not open"
click_element "Pensiun" --last
settle 1
shot assets-retire-form
click_element_until "Simpan" PUT /center/api/v1/assets/ast- ||
    fail "\"Simpan\" did not send the change"
poll 15 find_element "Pensiun" >/dev/null || fail "the page does not show the asset retired"
shot assets-retired
lists=$(count_exact GET /center/api/v1/assets)
"$xtool" key Escape
poll 15 count_above count_exact GET /center/api/v1/assets "$lists" ||
    fail "the inventory was not read again after the retired asset's page closed"
poll 15 find_element "Proyektor Aula" --contains >/dev/null || fail "the retired asset left the list"
click_element_until "Proyektor Aula" GET /center/api/v1/assets/ast- --contains ||
    fail "the retired asset's page did not open"
click_element "Lainnya"
click_element "Hapus aset"
poll 15 find_element "Hapus aset?" >/dev/null || fail "the delete question did not show"
find_element "akan dihapus permanen." --contains >/dev/null || fail "the delete question lacks its text"
shot assets-delete-question
lists=$(count_exact GET /center/api/v1/assets)
click_element_until "Hapus" DELETE /center/api/v1/assets/ast- --last ||
    fail "\"Hapus\" did not delete the asset"
poll 15 count_above count_exact GET /center/api/v1/assets "$lists" ||
    fail "the inventory was not read again after the delete"
poll 15 not_showing "Proyektor Aula" --contains || fail "the deleted asset is still listed"
poll 15 find_element "Aset dihapus" >/dev/null || fail "the delete was not confirmed"
shot assets-deleted

# Types $2 into the form field under the label $1, once the form has stopped sliding in.
type_into() {
    local rect
    rect=$(find_wait=15 aim_element "$1" --contains) || exit 1
    set -- $rect "$2"
    "$xtool" click-at $(($1 + $3 / 2)) $(($2 + $4 + $4)) || fail "could not click the field"
    settle 1
    "$xtool" type "$5"
    settle 1
}

# A new location, saved from "Lokasi aset": the list shows it, and the location sheet of a move
# offers it without the program being started again; a photo picked from the file dialog shows
# on the page and opens enlarged, where the wheel zooms it.
"$xtool" key Escape
click_element_until "Lokasi aset" GET /center/api/v1/assets/locations ||
    fail "the hub's \"Lokasi aset\" did not open the locations"
poll 15 find_element "Gudang Cikarang" --contains >/dev/null || fail "the locations did not show"
click_element "Lokasi" --last
poll 15 find_element "Lokasi baru" >/dev/null || fail "the location form did not open"
type_into "Kode lokasi" "GD-03"
type_into "Nama lokasi" "Gudang Karawang"
shot assets-location-form
click_element_until_exact "Simpan" POST /center/api/v1/assets/locations ||
    fail "\"Simpan\" did not send the new location"
poll 15 find_element "Gudang Karawang" --contains >/dev/null || fail "the new location is not listed"
shot assets-locations-saved
"$xtool" key Escape
click_element_until "Daftar aset" GET /center/api/v1/assets --contains ||
    fail "\"Daftar aset\" did not open the inventory again"
click_element_until "Router Kantor" GET /center/api/v1/assets/ast-06 --contains ||
    fail "the router's page did not load its record"
click_element "Pindah lokasi"
poll 15 find_element "Gudang Karawang" --contains >/dev/null ||
    fail "the move's location sheet does not offer the new location"
click_element_until "Gudang Karawang" PUT /center/api/v1/assets/ast-06 --contains ||
    fail "choosing the new location did not move the asset"
poll 15 find_element "Dipindahkan ke Gudang Karawang" >/dev/null || fail "the move was not confirmed"
shot assets-moved-to-new-location
poll 15 find_element "Gudang Karawang · GD-03" --contains >/dev/null ||
    fail "the page does not show the new place"
shot assets-moved-to-new-location

# A photo: without a camera "Ambil foto" says so, "Pilih dari galeri" takes a picture from the
# program's file dialog and uploads it; the page shows it, a click enlarges it, the wheel zooms
# it, and Escape closes it.
click_element "Foto"
poll 15 find_element "Ambil foto" >/dev/null || fail "the photo's source sheet did not open"
shot assets-photo-sources
"$xtool" key Escape
poll 15 not_showing "Ambil foto" || fail "Escape did not close the photo's source sheet"
base64 -d >"$work/home/foto-router.png" <<'PNG'
iVBORw0KGgoAAAANSUhEUgAAACgAAAAeCAIAAADRv8uKAAAAK0lEQVR42u3NMQ0AAAgDsClBIuoQiAw4mvRvqudExGKxWCwWi8VisVj8N16CJNxMFQm5egAAAABJRU5ErkJggg==
PNG
click_element "Foto"
click_element "Pilih dari galeri"
uploads=$(count_exact POST /center/api/v1/assets/ast-06/photo)
pick_file "foto-router.png"
poll 15 count_above count_exact POST /center/api/v1/assets/ast-06/photo "$uploads" ||
    fail "the picked photo was not uploaded"
poll 15 find_element "Foto diperbarui" >/dev/null || fail "the upload was not confirmed"
poll 15 find_element "Foto aset, ketuk untuk memperbesar" >/dev/null ||
    fail "the page does not show the new photo"
shot assets-photo
click_element "Foto aset, ketuk untuk memperbesar"
poll 15 find_element "Foto aset" >/dev/null || fail "the photo did not open enlarged"
settle 1
wheel_element "Foto aset" -3
settle 1
shot assets-photo-zoomed
"$xtool" key Escape
poll 15 not_showing "Foto aset" || fail "Escape did not close the enlarged photo"

# The barcode card's copy button says the code is copied; "Surat jalan" opens the goods of a new
# delivery order with this asset on it, and Escape leaves it without an order.
click_element "Salin kode barcode"
poll 15 find_element "Kode disalin" >/dev/null || fail "copying the barcode was not confirmed"
click_element "Surat jalan"
poll 15 find_element "Barang surat jalan" >/dev/null || fail "the delivery order's goods did not open"
poll 15 find_element "Router Kantor" --contains >/dev/null || fail "the asset is not among the goods"
shot assets-delivery-goods
orders=$(count_prefix POST /center/api/v1/assets/delivery-orders)
"$xtool" key Escape
poll 15 not_showing "Barang surat jalan" || fail "Escape did not leave the goods"
[ "$(count_prefix POST /center/api/v1/assets/delivery-orders)" = "$orders" ] ||
    fail "leaving the goods made a delivery order"

# A reminder scheduled from the asset's page: the form is filled from the asset, "Jadwalkan"
# schedules it, and the reminders list, opened afterwards, shows it first.
click_element "Pengingat"
poll 15 find_element "Jadwalkan" >/dev/null || fail "the reminder form did not open"
poll 15 find_element "Router Kantor" --contains >/dev/null || fail "the reminder form is not for the asset"
shot assets-reminder-form
click_element_until_exact "Jadwalkan" POST /center/api/v1/assets/reminders ||
    fail "\"Jadwalkan\" did not schedule the reminder"
poll 15 find_element "Pengingat dijadwalkan" >/dev/null || fail "the reminder was not confirmed"
"$xtool" key Escape
settle 1
"$xtool" key Escape
click_element_until "Pengingat aset" GET /center/api/v1/assets/reminders ||
    fail "the hub's \"Pengingat aset\" did not open the reminders"
poll 15 find_element "Router Kantor" --contains >/dev/null || fail "the new reminder is not listed"
# From the list's own "Pengingat": without an asset the message is typed, and the list is read
# again once it is scheduled.
click_element "Pengingat" --last
poll 15 find_element "Jadwalkan" >/dev/null || fail "the list's reminder form did not open"
# The field itself, which takes the keyboard: the sidebar's "Pesan" comes before the form's.
click_field "Pesan" --contains --last
"$xtool" type "Cek stok kertas gudang."
settle 1
reads=$(count_exact GET /center/api/v1/assets/reminders)
click_element_until_exact "Jadwalkan" POST /center/api/v1/assets/reminders ||
    fail "\"Jadwalkan\" did not schedule the list's reminder"
poll 15 count_above count_exact GET /center/api/v1/assets/reminders "$reads" ||
    fail "the reminders were not read again after scheduling"
poll 15 find_element "Cek stok kertas gudang." --contains >/dev/null ||
    fail "the list's new reminder is not listed"
shot assets-reminders-after

# The letterheads: a row's sheet previews the template (Escape closes the preview), and a change
# saved from "Ubah" reads the list again.
"$xtool" key Escape
click_element_until "Template kop surat" GET /center/api/v1/assets/letterhead-templates ||
    fail "the hub's \"Template kop surat\" did not open the letterheads"
click_element "Kop Cabang Bandung" --contains
poll 15 find_element "Pratinjau" >/dev/null || fail "the template's sheet did not open"
click_element "Pratinjau"
settle 2
shot assets-letterhead-preview
"$xtool" key Escape
settle 1
click_element "Kop Cabang Bandung" --contains
poll 15 find_element "Ubah" >/dev/null || fail "the template's sheet does not offer \"Ubah\""
click_element "Ubah"
poll 15 find_element "Ubah template" >/dev/null || fail "the template form did not open"
reads=$(count_exact GET /center/api/v1/assets/letterhead-templates)
click_element_until_exact "Simpan" PUT /center/api/v1/assets/letterhead-templates/lh-2 ||
    fail "\"Simpan\" did not send the template"
poll 15 count_above count_exact GET /center/api/v1/assets/letterhead-templates "$reads" ||
    fail "the letterheads were not read again after the save"
poll 15 find_element "Kop Cabang Bandung" --contains >/dev/null || fail "the saved template is not listed"
shot assets-letterheads-after
exit 0
