#!/usr/bin/env bash
# Signing in by WhatsApp and changing the profile, as a person does at a desk: VeltoOne under a
# private Xvfb against the demo back-end. "Masuk lewat WhatsApp" opens the sheet with its code;
# Escape and "Gunakan cara masuk lain" each leave it and abandon that challenge once; the third
# sheet stays until the demo counts the code as sent, and the program signs in by itself. On the
# profile tab the editor saves a new username, and the tab (reloaded as the editor closes) shows
# it; an empty username is refused with the back-end's text. Pulling the editor down loads it
# again. Two new photos in a row, picked
# from the home folder and cropped, each reach the back-end, and the tab fetches the photo again
# each time although its address stays the same. "Verifikasi" of the linked number ends, a few
# seconds later, with the number shown as verified; a new e-mail address proven with a code
# reaches the card and the tab. Back on the tab, a device is revoked.
# The window opens 2200 high (on a 1280x2240 screen): the whole editor fits without scrolling.
# With VELTO_SCREENSHOT_DIR set, a screenshot of every step.
# Usage: sign_in_whatsapp_profile_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="WhatsApp sign-in and profile program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

screen_size=1280x2240
. "$(dirname "$0")/x_session.sh"
start_demo_program --window 2200 --find --no-start \
    --logging 'velto.startup.debug=true;velto.router.debug=true;velto.profile.debug=true'
cp "$(dirname "$0")/../../tools/demo_backend/data/chat_photo.png" "$work/home/foto-satu.png"
cp "$(dirname "$0")/../../tools/demo_backend/data/letters_stamp.png" "$work/home/foto-dua.png"
start_program
logged() { grep -q "$1" "$work/program.log"; }
shows() { poll 30 find_element "$@" >/dev/null; }
poll 60 logged '^velto.router: \[router\] lokasi /login$' || fail "the login screen did not show"
settle 2

# Opens the WhatsApp sheet with a click and waits for its challenge.
open_sheet() {
    click_element_until_exact "Masuk lewat WhatsApp" POST /auth/wa/start ||
        fail "\"Masuk lewat WhatsApp\" started no challenge"
    shows "Saya sudah kirim" || fail "the sheet did not show its challenge"
}

open_sheet
shot wa-sheet
find_element "Gunakan cara masuk lain" >/dev/null || fail "the sheet has no way back"
"$xtool" key Escape
poll 10 output_is = 1 count POST /auth/wa/cancel || fail "Escape did not abandon the challenge"
poll 10 not_showing "Saya sudah kirim" || fail "Escape did not close the sheet"

open_sheet
click_element "Gunakan cara masuk lain"
poll 10 output_is = 2 count POST /auth/wa/cancel ||
    fail "\"Gunakan cara masuk lain\" did not abandon the challenge"
poll 10 not_showing "Saya sudah kirim" || fail "\"Gunakan cara masuk lain\" did not close the sheet"
find_element "Kirim kode" >/dev/null || fail "the login form did not stay after the sheet closed"

# The third sheet waits: the demo counts the code as sent after a few seconds, the next poll
# signs in, and the sheet goes without abandoning its challenge.
tours=$(tours_shown)
open_sheet
poll 30 requested GET /me || fail "the verified WhatsApp challenge did not sign in"
poll 20 logged '^velto.router: \[router\] lokasi /$' || fail "the shell did not show after signing in"
close_first_tour "$tours"
[ "$(count POST /auth/wa/cancel)" = 2 ] || fail "a verified challenge was abandoned"
settle 2
shot signed-in

for attempt in $(seq 1 10); do
    click_element "Profil"
    poll 5 logged '^velto.router: \[router\] lokasi /profile$' && break
    [ "$attempt" -lt 10 ] || fail "the sidebar did not open the profile tab"
done
shows "dewi.contoh" || fail "the tab did not show the username"

# Opens the editor from the tab and waits for its form.
open_editor() {
    click_element_until_exact "Ubah profil, foto & kanal login" GET /profile ||
        fail "the button did not open the profile editor"
    shows "Simpan profil" || fail "the editor did not show its form"
    settle 1
}
# Gives the editor's username field the text $1.
type_username() {
    local role=entry
    find_element "Username" --role entry >/dev/null || role=text
    click_field "Username" --role "$role"
    "$xtool" key ctrl+a
    if [ -n "$1" ]; then
        "$xtool" type "$1"
    else
        "$xtool" key BackSpace
    fi
    settle 1
}
# Closes the editor by Escape; the tab reloads the account.
close_editor() {
    local accounts
    accounts=$(count GET /me)
    "$xtool" key Escape
    poll 10 output_is -gt "$accounts" count GET /me || fail "closing the editor did not reload the account"
    settle 1
}

open_editor
type_username "dewi.baru"
accounts=$(count GET /me)
click_element_until_exact "Simpan profil" PATCH /profile || fail "\"Simpan profil\" sent nothing"
shows "Profil tersimpan & tersinkron ke seluruh aplikasi VELTO" || fail "the save showed no toast"
poll 10 output_is -gt "$accounts" count GET /me || fail "the save did not reload the account"
shot editor-saved

