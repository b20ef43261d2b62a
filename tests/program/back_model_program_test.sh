#!/usr/bin/env bash
# Escape, the desktop's back, closes one layer on every page pushed inside a page: VeltoOne under
# a private Xvfb against the demo back-end, signed in with the demo code. The Center hub's pages
# opened by name ("Lokasi aset", "Riwayat pembelian", "Pengingat aset", "Template kop surat", the
# quick action "Ajukan reimburse") return to the hub, and a claim with an amount asks "Buang
# pengajuan?" from the sidebar and on Escape; the signing page opened from the letters'
# "Perlu tanda tangan" returns to the letters, not to the hub; a posting opened from the job
# board returns to the board, a posting opened in the recruitment workspace to its home. A new
# posting with a typed title asks "Buang perubahan?" when a sidebar entry is clicked ("Lanjut
# menyunting" keeps it) and again on Escape ("Buang" leaves it).
# With VELTO_SCREENSHOT_DIR set, a screenshot of each step is written there.
# Usage: back_model_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="back model program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
# Tall enough that the whole hub shows without scrolling.
screen_size=1280x2000
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program --window 1960 --find "${theme[@]}"
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

escape() {
    echo "$(date +%T) key Escape ($1)" >>"$work/steps.log"
    "$xtool" key Escape
}
# The hub shows, at the top of its own stack: its app bar (with "Buka versi web") is there.
hub_shown() { find_element "Buka versi web" >/dev/null; }
hub_hidden() { ! hub_shown; }

click_element_until "Velto Center" GET /center/api/v1/auth/me ||
    fail "the sidebar's \"Velto Center\" entry did not open the hub"
poll 20 hub_shown || fail "the hub did not show"
poll 15 requested GET /center/api/v1/letters/inbox/signing ||
    fail "the hub did not ask for the letters to sign"
settle 2
shot back-hub

# Each page the hub opens by name: one Escape and the hub shows again.
for entry in "Lokasi aset" "Riwayat pembelian" "Pengingat aset" "Template kop surat" \
    "Ajukan reimburse"; do
    click_element "$entry"
    poll 15 hub_hidden || fail "\"$entry\" did not open its page over the hub"
    settle 2
    shot "back-hub-$(echo "$entry" | tr ' ' '-')"
    escape "$entry"
    poll 10 hub_shown || fail "Escape on \"$entry\" did not bring the hub back"
    settle 1
done

# A claim with an amount typed in asks before it is dropped, from the sidebar as on Escape.
click_element "Ajukan reimburse"
poll 15 hub_hidden || fail "\"Ajukan reimburse\" did not open the claim form"
settle 2
amount_role=entry
find_element "Nominal" --role entry >/dev/null || amount_role=text
click_field "Nominal" --role "$amount_role"
"$xtool" type "150000"
settle 1
click_element "Beranda"
poll 10 find_element "Buang pengajuan?" >/dev/null ||
    fail "the sidebar left the claim with an amount without asking"
shot back-claim-ask
click_element "Batal" --last
poll 10 not_showing "Buang pengajuan?" || fail "\"Batal\" did not close the question"
find_element "Nominal" --role "$amount_role" >/dev/null || fail "\"Batal\" left the claim form"
settle 1
escape "claim with an amount"
poll 10 find_element "Buang pengajuan?" >/dev/null || fail "Escape left the claim without asking"
settle 1
click_element "Buang" --last
poll 10 hub_shown || fail "\"Buang\" on the claim did not bring the hub back"
settle 1

# The letters to sign, and the signing page opened from them: Escape returns to the letters. The
# hub's tile is read out by its label with its count ("Tanda tangan, 2 baru").
click_element_until "Tanda tangan" GET /center/api/v1/letters/inbox/signing --contains --last ||
    fail "\"Tanda tangan\" did not open the letters to sign"
poll 20 find_element "surat menunggu tanda tangan Anda" --contains >/dev/null ||
    fail "the letters to sign did not show"
settle 2
click_element_until "Tanda tangani" GET /center/api/v1/letters/me/signature-profile --last ||
    fail "\"Tanda tangani\" did not open the signing page"
