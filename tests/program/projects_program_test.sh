#!/usr/bin/env bash
# Projects as a person reaches them: VeltoOne under a private Xvfb against the demo back-end,
# signed in with the demo account's one-time code; the sidebar's "Velto Center", the hub's
# "Proyek & Kanban" (the list loads), the project "Renovasi Kantor Pusat" opens its overview,
# and its "Kanban" tab shows the board. There the card "Survei kondisi lantai" is picked up by a
# long press and dropped on "Susun daftar material" in the column "Dikerjakan": the move is sent,
# the board reloads, and the card stays in that column. Every element is found by its name in the
# program's accessibility tree, and each step waits for the request or the text that shows it
# landed. The overview's location chip then moves the project to another place. Its "Dokumen"
# tab lists the documents, a link typed into the form opened from "Dokumen" and "Tautan" is saved
# and listed, and the project's back arrow returns to the projects list. Last, the hub's "Lokasi
# proyek" lists the project locations, and a new one gets its point from the device's position
# (a recorded route) before it is saved and its page opens; its back arrow returns to the
# reloaded list, and deleted from its page it is gone from the list again. Then the hub's
# "Activity tracker" asks for the user's consent; "Saya setuju" gives it, and the user's own
# activity of the last seven days shows.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each screen is written there.
# Usage: projects_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="projects program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
screen_size=1280x1400
start_demo_program --window 1360 --find \
    --env VELTO_NMEA_FILE="$(dirname "$0")/../../tools/demo_backend/data/demo_route.nmea"
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

click_element_until "Velto Center" GET /center/api/v1/auth/me ||
    fail "the sidebar's \"Velto Center\" did not open the hub"
settle 1

click_element_until "Proyek & Kanban" GET /center/api/v1/operational/projects --contains ||
    fail "\"Proyek & Kanban\" did not open the projects"
poll 15 find_element "Renovasi Kantor Pusat" >/dev/null || fail "the list did not show the projects"
settle 1
shot projects-list

click_element_until "Renovasi Kantor Pusat" GET /center/api/v1/operational/projects/41/tasks ||
    fail "the project did not load its tasks"
# A figure's tile is read out by its label with its value ("Total tugas: 12").
poll 15 find_element "Total tugas" --contains >/dev/null || fail "the overview did not show the task figures"
settle 1
shot project-overview

click_element "Kanban" --contains
poll 15 find_element "Survei kondisi lantai" >/dev/null || fail "the board did not show its cards"
settle 1
shot project-board

# Held for longer than a long press, then carried onto the first card of "Dikerjakan".
from=$(find_element "Survei kondisi lantai") || fail "the card did not show"
to=$(find_element "Susun daftar material") || fail "the target card did not show"
set -- $from
fx=$(($1 + $3 / 2))
fy=$(($2 + $4 / 2))
set -- $to
tx=$(($1 + $3 / 2))
ty=$(($2 + $4 / 2))
"$xtool" drag "$fx" "$fy" "$tx" "$ty" 800 || fail "could not drag the card"
poll 15 requested PATCH /center/api/v1/operational/projects/41/tasks/t100/move ||
    fail "the drop did not send the move"
poll 15 count_above count_exact GET /center/api/v1/operational/projects/41/tasks 1 ||
    fail "the board did not reload after the move"
settle 2
shot project-board-moved

# The card now stands in the column "Dikerjakan": at its heading's left edge, not the first one's.
column=$(find_element "Dikerjakan") || fail "the column \"Dikerjakan\" did not show"
card=$(find_element "Survei kondisi lantai") || fail "the moved card is gone"
set -- $column
cx=$1
set -- $card
[ "$1" -gt $((cx - 60)) ] && [ "$1" -lt $((cx + 60)) ] ||
    fail "the moved card is not in \"Dikerjakan\" after the reload (card at $1, column at $cx)"

# The overview's location chip: "Ganti lokasi" picks another active place, the project is saved
# with it and the chip names it once the project reloads.
click_element "Ringkasan"
click_element "Kantor Pusat Jakarta" --contains
click_element "Ganti lokasi" --last
wait_for_element "Pilih lokasi projek" || fail "the location picker did not open"
wait_for_element "Site Klien Bandung" --last || fail "the picker did not list the active locations"
not_showing "Kantor Cabang Surabaya" || fail "the picker offers an inactive location"
click_element_until "Site Klien Bandung" PUT /center/api/v1/operational/projects/41 --last ||
    fail "the picked location was not saved"
wait_for_element "Site Klien Bandung" --contains || fail "the chip does not name the new location"
settle 1
shot project-location-changed

# Documents: the tab lists them; the add button's "Tautan" opens the link form.
requested GET /center/api/v1/operational/projects/41/documents ||
    fail "the project did not load its documents"
