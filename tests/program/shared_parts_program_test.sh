#!/usr/bin/env bash
# The shared filter chips and the range dialog as a person uses them: VeltoOne under a private
# Xvfb against the demo back-end, signed in at the keyboard with the demo account's one-time code.
# The sidebar's "Notifikasi" lists every notification; the "Pesan" chip leaves only the message
# notifications (the screen filters what it has loaded, so no request is asked for) and "Semua"
# brings the others back. Then Home's "Semua fitur", "Kerja & Kantor" and "Ajukan cuti": the leave
# form's dates come from the range dialog, a Monday of next month tapped as the first day and the
# Wednesday after it as the last; the dialog and then the form show the range, and "Kirim
# pengajuan" sends it. The request as the back-end stored it, in "Pengajuan saya" and in its
# detail, carries the same range.
# The window opens as tall as the placement it saved last time (1280x1960 on a 1280x2000 screen),
# so that every screen shows without scrolling. Each control is found by the text or name a
# person reads on it, and each step waits for the request or the screen that shows it landed.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each screen is written there.
# Usage: shared_parts_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="shared parts program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
screen_size=1280x2000
height=1960
start_demo_program --window "$height" --find
routed() { grep -q "lokasi $1\$" "$work/program.log"; }

requests=/center/api/v1/office/requests
# The Monday of next month's first week and the Wednesday after it, as the range dialog names
# them ("4 Januari 2027"), as it shows the range ("4 Jan 2027 – 6 Jan 2027") and as the form and
# the request show it ("4–6 Jan 2027").
months=(Januari Februari Maret April Mei Juni Juli Agustus September Oktober November Desember)
short=(Jan Feb Mar Apr Mei Jun Jul Agu Sep Okt Nov Des)
first=$(date -d "$(date +%Y-%m-01) +1 month" +%F)
weekday=$(date -d "$first" +%w)
monday=$((9 - weekday))
[ "$monday" -le 7 ] || monday=$((monday - 7))
wednesday=$((monday + 2))
month=$((10#$(date -d "$first" +%m) - 1))
year=$(date -d "$first" +%Y)
range="$monday–$wednesday ${short[month]} $year"

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

# "Notifikasi" in the sidebar (its entry also names the unread count): every kind shows.
click_element_until "Notifikasi" GET /notifications || fail "the sidebar's \"Notifikasi\" did not open"
wait_for_element "Tugas baru dari Rina Wulandari" || fail "the notifications did not show"
find_element "Pengumuman kantor" >/dev/null || fail "the announcement was not listed"
settle 1
shot shared-notifications
# The "Pesan" chip (the sidebar's "Pesan" is an entry of its own): only messages stay, each
# marked as one (the chips name the kinds too, so the announcement is looked for by its title),
# and nothing was asked of the back-end for it.
listed=$(count_prefix GET /notifications)
click_element "Pesan" --role "push button"
poll 10 not_showing "Tugas baru dari Rina Wulandari" || fail "the \"Pesan\" chip kept a task notification"
for other in "Pengumuman kantor" "Timesheet minggu ini belum diajukan" \
    "Pengajuan menunggu persetujuan Anda"; do
    not_showing "$other" || fail "the \"Pesan\" chip kept \"$other\""
done
for kind in Tugas Umum Persetujuan; do
    not_showing "$kind" --role label || fail "the \"Pesan\" chip kept a notification of kind $kind"
done
for message in "Pesan dari Ayu Lestari" "Tim Proyek Gudang" "Pesan dari Citra Maharani"; do
    find_element "$message" >/dev/null || fail "the \"Pesan\" chip hid the message \"$message\""
done
[ "$(count_prefix GET /notifications)" -eq "$listed" ] ||
    fail "the chip asked the back-end although the screen filters what it has"
shot shared-notifications-messages
# "Semua" brings every kind back.
click_element "Semua" --role "push button"
wait_for_element "Tugas baru dari Rina Wulandari" || fail "\"Semua\" did not bring the other kinds back"
find_element "Pengumuman kantor" >/dev/null || fail "\"Semua\" did not bring the announcement back"

# Home's "Semua fitur", "Kerja & Kantor", then "Ajukan cuti".
click_element "Beranda"
poll 10 routed / || fail "\"Beranda\" did not open Home"
open_apps_grid_from_home
click_element_until "Kerja & Kantor" GET "$requests/meta" || fail "\"Kerja & Kantor\" did not open the office hub"
click_element "Ajukan cuti"
poll 10 routed /office/requests/new || fail "\"Ajukan cuti\" did not open the leave form"
poll 10 count_above count_prefix GET "$requests/meta" 1 || fail "the form did not load the meta"
settle 1
shot shared-form

# The range dialog: next month, the Monday as the first day, the Wednesday as the last.
click_element "Pilih tanggal"
click_element "Bulan berikutnya"
click_element "$monday ${months[month]} $year"
wait_for_element "$monday ${short[month]} $year – $monday ${short[month]} $year" ||
    fail "the range dialog did not take the first day"
click_element "$wednesday ${months[month]} $year"
wait_for_element "$monday ${short[month]} $year – $wednesday ${short[month]} $year" ||
    fail "the range dialog did not take the last day"
shot shared-range-dialog
click_element "Pilih"
wait_for_element "$range" || fail "the form did not show the range $range"
shot shared-form-range

# A reason, then "Kirim pengajuan".
click_field "Alasan / keterangan"
"$xtool" type "Liburan keluarga" || fail "could not type the reason"
click_element_until "Kirim pengajuan" POST "$requests" || fail "\"Kirim pengajuan\" did not send the request"
poll 10 routed /office || fail "the form did not close after sending"
settle 1

# The request as the back-end keeps it: in "Pengajuan saya" (reached through "Kalender tim") and
# in its detail, with the range it was sent with.
click_element_until "Kalender tim" GET /center/api/v1/office/leave/calendar ||
    fail "\"Kalender tim\" did not open the requests"
click_element_until "Pengajuan saya" GET "$requests" || fail "\"Pengajuan saya\" did not load the own requests"
wait_for_element "$range ·" --contains || fail "the sent request does not carry the range $range"
shot shared-own-requests
click_element_until "$range ·" GET "$requests/r-" --contains || fail "the sent request did not open"
wait_for_element "$range" || fail "the request's detail does not show the range $range"
shot shared-request-detail

"$xtool" close "$window" || fail "could not close the window"
echo "shared parts program test: the \"Pesan\" chip left only messages, and a leave range picked" \
    "in the range dialog showed on the form and came back from the back-end"
