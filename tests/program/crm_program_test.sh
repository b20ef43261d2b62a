#!/usr/bin/env bash
# The CRM as a person reaches it: VeltoOne under a private Xvfb against the demo back-end, signed in
# at the keyboard with the demo account's one-time code; the sidebar's "Velto Center", the hub's
# "Klien" (the client list loads its first page), a client opens its page with its contacts (the
# right button on one opens its actions) and activities, and the quick-log chip "Telepon" logs a
# call with a typed note; the page then shows the new activity, the list reloads when the page
# closes, and the team's activities show it too (and keep it under "Milik saya", without a
# colleague's), reached with Tab and opened with Return, and Escape leaves the page again. Then the
# hub's "Leads": the pipeline board shows, a lead held and carried onto a card of the next stage
# moves there, and the lead's page logs a follow-up. Last the hub's "Kampanye": the campaign board
# shows, and a campaign opens its page with its attachments; and "Metrik iklan": the summary shows,
# and a batch of two entries (the second a copy of the first) is saved in one request, after which
# the metrics and their summary load again; and "WA broadcast": a restarted session shows its QR
# code, a template its preview, a schedule runs from its sheet after the confirmation, and the log
# shows its filters. Every element is found by its name in the program's accessibility tree, and
# each step waits for the request or the text that shows it landed.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each screen is written there.
# Usage: crm_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="crm program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
screen_size=1280x2000
# The desktop's opener: records each address it is handed.
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s/opened.log"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
start_demo_program --window 1960 --find --env PATH="$work/bin:$PATH"
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

click_element_until "Velto Center" GET /center/api/v1/auth/me ||
    fail "the sidebar's \"Velto Center\" did not open the hub"
settle 1
# The CRM section is the hub's last: the hub is turned down until its "Klien" shows.
for attempt in 1 2 3 4 5 6; do
    poll 3 find_element "Klien" >/dev/null && break
    wheel_element "Daftar aset" 10
    settle 1
done
shot crm-hub

click_element_until "Klien" GET /center/api/v1/crm/clients || fail "\"Klien\" did not open the CRM"
poll 15 find_element "Dinas PUPR Kota Bekasi" --contains >/dev/null ||
    fail "the client list did not show its clients"
settle 1
shot crm-clients

click_element_until "Dinas PUPR Kota Bekasi" GET /center/api/v1/crm/clients/c-1 ||
    fail "the client did not open its page"
poll 15 find_element "Bambang Suryadi" --contains >/dev/null || fail "the contacts did not show"
settle 1
shot crm-client

# The right button on a contact opens its actions, as its options button does; Escape closes them.
rect=$(aim_element "Lina Marlina")
set -- $rect
"$xtool" click-at $(($1 + $3 / 2)) $(($2 + $4 / 2)) 3 || fail "could not right-click the contact"
poll 15 find_element "Jadikan kontak utama" >/dev/null ||
    fail "the right button did not open the contact's actions"
settle 1
shot crm-contact-actions
"$xtool" key Escape
poll 15 not_showing "Jadikan kontak utama" || fail "Escape did not close the contact's actions"
settle 1

# A contact's call and e-mail buttons hand their addresses to the desktop.
click_element "Telepon" --role "push button"
poll 10 grep -qs "^tel:" "$work/opened.log" || fail "a contact's \"Telepon\" handed nothing to the desktop"
click_element "Email" --role "push button" --last
poll 10 grep -qs "^mailto:" "$work/opened.log" || fail "a contact's \"Email\" handed nothing to the desktop"

# The quick-log chip opens the sheet for a call; the note is typed and saved.
click_element "Catat aktivitas: Telepon"
poll 15 find_element "Catat telepon" >/dev/null || fail "the activity sheet did not open"
click_element "Catatan aktivitas"
settle 1
"$xtool" type "Tindak lanjut penawaran jembatan" || fail "could not type the note"
settle 1
shot crm-activity-sheet
click_element_until "Simpan aktivitas" POST /center/api/v1/crm/clients/c-1/activities ||
    fail "\"Simpan aktivitas\" did not send the activity"
poll 15 find_element "Tindak lanjut penawaran jembatan" --contains >/dev/null ||
    fail "the new activity did not show on the client's page"
settle 1
shot crm-activity-logged

# The visit changed the client: back on the list, the clients load again (the card's counts
# and last activity come fresh), and the team's activities hold the new one.
clients_before=$(count_exact GET /center/api/v1/crm/clients)
click_element "Kembali"
poll 15 count_above count_exact GET /center/api/v1/crm/clients "$clients_before" ||
    fail "the client list did not reload after the client's page changed"
settle 1
click_element_until "Aktivitas" GET /center/api/v1/crm/activities --role "page tab" ||
    fail "the \"Aktivitas\" tab did not load the team's activities"
poll 15 find_element "Tindak lanjut penawaran jembatan" --contains >/dev/null ||
    fail "the team's activities did not show the new one"