poll 15 find_element "Tanda tangani surat" >/dev/null || fail "the signing page did not show"
settle 2
shot back-sign
escape "Tanda tangani surat"
poll 10 not_showing "Tanda tangani surat" || fail "Escape did not close the signing page"
poll 10 find_element "surat menunggu tanda tangan Anda" --contains >/dev/null ||
    fail "Escape on the signing page did not return to the letters"
hub_hidden || fail "Escape on the signing page went back to the hub, past the letters"
settle 1
escape "letters"
poll 10 hub_shown || fail "Escape on the letters did not return to the hub"

shown() { grep -q "lokasi $1\$" "$work/program.log"; }

# The job board, and a posting on it: Escape returns to the board, not to the search.
open_by_search "status lamaran"
poll 20 requested GET /jobs || fail "the job board did not load"
poll 20 find_element "Staf Arsip Projek" >/dev/null || fail "the open postings were not listed"
settle 1
click_element_until "Staf Arsip Projek" GET /jobs/staf-arsip-projek || fail "the posting did not open"
poll 20 find_element "Lamar" >/dev/null || fail "the posting offered no \"Lamar\""
settle 1
shot back-job
escape "posting"
poll 10 not_showing "Lamar" || fail "Escape did not close the posting"
poll 10 find_element "Lamaran saya" >/dev/null ||
    fail "Escape on the posting did not return to the job board"
settle 1

# The recruitment workspace: a posting of its "Lowongan" tab, then a new posting.
open_by_search "pipeline"
poll 20 requested GET /careers/summary || fail "the recruitment home did not load"
poll 20 find_element "Lowongan baru" >/dev/null || fail "the recruitment home did not show"
settle 1
click_element "Lowongan" --role "push button"
settle 2
click_element_until_shown "Teknisi Gudang" "Sunting" --last ||
    fail "the posting did not open in the recruitment workspace"
poll 15 not_showing "Lowongan baru" || fail "the posting's page did not show"
settle 2
shot back-careers-job
escape "recruitment posting"
poll 10 find_element "Lowongan baru" >/dev/null ||
    fail "Escape on the posting did not return to the recruitment home"
settle 1

# A new posting with a title: the sidebar asks before it drops the title, and so does Escape.
click_element_until_shown "Lowongan baru" "Judul posisi *" --last ||
    fail "the posting editor did not open"
settle 2
# The field itself, not its caption of the same words: the accessibility bridge names a
# single-line input "entry" or "text".
field_role=entry
find_element "Judul posisi *" --role entry >/dev/null || field_role=text
click_field "Judul posisi *" --role "$field_role"
"$xtool" type "Staf Gudang Malam"
settle 1
homes() { grep -c 'lokasi /$' "$work/program.log" || true; }
homes_before=$(homes)
click_element "Beranda"
poll 10 find_element "Buang perubahan?" >/dev/null ||
    fail "the sidebar left the edited posting without asking"
settle 1
shot back-editor-ask
click_element "Lanjut menyunting"
poll 10 not_showing "Buang perubahan?" || fail "\"Lanjut menyunting\" did not close the question"
find_element "Judul posisi *" --contains >/dev/null || fail "\"Lanjut menyunting\" left the editor"
[ "$(homes)" -eq "$homes_before" ] || fail "the sidebar's \"Beranda\" opened Home anyway"
settle 1
escape "editor"
poll 10 find_element "Buang perubahan?" >/dev/null || fail "Escape left the edited posting without asking"
settle 1
click_element "Buang" --last
poll 10 not_showing "Judul posisi *" --contains || fail "\"Buang\" did not leave the editor"
poll 10 find_element "Lowongan baru" >/dev/null || fail "leaving the editor did not return to the recruitment home"

"$xtool" close "$window" || fail "could not close the window"
grep -E 'TypeError|ReferenceError' "$work/program.log" && fail "the program's log has a QML error"
echo "back model program test: Escape closed one layer on each pushed page, and unsaved work asked on every way out"