click_element "Dokumen"
poll 15 find_element "Kontrak Renovasi Lantai 2" >/dev/null || fail "the documents did not show"
settle 1
shot project-documents
set -- $(find_element "Dokumen") || fail "the tab \"Dokumen\" is gone"
click_element "Dokumen" --below $(($2 + $4 + 200))
# The menu stands still before its entry is clicked (a click as it opens misses it).
settle 1
click_element "Tautan" --last
wait_for_element "Simpan tautan" || fail "the link form did not open"
click_element "Judul dokumen *" --last
"$xtool" type "Jadwal pekerjaan lapangan" || fail "could not type the title"
click_element "Alamat tautan (URL) *" --last
"$xtool" type "docs.example.com/jadwal" || fail "could not type the address"
settle 1
shot project-document-link-form
click_element_until "Simpan" POST /center/api/v1/operational/projects/41/documents ||
    fail "the link form did not save the link"
poll 15 find_element "Jadwal pekerjaan lapangan" >/dev/null || fail "the saved link is not listed"
settle 1
shot project-documents-added
# The project's back arrow returns to the projects list, not past it to the hub.
hubs=$(grep -c 'lokasi /center-hub$' "$work/program.log" || true)
click_element "Kembali"
wait_for_element "Gudang Cikarang" || fail "the project's back arrow did not return to the list"
[ "$(grep -c 'lokasi /center-hub$' "$work/program.log" || true)" -eq "$hubs" ] ||
    fail "the project's back arrow left the projects for the hub"

# Locations: from the hub, a new location whose point comes from the GPS.
click_element "Velto Center"
click_element_until "Lokasi proyek" GET /center/api/v1/operational/project-locations --contains ||
    fail "\"Lokasi proyek\" did not open the locations"
poll 15 find_element "Kantor Pusat Jakarta" >/dev/null || fail "the list did not show the locations"
settle 1
shot locations-list
click_element "Lokasi" --last
wait_for_element "Lokasi baru" || fail "the location form did not open"
click_element "Nama lokasi *" --last
"$xtool" type "Site Uji Lapangan" || fail "could not type the name"
click_element "Gunakan lokasi saat ini"
poll 40 find_element "Titik GPS terisi" --contains >/dev/null ||
    fail "the point was not filled from the GPS"
settle 1
shot location-form-gps
click_element_until "Simpan lokasi" POST /center/api/v1/operational/project-locations ||
    fail "the form did not save the location"
poll 15 find_element "Site Uji Lapangan" >/dev/null || fail "the new location's page did not open"
wait_for_element "Projek di lokasi ini · 0" || fail "the new location's page did not load"
settle 1
shot location-detail
# Its back arrow returns to the list, which asks for its rows again and lists the new location;
# deleted from its page, the location closes it and is gone from the reloaded list.
loads=$(count_exact GET /center/api/v1/operational/project-locations)
hubs=$(grep -c 'lokasi /center-hub$' "$work/program.log" || true)
click_element "Kembali"
poll 15 count_above count_exact GET /center/api/v1/operational/project-locations "$loads" ||
    fail "the list did not reload after the location's page closed"
wait_for_element "Kantor Pusat Jakarta" || fail "the back arrow did not return to the list"
wait_for_element "Site Uji Lapangan" || fail "the reloaded list does not show the new location"
click_element "Site Uji Lapangan"
wait_for_element "Projek di lokasi ini · 0" || fail "the location's page did not open again"
click_element "Lainnya"
click_element "Hapus lokasi" --last
wait_for_element "Hapus lokasi?" || fail "the delete was not asked for"
loads=$(count_exact GET /center/api/v1/operational/project-locations)
click_element_until "Hapus" DELETE /center/api/v1/operational/project-locations/loc- --last ||
    fail "the delete was not sent"
poll 15 count_above count_exact GET /center/api/v1/operational/project-locations "$loads" ||
    fail "the list did not reload after the delete"
wait_for_element "Kantor Pusat Jakarta" ||
    fail "the deleted location's page did not return to the list"
poll 15 not_showing "Site Uji Lapangan" || fail "the deleted location is still listed"
[ "$(grep -c 'lokasi /center-hub$' "$work/program.log" || true)" -eq "$hubs" ] ||
    fail "leaving the location's page left the locations for the hub"
settle 1
shot locations-after-delete

# The activity tracker: consent is given, and only then the own activity is asked for and shown.
click_element "Velto Center"
click_element_until "Activity tracker" GET /center/api/v1/tracker/consent ||
    fail "\"Activity tracker\" did not open the tracker"
wait_for_element "Persetujuan diperlukan" || fail "the tracker did not ask for consent"
[ "$(count_prefix GET /center/api/v1/tracker/my-activity)" -eq 0 ] ||
    fail "the activity was asked for before the consent"
settle 1
shot tracker-consent
click_element_until "Saya setuju" POST /center/api/v1/tracker/consent ||
    fail "\"Saya setuju\" did not give the consent"
poll 15 count_above count_prefix GET /center/api/v1/tracker/my-activity 0 ||
    fail "the own activity was not loaded after the consent"
wait_for_element "Pelacakan aktif" || fail "the consent card did not turn to active"
wait_for_element "Waktu aktif" --contains || fail "the own activity did not show"
wait_for_element "Domain teratas" || fail "the top domains did not show"
settle 1
shot tracker-own
exit 0
