#!/usr/bin/env bash
# Leave requests as a person files and approves them: VeltoOne under a private Xvfb against the
# demo back-end, signed in at the keyboard with the demo account's one-time code. Home's
# "Semua fitur" opens every feature, "Kerja & Kantor" the office hub, whose "Ajukan cuti" opens
# the leave form: a Monday of next month as both first and last day from the range dialog, a
# reason, and a PDF from the file dialog as attachment; "Kirim pengajuan" creates the request and
# uploads the file. Back on the hub, "Kalender tim" shows the team calendar: next month, the
# Monday, and the request of that day opens its detail. The "Persetujuan" tab lists what waits for
# the demo user as supervisor; the first request's "Setujui (atasan)", confirmed, approves it.
# The window opens as tall as the placement it saved last time (1280x1960 on a 1280x2000 screen),
# so that every screen shows without scrolling. Each control is found by the text or name a
# person reads on it, and each step waits for the request or the screen that shows it landed.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each screen is written there.
# Usage: office_requests_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="office requests program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
screen_size=1280x2000
height=1960
start_demo_program --window "$height" --no-start --find
# The attachment the file dialog offers in the home folder.
printf '%%PDF-1.4\n%%%%EOF\n' >"$work/home/surat-dokter.pdf"
start_program
routed() { grep -q "lokasi $1\$" "$work/program.log"; }
# Clicks the element named $1 until the router reports location $2 (5 tries); the options after
# $2 are velto-find's.
click_element_to() {
    local name=$1 route=$2
    shift 2
    for attempt in 1 2 3 4 5; do
        click_element "$name" "$@"
        poll 5 routed "$route" && return 0
    done
    return 1
}

