#!/usr/bin/env bash
# Insights as a person uses them: VeltoOne under a private Xvfb against the demo back-end, signed
# in with the demo account's one-time code. The apps grid opens "Kontrak & Sertifikat": its
# calendar tab and the month after, the active reminders list, one item's page and its "Selesai"
# with a note; then "Radar Tender" with its new packages, a value range from 1.500 million kept as
# a preset, one tender's page (its steps, a plan linked, an assignment, the AI analysis, the plan
# detached), its sources (a run started and followed to its end) and its notification settings
# (one preference changed); then "Dashboard Projek", where one project's week opens with its
# figures, its settings are saved, the week before opens and a weekly report is asked for.
# With VELTO_SCREENSHOT_DIR set, pictures are written there; VELTO_WALK_DARK=1 for the dark
# palette.
# Usage: insights_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="insights program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
dark=()
[ -n "${VELTO_WALK_DARK:-}" ] && dark=(--dark)
start_demo_program "${window_size[@]}" "${dark[@]}" --no-start --find \
    --logging 'velto.startup.debug=true;velto.router.debug=true;velto.insights.debug=true'
start_program
shown() { grep -q "lokasi $1\$" "$work/program.log"; }
shown_prefix() { grep -q "lokasi $1" "$work/program.log"; }

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2
find_element "Lewati" >/dev/null && { "$xtool" key Escape; settle 1; }

# Opens the apps grid from Home and an entry of it; $2 is the request the entry's page makes.
open_from_grid() {
    open_apps_grid_from_home
    poll 15 shown /apps || fail "the apps grid did not open"
    wheel_into_window "$1" --last || fail "\"$1\" is not in the apps grid"
    click_element_until "$1" GET "$2" --last || fail "\"$1\" did not open its page"
}
# Back to Home through the back arrows of the pages above it.
back_home() {
    local tries=0
    until shown_home_last; do
        [ $tries -lt 8 ] || fail "the pages did not lead back to Home"
        find_element "Kembali" --last >/dev/null && click_element "Kembali" --last || "$xtool" key Escape
        settle 1
        tries=$((tries + 1))
    done
}
shown_home_last() { [ "$(grep 'lokasi ' "$work/program.log" | tail -1 | sed 's/.*lokasi //')" = "/" ]; }

# Compliance: the list opens, an active item's page, and the item is marked done.
open_from_grid "Kontrak & Sertifikat" /center/api/v1/insights/compliance/summary
poll 20 count_above count_prefix GET /center/api/v1/insights/compliance/items 0 ||
    fail "the compliance list asked for no items"
wait_for_element "Perlu ditinjau" --contains || fail "the review tab is missing"
# The calendar tab shows this month's deadlines on its grid; the next month is asked for and
# shown. The sidebar's own "Kalender" comes first.
click_element_until "Kalender" GET /center/api/v1/insights/compliance/calendar --last ||
    fail "the calendar tab did not load its month"
wait_for_element "Bulan berikutnya" || fail "the calendar shows no month header"
settle 1
shot insights-compliance-calendar
click_element_until "Bulan berikutnya" GET /center/api/v1/insights/compliance/calendar ||
    fail "the next month was not asked for"
settle 1
shot insights-compliance-calendar-next
click_element_until "Aktif" GET /center/api/v1/insights/compliance/items --contains ||
    fail "the active tab did not load its items"
wait_for_element "Kontrak Renovasi Kantor Pusat" || fail "the active list does not show the office renovation contract"
shot insights-compliance
click_element_until "Kontrak Renovasi Kantor Pusat" GET /center/api/v1/insights/compliance/items/cr- ||
    fail "the item did not open"
wait_for_element "Rincian" || fail "the item's page shows no details"
wait_for_element "Perpanjang" || fail "the active item offers no renewal"
shot insights-compliance-item
click_element "Selesai"
wait_for_element "Tandai selesai" --last || fail "finishing asks nothing"
settle 1
"$xtool" type "Kontrak selesai diserahterimakan"
click_element_until "Tandai selesai" POST /center/api/v1/insights/compliance/items/cr- --last ||
    fail "the item was not marked done"
wait_for_element "Ditandai selesai" || fail "the done toast or the history entry did not show"
shot insights-compliance-done
back_home