# An empty username: the back-end refuses it and says why; the field keeps what was typed.
type_username ""
saves=$(count PATCH /profile)
click_element "Simpan profil"
poll 10 output_is -gt "$saves" count PATCH /profile || fail "the empty username was not sent"
shows "Username 3–32 karakter" --contains || fail "the refusal showed no toast with its text"
shot editor-refused
# Back to the saved name, so that leaving asks nothing.
type_username "dewi.baru"
close_editor
shows "dewi.baru" || fail "the profile tab did not show the saved username"
not_showing "dewi.contoh" || fail "the profile tab still showed the old username"
shot tab-saved

# Two photos in a row: each is uploaded, and the tab fetches the photo at its one address again.
change_photo() {
    local uploads fetched
    uploads=$(count POST /profile/avatar)
    fetched=$(count GET /profile/avatar/current)
    # The toast of the change before may still stand over the page for a moment.
    # The text button, after the avatar of the same name (whose tap opens the viewer once a
    # photo shows).
    click_element_until_shown "Ganti foto" "Pilih dari galeri" --last ||
        fail "the photo's source sheet did not open"
    click_element "Pilih dari galeri"
    settle 2
    pick_file "$1"
    shows "Atur foto profil" || fail "the crop page did not open"
    settle 2
    shot "crop-${1%.png}"
    click_element "Pakai"
    poll 20 output_is -gt "$uploads" count POST /profile/avatar || fail "the cropped photo was not uploaded"
    shows "Foto profil diperbarui untuk seluruh ekosistem" || fail "the photo change showed no toast"
    poll 20 output_is -gt "$fetched" count GET /profile/avatar/current ||
        fail "the new photo was not fetched after $1"
    settle 2
    shot "photo-${1%.png}"
}
open_editor
# Pulled down past its top with the mouse, the editor loads its document again.
loads=$(count GET /profile)
set -- $(aim_element "Dipakai di VeChat, Meet, Diradiv, dan aplikasi VELTO lain.")
"$xtool" drag $(($1 + $3 / 2)) $(($2 + $4 / 2)) $(($1 + $3 / 2)) $(($2 + $4 / 2 + 320)) 300 ||
    fail "could not drag the editor down"
poll 10 output_is -gt "$loads" count GET /profile || fail "pulling the editor down did not load it again"
settle 2
change_photo foto-satu.png
change_photo foto-dua.png
shot editor-photo

# A new e-mail address, proven with the code the demo takes: the sheet closes, the card and the
# account, reloaded, carry the new address.
click_element_until_shown "Ganti Email" "Tautkan email" || fail "\"Ganti\" did not open the e-mail sheet"
role=entry
find_element "Email" --role entry >/dev/null || role=text
click_field "Email" --role "$role"
"$xtool" type "dewi.baru@demo.invalid"
click_element_until_exact "Kirim kode" POST /profile/link/request || fail "\"Kirim kode\" sent nothing"
shows "Dikirim lewat email · berlaku 10 menit" || fail "the code field did not show"
code=$(sed -n 's/.*"code": *"\([0-9]*\)".*/\1/p' "$account_file")
"$xtool" type "$code"
click_element_until_exact "Verifikasi" POST /profile/link/verify || fail "\"Verifikasi\" sent nothing"
shows "Email terverifikasi & tertaut" || fail "the linked address showed no toast"
shows "dewi.baru@demo.invalid" || fail "the card did not show the new address"
shot email-linked

# "Verifikasi" of the linked but unverified number opens the sheet on it; once the demo counts
# the code as sent, the sheet closes, and the card, reloaded, reads the number as verified.
click_element_until_exact "Verifikasi Nomor WhatsApp" POST /profile/wa-verify/start ||
    fail "\"Verifikasi\" started no verification"
shows "Verifikasi nomor WhatsApp" || fail "the sheet did not open on the number"
shot number-sheet
shows "Nomor WhatsApp terverifikasi & tertaut" || fail "the verified number showed no toast"
shows "628000000000 · Terverifikasi ✓" || fail "the card did not show the number as verified"
[ "$(count POST /profile/wa-verify/cancel)" = 0 ] || fail "a verified challenge was abandoned"
shot number-verified
close_editor
shows "dewi.baru@demo.invalid" || fail "the profile tab did not show the new address"
shot tab-photo

# Revoking another device asks first; confirmed, the device goes and the list, loaded again,
# lacks it.
lists=$(count GET /devices)
click_element "Cabut"
shows "Cabut akses Ponsel Dewi?" || fail "revoking asked nothing"
# The dialog's button, after the rows' buttons of the same name.
click_element_until_exact "Cabut" POST /devices/dev-phone-1/revoke --last ||
    fail "the confirmation did not revoke the device"
shows "Akses perangkat dicabut." || fail "the revoke showed no toast"
poll 10 output_is -gt "$lists" count GET /devices || fail "the device list was not loaded again"
poll 10 not_showing "Ponsel Dewi" || fail "the revoked device stayed in the list"
find_element "Peramban di PC rumah" >/dev/null || fail "the other device left the list too"
shot tab-revoked
"$xtool" close "$window" || fail "could not close the window"
poll 20 sh -c "! kill -0 $program_pid 2>/dev/null" || fail "the program did not end"
echo "$test_name: the WhatsApp sheet left twice and signed in the third time; the saved" \
    "username and both new photos reached the profile tab; the number was verified"