settle 1
shot crm-activities
# At the keyboard: Tab reaches the activity and Return opens its client.
opened=$(count_exact GET /center/api/v1/crm/clients/c-1)
for attempt in $(seq 1 25); do
    find_element "Tindak lanjut penawaran jembatan" --contains --focused >/dev/null && break
    "$xtool" key Tab
    settle 1
done
find_element "Tindak lanjut penawaran jembatan" --contains --focused >/dev/null ||
    fail "Tab did not reach the activity"
"$xtool" key Return
poll 15 count_above count_exact GET /center/api/v1/crm/clients/c-1 "$opened" ||
    fail "Return on the activity did not open its client"
poll 15 find_element "Kontak · 2" >/dev/null || fail "the client's page did not show"
settle 1
# Escape leaves the client's page for the list it came from.
"$xtool" key Escape
poll 15 not_showing "Kontak · 2" || fail "Escape did not leave the client's page"
poll 15 find_element "Tindak lanjut penawaran jembatan" --contains >/dev/null ||
    fail "Escape did not return to the team's activities"
settle 1
# "Milik saya" keeps the user's own activities: a colleague's leaves the list.
poll 15 find_element "Kirim profil perusahaan" --contains >/dev/null ||
    fail "the colleague's activity did not show"
click_element_until "Milik saya" GET /center/api/v1/crm/activities ||
    fail "\"Milik saya\" did not reload the activities"
poll 15 not_showing "Kirim profil perusahaan" --contains ||
    fail "\"Milik saya\" kept a colleague's activity"
poll 15 find_element "Tindak lanjut penawaran jembatan" --contains >/dev/null ||
    fail "\"Milik saya\" dropped the user's own activity"
settle 1

# Back to the hub, down to its "Marketing" section and into the leads pipeline.
click_element "Kembali"
settle 1
for attempt in 1 2 3 4 5 6; do
    poll 3 find_element "Leads" >/dev/null && break
    wheel_element "Daftar aset" 10
    settle 1
done
click_element_until "Leads" GET /center/api/v1/marketing/leads/pipeline ||
    fail "\"Leads\" did not open the pipeline"
poll 15 find_element "Sewa kendaraan proyek" >/dev/null || fail "the board did not show its leads"
poll 15 find_element "Total leads: 20" >/dev/null || fail "the summary strip did not show"
settle 1
shot leads-board

# Held for longer than a long press, then carried onto a card of "Dihubungi".
from=$(find_element "Sewa kendaraan proyek") || fail "the lead did not show"
to=$(find_element "Pelatihan K3") || fail "the target lead did not show"
set -- $from
fx=$(($1 + $3 / 2))
fy=$(($2 + $4 / 2))
set -- $to
tx=$(($1 + $3 / 2))
ty=$(($2 + $4 / 2))
"$xtool" drag "$fx" "$fy" "$tx" "$ty" 800 || fail "could not drag the lead"
poll 15 requested PATCH /center/api/v1/marketing/leads/ld-11/status ||
    fail "the drop did not move the lead"
poll 15 count_above count_exact GET /center/api/v1/marketing/leads/pipeline 1 ||
    fail "the board did not reload after the move"
poll 15 find_element "Dipindah ke Dihubungi" --contains >/dev/null ||
    fail "the move was not confirmed"
settle 2
shot leads-board-moved

click_element_until "Sewa kendaraan proyek" GET /center/api/v1/marketing/leads/ld-11 ||
    fail "the lead did not open its page"
poll 15 find_element "TAHAP" >/dev/null || fail "the lead's page did not show its stages"
settle 1
shot lead-detail
click_element "Follow up"
poll 15 find_element "Catat follow up" >/dev/null || fail "the follow-up prompt did not open"
settle 1
"$xtool" type "Kirim penawaran armada" || fail "could not type the follow-up"
settle 1
click_element_until "Simpan" POST /center/api/v1/marketing/leads/ld-11/activities --last ||
    fail "\"Simpan\" did not send the follow-up"
poll 15 find_element "Kirim penawaran armada" --contains >/dev/null ||
    fail "the follow-up did not show on the lead's page"
settle 1
shot lead-followed-up

# Back to the hub and into the campaigns.
click_element "Kembali"
settle 1
click_element "Kembali"
settle 1
for attempt in 1 2 3 4 5 6; do
    poll 3 find_element "Kampanye" >/dev/null && break
    wheel_element "Daftar aset" 10
    settle 1
done
click_element_until "Kampanye" GET /center/api/v1/marketing/campaigns/kanban ||
    fail "\"Kampanye\" did not open the campaign board"
poll 15 find_element "Promo akhir tahun" >/dev/null || fail "the board did not show its campaigns"
settle 1
shot campaigns-board
click_element_until "Promo akhir tahun" GET /center/api/v1/marketing/campaigns/cp-1 ||
    fail "the campaign did not open its page"
poll 15 find_element "Poster utama.png" >/dev/null || fail "the campaign's attachments did not show"
settle 1
shot campaign-detail

