#!/usr/bin/env bash
# Shared files filed in the user's records: VeltoOne under a private Xvfb against the demo
# back-end, signed in with the demo code; a later launch with a photo opens "Bagikan ke Velto Duz",
# "Data Pribadi" names no document type before the privacy notice is accepted and, once it is,
# files the photo as a KTP, and the toast's "Lihat" opens the personal data's documents; back on
# the share screen a certificate is filed under the name typed for it; the chat sheet leaves out a
# channel nobody may post in, a group refuses the first send and takes the second, which opens
# it; a new launch's "Reimburse" opens the claim form with the photo as its receipt.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each step is written there.
# Usage: share_records_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool> [--dark]
set -euo pipefail
test_name="share records program test"
program=$1
demo=$2
xtool=$3
theme=${4:-}
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json
pictures=$(dirname "$0")/pictures

. "$(dirname "$0")/x_session.sh"
screen_size=${VELTO_SCREEN_SIZE:-1280x1000}
start_demo_program --find --no-start $theme
mkdir -p "$work/home/Unduhan"
cp "$pictures/asset-label-ast-0003.png" "$work/home/Unduhan/ktp.png"
start_program
shows() { poll 30 find_element "$@" >/dev/null; }

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

launch_again "$work/home/Unduhan/ktp.png"
shows "Data Pribadi" || { shot share-records-missing; fail "the share screen did not offer Data Pribadi"; }
settle 2
shot share-records-screen
wheel_into_window "Data Pribadi" || fail "\"Data Pribadi\" did not come into the window"
# Before the privacy notice is accepted the server names no document types.
click_element "Data Pribadi"
shows "Belum ada jenis dokumen yang bisa diunggah." ||
    { shot share-no-types-missing; fail "the no-types toast did not show"; }
shot share-personal-no-types
# The demo's personal data area asks for a signed-in user's token, as the server does.
curl -fsS -X POST -H 'Content-Type: application/json' -H 'Authorization: Bearer demo-access-token-1' \
    -d '{"accept": true, "version": "2026.1"}' \
    "$base/personal/me/consent" >/dev/null || fail "the privacy notice was not accepted"
click_element "Data Pribadi"
shows "Simpan sebagai" || { shot share-types-missing; fail "the document types did not show"; }
shot share-personal-types
click_element "KTP"
poll 60 requested POST /personal/me/documents || fail "nothing was filed"
shows "KTP tersimpan — menunggu verifikasi HR." || { shot share-filed-missing; fail "the filed toast did not show"; }
shot share-personal-filed
click_element "Lihat"
shows "Dokumen" || { shot share-documents-missing; fail "the personal data did not open"; }
settle 2
shot share-personal-documents

# Back on the share screen: a type that holds several documents asks for the document's name.
"$xtool" key Escape
shows "Bagikan ke Velto Duz" || fail "the share screen did not come back"
wheel_into_window "Data Pribadi" || fail "\"Data Pribadi\" did not come into the window"
click_element "Data Pribadi"
click_element "Sertifikat"
shows "Nama sertifikat" || { shot share-name-missing; fail "the name dialog did not open"; }
wait_for_element "Mis. SKA Ahli Arsiparis 2025" --focused || fail "the name field did not take the focus"
"$xtool" type "SKA Ahli Arsiparis 2025"
settle 1
shot share-personal-name
# (Return confirms: the screen behind the dialog has a "Simpan" of its own, its section title.)
"$xtool" key Return
shows "Sertifikat tersimpan — menunggu verifikasi HR." ||
    { shot share-named-missing; fail "the named document was not filed"; }
[ "$(count POST /personal/me/documents)" -eq 2 ] || fail "the certificate was not filed"

# The chat sheet leaves out the channel nobody may post in; the night shift's group refuses the
# first message, and sending again reaches it and opens it.
click_element_until_shown "Kirim ke chat" "Cari percakapan" || fail "the chat sheet did not open"
click_element "Cari percakapan"
"$xtool" type "Pengumuman"
shows "Tidak ditemukan" || { shot share-channel-listed; fail "the closed channel was offered"; }
shot share-chat-no-channel
"$xtool" key ctrl+a
"$xtool" type "Shift"
click_element "Shift Gudang Malam"
shows "1 dipilih" || { shot share-group-not-picked; fail "the group was not picked"; }
click_element "Kirim"
poll 60 requested POST /chat/api/conversations/g_shift/messages || fail "nothing was sent"
shows "Pesan gagal terkirim. Coba lagi sebentar." --contains ||
    { shot share-failed-send-missing; fail "the failed send was not told"; }
shot share-chat-failed
click_element_until_shown "Kirim ke chat" "Cari percakapan" || fail "the chat sheet did not open"
click_element "Cari percakapan"
"$xtool" type "Shift"
click_element "Shift Gudang Malam"
shows "1 dipilih" || fail "the group was not picked again"
click_element "Kirim"
poll 60 count_above count POST /chat/api/conversations/g_shift/messages 1 ||
    fail "the second send did not go"
shows "Dilihat 0 orang" --contains || { shot share-group-missing; fail "the sent photo did not show in the group"; }
settle 2
shot share-chat-group

# A new launch: the receipt goes to a reimbursement claim.
launch_again "$work/home/Unduhan/ktp.png"
shows "Data Pribadi" || fail "the share screen did not open again"
wheel_into_window "Reimburse" || fail "\"Reimburse\" did not come into the window"
click_element "Reimburse"
shows "Ajukan reimbursement" || { shot share-claim-missing; fail "the claim form did not open"; }
settle 2
shot share-claim-form
echo "share records program test passed"
