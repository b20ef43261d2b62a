#!/usr/bin/env bash
# The asset inventory as a person reaches it: VeltoOne under a private Xvfb against the demo
# back-end, signed in at the keyboard with the demo account's one-time code; the sidebar's
# "Velto Center", the hub's "Daftar aset" (the list loads its first page), the status chip
# "Dipinjam" narrows the list to the lent assets, and the lent laptop opens its page. There the
# asset is taken back ("Kembalikan", "Terima kembali") and lent again to another borrower
# ("Pinjamkan", a name typed into "Nama peminjam", the form's "Pinjamkan"); its history then
# shows both. Every element is found by its name in the program's accessibility tree, and each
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
exit 0
