#!/usr/bin/env bash
# The learning side of the assessments as a person uses it: VeltoOne under a private Xvfb against
# the demo back-end, signed in with the demo account's one-time code. The apps grid's "Asesmen
# Kearsipan" opens the hub, which celebrates the badge not seen yet and shows the competency map
# of the first track; the switcher shows the other track, whose material opens from the app bar.
# A unit is read, its link to another unit followed, that unit marked read, and back on the list
# the progress has moved. From the hub's certificates one opens; its PDF is viewed and zoomed, and
# its verification link copied to the clipboard.
# With VELTO_SCREENSHOT_DIR set, pictures are written there; VELTO_SCREEN_SIZE ("420x860") asks
# for another screen, VELTO_WALK_DARK=1 for the dark palette.
# Usage: assessment_learning_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="assessment learning program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
. "$(dirname "$0")/assessment_walk.sh"
. "$(dirname "$0")/engage_walk.sh"
require_tools xclip
dark=()
[ -n "${VELTO_WALK_DARK:-}" ] && dark=(--dark)
start_demo_program "${window_size[@]}" "${dark[@]}" --find \
    --logging 'velto.startup.debug=true;velto.router.debug=true;velto.assessment.debug=true'
shown() { grep -q "lokasi $1\$" "$work/program.log"; }
# The text on the clipboard, asked of its owner the way any other program pastes it.
clipboard() { timeout 10 xclip -o -selection clipboard 2>/dev/null || true; }
# Clicks the start of the text block whose words begin with $1: a link that opens a paragraph.
click_text_start() {
    local rect
    rect=$(poll "${find_wait:-30}" find_element "$1" --contains) || fail "\"$1\" did not show"
    set -- $rect
    echo "$(date +%T) click the start of a text" >>"$work/steps.log"
    "$xtool" click-at $(($1 + 24)) $(($2 + 10)) || fail "could not click at $1,$2"
}

sign_in_with_code
open_assessment_hub

# One celebration of the badge not seen yet, then the hub with the first track's map.
wait_for_element "Keren!" || fail "the hub did not celebrate the new badge"
shot asm-hub-celebration
click_element_until "Keren!" POST /assessment/badges/seen || fail "the celebration did not close"
wait_for_element "skor terbaik" || fail "the hub shows no standing"
shot asm-hub
wheel_into_window "Garis hijau = ambang kompeten (70)." --contains ||
    fail "the first track shows no competency map"
wait_for_any "Peta kompetensi" --role image --or "Peta kompetensi" --last ||
    fail "the map is not drawn"
shot asm-hub-radar
# Back to the top, where the switcher stands (what lies above the window is not found).
"$xtool" wheel "$window" 200 400 -25 || fail "could not turn the wheel over the window"
settle 1
wheel_into_window "Track PAD: Arsip Dinamis" || fail "the track switcher is missing"
click_element "Track PAD: Arsip Dinamis"
wait_for_element "Latihan Penyusutan Arsip" || fail "the switcher did not show the second track"
shot asm-hub-pad

# The second track's material, from the app bar.
click_element_until "Materi" GET /assessment/curriculum || fail "\"Materi\" did not open the material"
wait_for_element "Lanjutkan: Jadwal Retensi" || fail "the second track's page was not shown first"
wait_for_element "0/2" || fail "the track's read count is wrong"
shot asm-materi
click_element_until "Pemindahan Arsip Inaktif" GET /assessment/units/u-pemindahan ||
    fail "the unit did not open"
wait_for_element "Daftar arsip usul pindah" || fail "the unit's material was not rendered"
shot asm-unit
wheel_into_window "Jadwal Retensi menentukan" --contains || fail "the unit's link is missing"
before=$(count_exact GET /assessment/units/u-retensi)
click_text_start "Jadwal Retensi menentukan"
poll 15 count_above count_exact GET /assessment/units/u-retensi "$before" ||
    fail "the link did not open the other unit"
wait_for_element "Membaca jadwal retensi" || fail "the linked unit's material was not rendered"
shot asm-unit-linked
click_element_until "Tandai sudah dibaca" POST /assessment/units/u-retensi/read ||
    fail "the read mark was not sent"
wait_for_element "Sudah dibaca" || fail "the unit does not show it was read"
shot asm-unit-read

# Back through the chain of units to the list, whose count has moved.
click_element "Kembali"
wait_for_element "Daftar arsip usul pindah" || fail "back did not return to the first unit"
settle 1
click_element "Kembali"
wait_for_element "Lanjutkan: Pemindahan Arsip Inaktif" || fail "the list did not reload its progress"
wait_for_element "1/2" || fail "the track's read count did not move"
shot asm-materi-read
settle 1
click_element "Kembali"

# A certificate: its face, its PDF zoomed, its verification link copied.
wait_for_element "skor terbaik" || fail "back did not return to the hub"
wheel_into_window "Sertifikat Kearsipan Dasar · Terampil" || fail "the hub lists no certificate"
click_element "Sertifikat Kearsipan Dasar · Terampil"
wait_for_element "Detail" || fail "the certificate did not open"
wait_for_element "VDZ-ASM-0042" || fail "the certificate's number is missing"
shot asm-certificate
click_element_until "Lihat PDF" GET /assessment/certificates/VDZ-ASM-0042/pdf ||
    fail "the certificate's PDF was not downloaded"
wait_for_element "Halaman sertifikat, 100%" || fail "the PDF preview did not open"
settle 2
shot asm-certificate-pdf
"$xtool" key ctrl+equal
"$xtool" key ctrl+equal
wait_for_element "Halaman sertifikat, 225%" || fail "the PDF did not zoom"
settle 2
shot asm-certificate-zoomed
click_element "Tutup pratinjau"
wait_for_element "Lihat PDF" || fail "the preview did not close"
settle 1
wheel_into_window "Salin" || fail "the verification block is missing"
click_element "Salin"
wait_for_element "Tautan verifikasi disalin" || fail "copying gave no toast"
poll 10 sh -c "$(declare -f clipboard); clipboard | grep -q '/v/sertifikat/VDZ-ASM-0042\$'" ||
    fail "the verification link is not on the clipboard"
shot asm-certificate-copied
"$xtool" close "$window" || fail "could not close the window"
echo "assessment learning program test: the hub celebrated a badge and showed the competency map," \
    "the other track's material was read through a link with a read mark, and a certificate's PDF" \
    "was zoomed and its link copied"