# The tender radar on its new packages.
open_from_grid "Radar Tender" /center/api/v1/insights/tenders
wait_for_element "Konsultan Pengawas Jalan Lingkar Bekasi" || fail "the radar lists no new tender"
wait_for_element "Dipantau" --contains || fail "the radar has no watched tab"
shot insights-tenders

# A value range from 1.500 million on, kept as a preset.
click_element_until_shown "Filter" "Filter radar tender" || fail "the filter sheet did not open"
settle 1
click_element "SPSE · tender"
click_element "HPS/pagu min (juta)"
"$xtool" type "1.500"
click_element_until "Terapkan" GET /center/api/v1/insights/tenders || fail "the filters were not applied"
poll 20 not_showing "Renovasi Gedung Puskesmas Tambun" || fail "a tender below the value range stayed"
wait_for_element "Konsultan Pengawas Jalan Lingkar Bekasi" || fail "the tender within the value range went"
click_element_until_shown "Simpan filter" "Nama preset" || fail "saving a preset asked no name"
settle 1
"$xtool" type "Paket besar SPSE"
click_element_until "Simpan" PUT /center/api/v1/insights/tenders/settings --last ||
    fail "the preset was not saved"
wait_for_element "Paket besar SPSE" || fail "the saved preset is not among the chips"
shot insights-tenders-filtered

# A tender's page from the radar: its steps, the plan it came from linked, assigned, the AI
# analysis asked for and read, and the plan detached again.
click_element_until "Konsultan Pengawas Jalan Lingkar Bekasi" GET /center/api/v1/insights/tenders/td- ||
    fail "the tender did not open"
wait_for_element "Tender diumumkan, tahap saat ini" || fail "the tender's steps do not show where it stands"
wait_for_element "Rencana (RUP), sudah dilalui" || fail "the plan step is not shown as passed"
shot insights-tender
wheel_into_window "Tautkan Jasa Konsultansi Pengawasan Jalan Lingkar (Rencana)" ||
    fail "the possible duplicate is not offered"
click_element_until_shown "Tautkan Jasa Konsultansi Pengawasan Jalan Lingkar (Rencana)" "Tautkan paket?" ||
    fail "linking asked nothing"
settle 1
click_element_until "Tautkan" POST /center/api/v1/insights/tenders/td- --last || fail "the plan was not linked"
wait_for_element "Paket ditautkan" || fail "linking said nothing"
poll 20 not_showing "Kemungkinan paket yang sama" || fail "the linked plan is still offered as a duplicate"
wheel_into_window "Tugaskan" || fail "the tender offers no assignment"
click_element_until_shown "Tugaskan" "Tugaskan ke" || fail "the assignee picker did not open"
settle 1
click_element_until "Sari Puspita" POST /center/api/v1/insights/tenders/td- || fail "the tender was not assigned"
wait_for_element "Ditugaskan ke Sari Puspita" || fail "assigning said nothing"
wheel_into_window "Analisis AI (go/no-go)" --last || fail "the AI analysis card is missing"
click_element_until "Analisis AI (go/no-go)" POST /insights/tenders/td- --last ||
    fail "the AI analysis was not asked for"
find_wait=60 wait_for_element "GO — ikuti" || fail "the AI analysis never showed its answer"
wheel_into_window "Analisis ulang" || fail "the analysis button does not offer a new analysis"
shot insights-tender-analysis
wheel_into_window "Lepas SiRUP LKPP · RUP 31000901" || fail "the linked plan cannot be detached"
shot insights-tender-linked
click_element_until_shown "Lepas SiRUP LKPP · RUP 31000901" "Lepas tautan?" || fail "detaching asked nothing"
settle 1
click_element_until "Lepas" POST /center/api/v1/insights/tenders/td- --last || fail "the link was not detached"
wait_for_element "Tautan dilepas" || fail "detaching said nothing"
poll 20 not_showing "Lepas SiRUP LKPP · RUP 31000901" || fail "the detached link stayed"
click_element "Kembali" --last
wait_for_element "Dipantau" --contains || fail "the tender did not lead back to the radar"

# The radar's sources: a run is started and followed until it ends.
click_element_until_shown "Lainnya" "Sumber radar" || fail "the radar's more menu did not open"
settle 1
click_element_until "Sumber radar" GET /center/api/v1/insights/tenders/sources ||
    fail "the sources screen did not open"
