#!/usr/bin/env bash
# Leave requests as a person files and approves them: VeltoOne under a private Xvfb against the
# demo back-end, signed in at the keyboard with the demo account's one-time code. Home's
# "Semua (15)" opens every feature, "Kerja & Kantor" the office hub, whose "Ajukan cuti" opens
# the leave form: a Monday of next month as both first and last day, a reason, and a PDF from the
# file dialog as attachment; "Kirim pengajuan" creates the request and uploads the file. Back on
# the hub, "Kalender tim" shows the team calendar: next month, the Monday, and the request of that
# day opens its detail. The "Persetujuan" tab lists what waits for the demo user as supervisor;
# the first request's "Setujui", confirmed, approves it.
# The window opens as tall as the placement it saved last time (1280x1960 on a 1280x2000 screen):
# every screen fits without scrolling, so each control stays at one place of the window's fixed
# layout (the sidebar expanded), where the pointer clicks; each step waits for the request that
# shows it landed.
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
start_demo_program --window "$height" --no-start
# The attachment the file dialog offers in the home folder.
printf '%%PDF-1.4\n%%%%EOF\n' >"$work/home/surat-dokter.pdf"
start_program
routed() { grep -q "lokasi $1\$" "$work/program.log"; }
# Clicks at x y until the router reports location $3 (5 tries).
click_to() {
    for attempt in 1 2 3 4 5; do
        "$xtool" click "$window" "$1" "$2" || fail "could not click at $1,$2"
        poll 5 routed "$3" && return 0
    done
    return 1
}

requests=/center/api/v1/office/requests
calendar=/center/api/v1/office/leave/calendar

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2
shot office-home

# Home's "Semua (15)", then "Kerja & Kantor".
click_to 521 1390 /apps || fail "Home's \"Semua\" did not open every feature"
settle 1
shot office-apps
click_until 833 374 GET "$requests/meta" || fail "\"Kerja & Kantor\" did not open the office hub"
settle 2
shot office-hub

# "Ajukan cuti": the leave form.
click_to 881 265 /office/requests/new || fail "\"Ajukan cuti\" did not open the leave form"
poll 10 count_above count_prefix GET "$requests/meta" 1 || fail "the form did not load the meta"
settle 2
shot office-form
# The dates: next month, the Monday of its second week (always a day of that month), for both
# the first and the last day.
click 754 184
click 772 838
click 548 956
shot office-form-start
click 780 1188
click 548 956
click 780 1188
shot office-form-dated
# The reason, below the half-day switch the dates added.
click 634 382
"$xtool" type "Acara keluarga di luar kota" || fail "could not type the reason"
settle 0.5
# "Tambah" under "Lampiran", "Berkas PDF / gambar", the file in the dialog and "Open".
click 478 620
shot office-attachment-sources
click 134 1940
settle 1
shot office-file-dialog
click 464 904
click 886 1154
shot office-form-filled
click_until 756 1916 POST "$requests" || fail "\"Kirim pengajuan\" did not send the request"
poll 10 count_above count_prefix POST "$requests/r-9" 0 ||
    fail "the attachment was not uploaded after the request"
if grep -q 'threw' "$work/demo.log"; then
    fail "the demo back-end could not take the upload"
fi
poll 10 routed /office || fail "the form did not close after sending"
settle 2
shot office-hub-after

# "Kalender tim": next month, the Monday, and its request.
click_until 626 350 GET "$calendar" || fail "\"Kalender tim\" did not open the calendar"
settle 2
shot office-calendar
click_until "${NEXT_X:-1052}" "${NEXT_Y:-128}" GET "$calendar" ||
    fail "the calendar did not move to next month"
settle 2
# The Monday of the form's picker (weeks from Sunday) in the calendar's grid (weeks from Monday).
first=$(date -d "$(date +%Y-%m-01) +1 month" +%F)
weekday=$(date -d "$first" +%w)
monday=$((9 - weekday))
[ "$monday" -le 7 ] || monday=$((monday - 7))
lead=$(((weekday + 6) % 7))
row=$(((lead + monday - 1) / 7))
click "${DAY_X:-492}" $((${DAY_Y:-290} + row * ${ROW_H:-84}))
shot office-calendar-day
weeks=$(((lead + $(date -d "$first +1 month -1 day" +%d) + 6) / 7))
click_until "${ITEM_X:-756}" $((${ITEM_Y:-790} + (weeks - 5) * ${ROW_H:-84})) GET "$requests/r-9" ||
    fail "the filed request was not on the calendar's Monday"
settle 2
shot office-calendar-request

# Back to the tabs, "Persetujuan", the first request waiting, "Setujui" and its confirmation.
click "${BACK_X:-255}" "${BACK_Y:-24}"
click_until "${TAB_X:-642}" "${TAB_Y:-72}" GET "$requests" || fail "the \"Persetujuan\" tab did not load"
settle 2
shot office-approvals
click_until "${ROW_X:-756}" "${ROW_Y:-200}" GET "$requests/" || fail "the first waiting request did not open"
settle 2
shot office-approval-detail
click "${APPROVE_X:-1000}" "${APPROVE_Y:-$((height - 44))}"
shot office-approve-confirm
click_until "${CONFIRM_X:-800}" "${CONFIRM_Y:-1100}" POST "$requests/" ||
    fail "\"Setujui\" did not approve the request"
grep -q "^POST $requests/[^/]*/approve\$" "$work/demo.log" || fail "the action sent was not an approval"
settle 2
shot office-approved

"$xtool" close "$window" || fail "could not close the window"
echo "office requests program test: a leave request with its attachment was filed, shown on the" \
    "calendar, and a waiting request was approved"