requests=/center/api/v1/office/requests
calendar=/center/api/v1/office/leave/calendar
# The Monday of next month's first week, as the dialogs and the calendar name it.
months=(Januari Februari Maret April Mei Juni Juli Agustus September Oktober November Desember)
short=(Jan Feb Mar Apr Mei Jun Jul Agu Sep Okt Nov Des)
first=$(date -d "$(date +%Y-%m-01) +1 month" +%F)
weekday=$(date -d "$first" +%w)
monday=$((9 - weekday))
[ "$monday" -le 7 ] || monday=$((monday - 7))
month=$((10#$(date -d "$first" +%m) - 1))
year=$(date -d "$first" +%Y)
day_name="$monday ${months[month]} $year"
day_short="$monday ${short[month]} $year"

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2
shot office-home

# Home's "Semua fitur", then "Kerja & Kantor".
open_apps_grid_from_home
settle 1
shot office-apps
click_element_until "Kerja & Kantor" GET "$requests/meta" || fail "\"Kerja & Kantor\" did not open the office hub"
settle 2
shot office-hub

# "Ajukan cuti": the leave form.
click_element_to "Ajukan cuti" /office/requests/new || fail "\"Ajukan cuti\" did not open the leave form"
poll 10 count_above count_prefix GET "$requests/meta" 1 || fail "the form did not load the meta"
# The request goes to the supervisor the organisation names: Eka Putri, head of HR.
wait_for_element "Alur persetujuan: Eka Putri (atasan) → HR" ||
    fail "the leave form does not route to the user's supervisor"
settle 2
shot office-form
# The dates: the range dialog on next month, the Monday tapped once (a one-day range), "Pilih".
click_element "Pilih tanggal"
click_element "Bulan berikutnya"
click_element "$day_name"
wait_for_element "$day_short – $day_short" || fail "the range dialog did not take $day_name"
shot office-form-start
click_element "Pilih"
wait_for_element "$day_short" || fail "the form did not show the picked day"
shot office-form-dated
# The reason, below the half-day switch the dates added.
click_field "Alasan / keterangan"
"$xtool" type "Acara keluarga di luar kota" || fail "could not type the reason"
settle 0.5
# "Tambah lampiran", "Berkas PDF / gambar", the file in the dialog and "Buka".
click_element "Tambah lampiran"
shot office-attachment-sources
click_element "Berkas PDF / gambar"
settle 1
shot office-file-dialog
click_element "surat-dokter.pdf"
click_element "Buka"
wait_for_element "Hapus lampiran" || fail "the file was not attached"
shot office-form-filled
click_element_until "Kirim pengajuan" POST "$requests" || fail "\"Kirim pengajuan\" did not send the request"
poll 10 grep -q "^POST $requests/[^/]*/attachments\$" "$work/demo.log" ||
    fail "the attachment was not uploaded after the request"
filed=$(sed -n "s#^POST $requests/\([^/]*\)/attachments\$#\1#p" "$work/demo.log" | head -n1)
if grep -q 'threw' "$work/demo.log"; then
    fail "the demo back-end could not take the upload"
fi
poll 10 routed /office || fail "the form did not close after sending"
settle 2
shot office-hub-after

# A second leave form with a typed reason is not left unasked: Alt+Left (the window's way back)
# asks "Buang pengajuan?", "Lanjut mengisi" keeps the form, the sidebar's "Beranda" asks again
# and "Buang" there leaves the form unsent for home; the apps grid leads back to the hub.
forms_before=$(count_exact GET "$requests/meta")
sent_before=$(count_exact POST "$requests")
click_element_to "Ajukan cuti" /office/requests/new || fail "\"Ajukan cuti\" did not open the form again"
poll 10 count_above count_exact GET "$requests/meta" "$forms_before" || fail "the second form did not load"
click_field "Alasan / keterangan"
"$xtool" type "Urusan keluarga" || fail "could not type the reason"
settle 0.5
"$xtool" key alt+Left
poll 10 find_element "Buang pengajuan?" >/dev/null || fail "Alt+Left left a typed form without asking"
shot office-form-leave-asked
click_element "Lanjut mengisi"
poll 10 not_showing "Buang pengajuan?" || fail "\"Lanjut mengisi\" did not close the question"
click_element "Beranda"
poll 10 find_element "Buang pengajuan?" >/dev/null || fail "the sidebar left a typed form without asking"
click_element "Buang" --last
poll 10 routed / || fail "\"Buang\" did not follow the sidebar home"
[ "$(count_exact POST "$requests")" -eq "$sent_before" ] || fail "a discarded form was sent"
open_apps_grid_from_home
click_element_until "Kerja & Kantor" GET "$requests/meta" || fail "\"Kerja & Kantor\" did not open the hub again"
settle 2

# "Kalender tim": next month, the Monday (named with what it holds), and its request, the demo
# user's own.
click_element_until "Kalender tim" GET "$calendar" || fail "\"Kalender tim\" did not open the calendar"
settle 2
shot office-calendar
click_element_until "Bulan berikutnya" GET "$calendar" || fail "the calendar did not move to next month"
settle 2
click_element "$monday ${months[month]}," --contains
shot office-calendar-day
click_element_until "Dewi Contoh" GET "$requests/$filed" ||
    fail "the filed request was not on the calendar's Monday"
settle 2
shot office-calendar-request

# Back to the tabs, "Persetujuan", the first request waiting, "Setujui (atasan)" and its
# confirmation, whose "Setujui" is the last in the window.
click_element "Kembali"
wait_for_element "Persetujuan" || fail "\"Kembali\" did not return to the tabs"
click_element_until "Persetujuan" GET "$requests" || fail "the \"Persetujuan\" tab did not load"
settle 2
shot office-approvals
click_element_until "Agus Pratama" GET "$requests/" || fail "the first waiting request did not open"
settle 2
shot office-approval-detail
click_element "Setujui (atasan)"
wait_for_element "Setujui pengajuan" || fail "\"Setujui (atasan)\" did not ask to confirm"
shot office-approve-confirm
click_element_until "Setujui" POST "$requests/" --last || fail "\"Setujui\" did not approve the request"
grep -q "^POST $requests/[^/]*/approve\$" "$work/demo.log" || fail "the action sent was not an approval"
settle 2
shot office-approved

"$xtool" close "$window" || fail "could not close the window"
echo "office requests program test: a leave request with its attachment was filed, shown on the" \
    "calendar, and a waiting request was approved"
