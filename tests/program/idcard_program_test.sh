#!/usr/bin/env bash
# The employee ID card as a person uses it: VeltoOne under a private Xvfb against the demo
# back-end. The profile's ID card row opens the own card, which turns to its QR with the countdown
# and is saved as a print PDF; a colleague's card from the directory is printed sealed with the
# company stamp and a director's signature, shows the new print in its list, and a print is
# revoked after asking. Every control is found by its name where it is at the moment.
# With VELTO_SCREENSHOT_DIR set, pictures are written there (VELTO_THEME=dark, VELTO_SCREEN_SIZE).
# Usage: idcard_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="idcard program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

screen_size=${VELTO_SCREEN_SIZE:-1280x900}
. "$(dirname "$0")/x_session.sh"
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program "${theme[@]}" --find \
    --logging 'velto.startup.debug=true;velto.router.debug=true'
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2
logged() { grep -q "$1" "$work/program.log"; }
# Scrolls the card page until the element named $1 (options as find_element) is in the window:
# the wheel turns over the side switch, or over the page's note when the switch has gone above.
reveal() {
    local name=$1
    shift
    for attempt in $(seq 1 10); do
        find_element "$name" "$@" >/dev/null && return 0
        if find_element "Depan" >/dev/null; then
            wheel_element "Depan" 3
        else
            wheel_element "Cara verifikasi" 3
        fi
        settle 1
    done
    fail "\"$name\" did not come into the window"
}

# The own card from the profile's ID card row.
for attempt in $(seq 1 10); do
    click_element "Profil"
    poll 5 logged '^velto.router: \[router\] lokasi /profile$' && break
    [ "$attempt" -lt 10 ] || fail "the sidebar did not open the profile tab"
done
click_element_until_exact "Kartu Identitas (ID Card)" GET /idcard/me ||
    fail "the ID card row did not open the card"
poll 20 find_element "Depan" >/dev/null || fail "the own card showed no side switch"
poll 10 find_element "Kartu belum ada fotonya" --contains >/dev/null ||
    fail "the missing photo was not pointed out"
settle 2
shot idcard-front

# Turned to the QR: the countdown to the next code.
click_element "QR" --last
settle 2
reveal "QR berganti otomatis dalam" --contains
settle 2
shot idcard-qr

# The print PDF.
reveal "Simpan / Bagikan"
click_element "Simpan / Bagikan"
click_element_until_exact "PDF siap cetak" POST /idcard/me/print || fail "no print code was asked for"
poll 30 find_element "Simpan / Bagikan" >/dev/null || fail "the export did not finish"

# A colleague's card from the directory.
"$xtool" key Escape
click_element_until "Karyawan" GET /people || fail "the directory was not loaded"
click_element "Cari karyawan"
"$xtool" type "budi santoso"
poll 10 find_element "1 hasil" >/dev/null || fail "the search did not narrow the list to one"
click_element "Budi Santoso" --last
poll 20 find_element "Salin kontak" >/dev/null || fail "the colleague's profile did not open"
for attempt in $(seq 1 10); do
    find_element "ID Card (lihat & cetak)" >/dev/null && break
    wheel_element "Beri Kudos" 3
    settle 1
done
click_element_until_exact "ID Card (lihat & cetak)" GET /idcard/people/usr_budi ||
    fail "the colleague's card did not open"
poll 20 find_element "Depan" >/dev/null || fail "the colleague's card did not show"
reveal "Kartu cetak"
settle 2
shot idcard-colleague
before=$(count GET /idcard/people/usr_budi/printed)

# The sealed print: the stamp and the signature picked, the PDF sealed, the list reloaded.
reveal "Simpan / Bagikan"
click_element "Simpan / Bagikan"
click_element_until_exact "PDF cetak bercap & TTD (HR)" GET /idcard/seals ||
    fail "the stamp library was not asked for"
poll 10 find_element "Bubuhkan & buat PDF" >/dev/null || fail "the seal picker did not open"
settle 1
shot idcard-seals
click_element_until_exact "Bubuhkan & buat PDF" POST /idcard/people/usr_budi/print ||
    fail "no fresh print code was asked for"
poll 60 requested POST /idcard/people/usr_budi/sealed-pdf || fail "the PDF was not sent for sealing"
poll 20 count_above count GET /idcard/people/usr_budi/printed "$before" ||
    fail "the printed cards were not reloaded"

# Revoking the new print, after confirming.
reveal "Cabut kartu" --contains
click_element "Cabut kartu" --contains
poll 10 find_element "Cabut kartu" --last >/dev/null || fail "the revoke dialog did not open"
settle 1
shot idcard-revoke
click_element_until "Cabut kartu" POST /idcard/people/usr_budi/printed/ --last ||
    fail "the print was not revoked"
poll 10 find_element "dicabut" --contains >/dev/null || fail "the revoked print was not shown"
"$xtool" close "$window" || fail "could not close the window"
echo "idcard program test: the own card turned to its QR and was saved as a PDF; a colleague's card was printed sealed and a print revoked"