click_element "Kembali"
settle 1
click_element "Kembali"
settle 1
for attempt in 1 2 3 4 5 6; do
    poll 3 find_element "Metrik iklan" >/dev/null && break
    wheel_element "Daftar aset" 10
    settle 1
done
click_element_until "Metrik iklan" GET /center/api/v1/marketing/ads-metrics/summary ||
    fail "\"Metrik iklan\" did not open the ads metrics"
poll 15 find_element "Data metrik" >/dev/null || fail "the ads metrics did not show their list"
settle 1
shot ads-metrics
click_element "Metrik"
poll 15 find_element "Input massal (beberapa platform/periode)" >/dev/null ||
    fail "the new-entry sheet did not open"
click_element "Input massal (beberapa platform/periode)"
poll 15 find_element "Tambah entri" >/dev/null || fail "the batch page did not open"
click_element "Tambah entri"
poll 15 find_element "Entri 1" >/dev/null || fail "the first entry's form did not open"
click_element "Kampanye" --contains --role "push button"
poll 15 find_element "Promo akhir tahun" >/dev/null || fail "the campaign picker did not list campaigns"
click_element "Promo akhir tahun"
settle 1
for field in "Biaya iklan *:1500000" "Impressions *:40000" "Klik *:900" "Konversi *:25" "Revenue *:3750000"; do
    click_element "${field%%:*}" --role "text"
    settle 1
    "$xtool" type "${field#*:}" || fail "could not type into ${field%%:*}"
    settle 1
done
shot ads-batch-entry
click_element "Simpan entri"
poll 15 find_element "Simpan 1 entri" >/dev/null || fail "the first entry was not kept"
click_element "Tambah entri"
poll 15 find_element "Entri 2" >/dev/null || fail "the second entry's form did not open"
click_element "Simpan entri"
poll 15 find_element "Simpan 2 entri" >/dev/null || fail "the second entry was not kept"
settle 1
shot ads-batch
summaries=$(count_exact GET /center/api/v1/marketing/ads-metrics/summary)
metrics=$(count_exact GET /center/api/v1/marketing/ads-metrics)
click_element_until "Simpan 2 entri" POST /center/api/v1/marketing/ads-metrics/batch ||
    fail "the batch was not sent"
poll 15 find_element "2 metrik disimpan" --contains >/dev/null || fail "the batch was not confirmed"
# Back on the metrics, their list and summary load again.
poll 15 count_above count_exact GET /center/api/v1/marketing/ads-metrics/summary "$summaries" ||
    fail "the summary did not reload after the batch"
poll 15 count_above count_exact GET /center/api/v1/marketing/ads-metrics "$metrics" ||
    fail "the metrics did not reload after the batch"
settle 1
shot ads-batch-saved

# "WA broadcast": a restarted session shows its QR code, a template its preview, and the log.
click_element "Kembali"
settle 1
for attempt in 1 2 3 4 5 6; do
    poll 3 find_element "WA broadcast" >/dev/null && break
    wheel_element "Daftar aset" 10
    settle 1
done
click_element_until "WA broadcast" GET /center/api/v1/wa/stats ||
    fail "\"WA broadcast\" did not open the WhatsApp console"
poll 15 find_element "Mulai ulang" >/dev/null || fail "the session did not show as working"
click_element_until "Mulai ulang" POST /center/api/v1/wa/session/start ||
    fail "the session was not started"
poll 15 find_element "QR untuk menautkan WhatsApp" >/dev/null || fail "the QR code did not show"
settle 1
shot wa-qr
click_element "Template" --role "page tab"
poll 15 find_element "Pengingat tugas" >/dev/null || fail "the templates did not show"
click_element "Pengingat tugas"
poll 15 find_element "Pratinjau" >/dev/null || fail "the template's actions did not open"
click_element_until "Pratinjau" POST /center/api/v1/wa/templates/t-1/preview ||
    fail "the preview was not asked for"
poll 15 find_element "Laporan bulanan" --contains >/dev/null || fail "the preview did not show"
settle 1
shot wa-template-preview
click_element "Tutup"
settle 1
# A schedule run from its sheet after the confirmation is the schedule that was opened.
click_element "Jadwal" --role "page tab"
poll 15 find_element "Digest tim Engineering" >/dev/null || fail "the schedules did not show"
click_element "Digest tim Engineering"
poll 15 find_element "Jalankan sekarang" >/dev/null || fail "the schedule's actions did not open"
click_element "Jalankan sekarang"
poll 15 find_element "Jalankan" >/dev/null || fail "the run was not asked to be confirmed"
click_element_until_exact "Jalankan" POST /center/api/v1/wa/schedules/s-2/trigger ||
    fail "the opened schedule was not run"
settle 1
click_element_until "Log" GET /center/api/v1/wa/logs --role "page tab" ||
    fail "the log did not open"
poll 15 find_element "Semua pemicu" >/dev/null || fail "the log's filters did not show"
settle 1
shot wa-log
exit 0
