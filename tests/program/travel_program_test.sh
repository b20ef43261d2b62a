#!/usr/bin/env bash
# Business travel as a person reaches it: VeltoOne under a private Xvfb against the demo
# back-end, signed in with the demo account's one-time code. Home's "Semua fitur" grid offers
# "Perjalanan Dinas", which opens the trip list with the demo's trips; "Ajukan perjalanan" opens the
# request form, where the title, the purpose, another place, the dates (the picker's proposal), a
# cost line and two itinerary entries are filled in before "Simpan draf" saves the draft and opens
# its page. There the draft is sent ("Ajukan"); it waits for her superior, so she is offered no
# approval of it. Her team's request on the "Persetujuan" tab she approves as its leader
# ("Setujui") and then the budget ("Setujui anggaran"), which her rights allow. On her own
# approved trip the report is drafted by the AI from field notes and handed in, which ends the
# trip. The list lines shift while pages arrive: every control is found by its text where it is.
# With VELTO_SCREENSHOT_DIR set, pictures are written there.
# Usage: travel_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="travel program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
screen_size=1280x1000
shown() { grep -q "lokasi $1\$" "$work/program.log"; }
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program "${theme[@]}" --window 960 --find --env VELTO_CHAT_PLAIN_WS=1
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2
find_element "Lewati" >/dev/null && { "$xtool" key Escape; settle 1; }
open_apps_grid_from_home
settle 1
wheel_into_window "Perjalanan Dinas" --last || fail "\"Perjalanan Dinas\" is not in the apps grid"
click_element_until "Perjalanan Dinas" GET /center/api/v1/hris/business-trips --last ||
    fail "\"Perjalanan Dinas\" did not open the trip list"
poll 20 count_above count_prefix GET /center/api/v1/hris/business-trips 0 ||
    fail "the search did not open the trip list"
wait_for_element "Kick-off SIMPEG Kementerian, Draf" || fail "the list did not show the demo's trips"
wait_for_element "Persetujuan" || fail "the approver's tab was not offered"
settle 1
shot travel-list

click_element_until_shown "Ajukan perjalanan" "Ajukan perjalanan dinas" ||
    fail "\"Ajukan perjalanan\" did not open the form"
settle 1
click_element "Judul *"
"$xtool" type "Kunjungan klien Balikpapan"
click_element "Tujuan / keperluan *"
"$xtool" type "Presentasi hasil survei dan rapat teknis"
click_element "Tempat lain"
wait_for_element "Nama tempat *" || fail "the other place's inputs did not show"
click_element "Nama tempat *"
"$xtool" type "Kantor PT Borneo Energi"
click_element_until_shown "Pilih tanggal" "Pilih" || fail "the date range picker did not open"
settle 1
click_element "Pilih" --last
poll 10 not_showing "Pilih tanggal" || fail "the proposed dates were not taken"

# The estimated budget: the first cost line's amount, and the total beside the heading.
wheel_into_window "Biaya (Rp)" || fail "the cost lines are not on the form"
click_element "Biaya (Rp)"
"$xtool" type "1500000"
wait_for_element "Rp1.500.000" || fail "the cost line's amount did not reach the total"

# Two itinerary entries, each through its sheet.
for entry in "Rapat teknis dengan klien" "Presentasi hasil survei"; do
    wheel_into_window "Tambah kegiatan" || fail "the itinerary's button is not on the form"
    click_element_until_shown "Tambah kegiatan" "Kegiatan *" ||
        fail "\"Tambah kegiatan\" did not open the itinerary sheet"
    settle 1
    click_element "Kegiatan *"
    "$xtool" type "$entry"
    click_element "Simpan" --last
    poll 10 not_showing "Kegiatan *" || fail "the itinerary sheet did not close with \"$entry\""
    wheel_into_window "$entry" || fail "the itinerary did not list \"$entry\""
done
shot travel-form
trips=/center/api/v1/hris/business-trips
click_element_until_exact "Simpan draf" POST "$trips" || fail "\"Simpan draf\" did not send the draft"