wait_for_element "Sumber aktif (" --contains || fail "the sources screen lists no active sources"
wait_for_element "LPSE Kota Bekasi" || fail "the failing source is not listed"
wait_for_element "Jalankan sekarang" || fail "a manager is not offered a run"
shot insights-sources
click_element_until "Jalankan sekarang" POST /insights/tenders/run || fail "the run was not started"
poll 20 count_above count_exact GET /insights/tenders/run 1 || fail "the run was not followed"
find_wait=60 wait_for_element "Jalankan sekarang" || fail "the run never ended on screen"
poll 20 count_above count_exact GET /insights/tenders/run 3 || fail "the run was not read until its end"
click_element "Kembali" --last
# The sources' title is gone with their page (the radar's menu entry of that name is closed): a
# wait for it stopped the walk without a word once the page had gone before the look.
poll 20 not_showing "Jalankan sekarang" || fail "the sources did not lead back to the radar"
wait_for_element "Dipantau" --contains || fail "the sources did not lead back to the radar"

# The notification settings: one preference of the user's own is turned on.
click_element_until_shown "Lainnya" "Notifikasi radar" || fail "the radar's more menu did not open again"
settle 1
click_element_until "Notifikasi radar" GET /center/api/v1/insights/tenders/settings ||
    fail "the notification settings did not open"
wait_for_element "Untuk saya" --contains || fail "the user's own preferences are missing"
wait_for_element "Bawaan tim" --contains || fail "a source manager sees no team defaults"
shot insights-notify
click_element_until "Rencana non-tender" PUT /center/api/v1/insights/tenders/settings ||
    fail "turning a preference on saved nothing"
back_home

# A project's week.
open_from_grid "Dashboard Projek" /center/api/v1/insights/projects
wait_for_element "Renovasi Kantor Pusat" || fail "the projects list misses the office renovation"
shot insights-projects
click_element_until "Renovasi Kantor Pusat" GET /center/api/v1/insights/projects/41/dashboard ||
    fail "the project's dashboard did not open"
wait_for_element "MINGGU INI" || fail "the week bar does not show the current week"
wait_for_element "Kehadiran tim" || fail "the attendance card is missing"
shot insights-dashboard

# The project's settings are saved.
click_element_until "Pengaturan" GET /center/api/v1/insights/projects/41/settings ||
    fail "the project's settings did not open"
wait_for_element "Pengaturan projek" || fail "the settings form did not show"
wait_for_element "Laporan mingguan otomatis" || fail "the settings form misses the weekly report"
shot insights-project-settings
click_element_until "Simpan" PUT /center/api/v1/insights/projects/41/settings --last ||
    fail "the settings were not saved"
wait_for_element "Pengaturan disimpan" || fail "saving the settings said nothing"
poll 20 not_showing "Pengaturan projek" || fail "the settings form stayed open after saving"
wait_for_element "MINGGU INI" || fail "the week did not come back after the settings"

# The week before.
click_element_until "Minggu sebelumnya" GET /center/api/v1/insights/projects/41/dashboard ||
    fail "the week before was not asked for"
wait_for_element "MINGGU" || fail "the week bar does not show a past week"
shot insights-dashboard-past-week

# A weekly report is asked for.
wheel_into_window "Buat laporan sekarang" || fail "the dashboard offers no weekly report"
click_element_until "Buat laporan sekarang" POST /center/api/v1/insights/projects/41/reports ||
    fail "the weekly report was not asked for"
wait_for_element "Laporan mingguan" || fail "the weekly reports card is missing"
shot insights-dashboard-report

# The week's booked hours: one bar per day, announced with its day and its hours ("34 j" on
# the Monday), never as money.
wheel_element "Buat laporan sekarang" -12
settle 1
wheel_into_window ": 34 j" --contains || fail "the timesheet card shows no hour bars"
settle 1
shot insights-timesheet

# The actual costs: the sheet lists them, each with its delete, and closes on Escape.
wheel_into_window "Kelola biaya" || fail "the budget card offers no costs"
click_element_until "Kelola biaya" GET /center/api/v1/insights/projects/41/costs ||
    fail "the costs sheet did not load the costs"
wait_for_element "Biaya aktual" || fail "the costs sheet did not open"
wait_for_element "Total Rp" --contains || fail "the costs sheet shows no total"
settle 1
shot insights-costs
"$xtool" key Escape
poll 10 not_showing "Biaya aktual" || fail "Escape did not close the costs sheet"
echo "insights walk passed"