# The draft's page: the form closed and the trip opened by its new id.
poll 20 grep -qE "^GET $trips/[0-9]+\$" "$work/demo.log" || fail "the saved draft's page did not load"
trip=$(grep -oE "^GET $trips/[0-9]+\$" "$work/demo.log" | tail -1 | sed 's|.*/||')
wait_for_element "Ajukan" || fail "the draft's page did not offer \"Ajukan\""
shot travel-detail-draft
click_element_until_exact "Ajukan" POST "$trips/$trip/submit" || fail "\"Ajukan\" did not send the trip"

# Her own request waits for her superior: its page offers her no approval.
poll 20 not_showing "Ajukan" || fail "the sent trip still offered \"Ajukan\""
wait_for_element "Menunggu atasan" || fail "the sent trip did not wait for the superior"
settle 2
not_showing "Setujui" || fail "her own request offered her the leader's approval"
shot travel-detail-submitted

# Back on the list, which loads again (showing $4 when given), the tab ($1) lists the trip ($2,
# its card's text) and it opens ($3, its id).
open_from_tab() {
    local pages
    pages=$(count_exact GET "$trips")
    click_element_until_shown "Kembali" "$1" --last || fail "\"Kembali\" did not return to the list"
    poll 15 count_above count_exact GET "$trips" "$pages" ||
        fail "the list did not load again on coming back"
    if [ -n "${4:-}" ]; then
        wait_for_element "$4" --contains || fail "the list did not show \"$4\" on coming back"
        settle 1
        shot travel-list-back
    fi
    settle 1
    click_element "$1"
    wait_for_element "$2" --contains || fail "\"$1\" did not list \"$2\""
    settle 1
    wheel_into_window "$2" --contains || fail "\"$2\" could not be brought into view"
    click_element_until_exact "$2" GET "$trips/$3" --contains || fail "\"$2\" did not open"
}

# Her team's request: the leader's approval, then the budget the sheet proposes.
open_from_tab "Persetujuan" "Survei gambar kerja Semarang, Menunggu atasan" 9 \
    "Kunjungan klien Balikpapan, Menunggu"
wait_for_element "Setujui" || fail "her team's request did not offer the leader's approval"
shot travel-detail-team
click_element_until_shown "Setujui" "Setujui sebagai atasan" ||
    fail "\"Setujui\" did not open the approval sheet"
settle 1
click_element_until_exact "Setujui" POST "$trips/9/approve" --last ||
    fail "the leader's approval was not sent"
wait_for_element "Setujui anggaran" || fail "the trip did not move on to finance"
click_element_until_shown "Setujui anggaran" "Anggaran disetujui (Rp)" ||
    fail "\"Setujui anggaran\" did not open the budget sheet"
settle 1
before=$(count_exact POST "$trips/9/approve")
click_element_until_exact "Setujui" POST "$trips/9/approve" --last ||
    fail "finance's approval was not sent"
[ "$(count_exact POST "$trips/9/approve")" -gt "$before" ] || fail "finance's approval was not sent"
wait_for_element "Disetujui" || fail "the approved trip did not show its status"

# The report of her own approved trip: field notes, the AI's draft, handed in.
trip=4
open_from_tab "Perjalanan saya" "Serah terima Bandung, Disetujui" "$trip"
wheel_into_window "Tulis laporan perjalanan" || fail "the approved trip did not offer its report"
click_element_until_shown "Tulis laporan perjalanan" "Catatan lapangan" ||
    fail "\"Tulis laporan perjalanan\" did not open the report"
settle 1
click_element "Catatan lapangan"
"$xtool" type "Bertemu tim teknis klien, survei disetujui"
click_element_until_exact "Buat draf" POST /ai/chat || fail "\"Buat draf\" did not ask the AI"
poll 30 not_showing "Menyusun…" || fail "the AI did not finish its draft"
wait_for_element "Buat draf" || fail "the AI's draft did not arrive"
shot travel-report
click_element_until_exact "Serahkan laporan & selesaikan" POST "$trips/$trip/report" ||
    fail "the report was not handed in"
wheel_into_window "Dibantu Velto AI" || fail "the trip's page did not show the AI-drafted report"
echo "$test_name passed"
