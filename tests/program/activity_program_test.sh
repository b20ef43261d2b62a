#!/usr/bin/env bash
# The sport tracker as a person reaches it: VeltoOne under a private Xvfb against the demo
# back-end, with a recorded route standing in for the position receiver. A GPX file opened with
# the program is listed by its full path on the import screen and imported; a GPX and a TCX made to
# be slow to read are read while the window answers every round trip within 100 ms, and imported
# too. A colleague's kudos in
# the notification centre opens "/aktivitas?tab=feed", which lands on the bare "/activity". In
# the settings the user reads the privacy notice and withdraws; the home tab's consent card then
# asks again and the user agrees. "Rekam / tambah" → "Rekam dengan GPS" opens the recorder,
# "Mulai lari" starts it and the route's fixes come in; the recording is written to its chunk
# files as it goes; "Jeda" pauses and "Lanjut" resumes it; "Selesai" and "Simpan aktivitas"
# upload it once, and its page opens with the share studio, which saves a picture. The live view
# and the activity's page show the route's map card; a challenge is joined; an activity typed in
# by hand is posted and opens. Every element is found by its name in the program's accessibility
# tree, and each step waits for the request, the file or the text that shows it landed.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each screen is written there.
# Usage: activity_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="activity program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
start_demo_program --find \
    --env VELTO_NMEA_FILE="$(dirname "$0")/../../tools/demo_backend/data/demo_route.nmea"
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

# A GPX file opened with the program goes straight to the import screen, which names the file by
# its full path and imports it once.
mkdir -p "$work/home/Unduhan"
gpx="$work/home/Unduhan/lari sore.gpx"
cat >"$gpx" <<'GPX'
<?xml version="1.0"?>
<gpx version="1.1" creator="jam"><trk><name>Lari sore</name><trkseg>
<trkpt lat="-6.2000" lon="106.8000"><time>2026-12-29T10:00:00Z</time></trkpt>
<trkpt lat="-6.2010" lon="106.8010"><time>2026-12-29T10:01:00Z</time></trkpt>
<trkpt lat="-6.2020" lon="106.8020"><time>2026-12-29T10:02:00Z</time></trkpt>
</trkseg></trk></gpx>
GPX
launch_again --action=open "$gpx"
# A second start of the program on a loaded machine takes a while before it hands the file over.
find_wait=90 wait_for_element "lari sore.gpx" || {
    shot activity-import-missing
    fail "the opened file was not listed by its name"
}
wait_for_element "Impor 1 aktivitas" || fail "the opened file could not be imported"
settle 1
shot activity-import
posts=$(count POST /activity/activities)
click_element_until "Impor 1 aktivitas" POST /activity/activities || fail "the file was not imported"
wait_for_element "Diimpor" || fail "the import was not confirmed"
[ "$(count POST /activity/activities)" -eq $((posts + 1)) ] || fail "the file was imported twice"

# Files made to be slow to read, tens of megabytes each: a GPX whose names are never closed and a
# TCX whose id is opened a million times, each with a long track after it. They are read off the
# window's thread, one after the other: from the moment the import screen shows until both are
# listed, the window answers every round trip (velto-xtool ping) within 100 ms. Then they are
# imported.
slow_gpx="$work/home/Unduhan/nama terbuka.gpx"
slow_tcx="$work/home/Unduhan/id berulang.tcx"
awk 'BEGIN {
    printf "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"jam\"><trk>"
    for (i = 0; i < 400000; i++) printf "<name>Lari "
    printf "<trkseg>\n"
    for (i = 0; i < 200000; i++)
        printf "<trkpt lat=\"%.6f\" lon=\"%.6f\"><ele>12.5</ele><time>2026-12-27T%02d:%02d:%02dZ</time><name>titik</trkpt>\n",
            -6.2 + i * 1e-6, 106.8 + i * 1e-6, int(i / 3600) % 24, int(i / 60) % 60, i % 60
    printf "</trkseg></trk></gpx>\n"
}' >"$slow_gpx"
awk 'BEGIN {
    printf "<?xml version=\"1.0\"?>\n<TrainingCenterDatabase><Activities><Activity Sport=\"Biking\">"
    for (i = 0; i < 1000000; i++) printf "<Id>"
    printf "<Lap><TotalTimeSeconds>6000</TotalTimeSeconds><Track>\n"
    for (i = 0; i < 200000; i++)
        printf "<Trackpoint><Time>2026-12-26T%02d:%02d:%02dZ</Time><Position><LatitudeDegrees>%.6f</LatitudeDegrees><LongitudeDegrees>%.6f</LongitudeDegrees></Position><Id></Trackpoint>\n",
            int(i / 3600) % 24, int(i / 60) % 60, i % 60, -6.2 + i * 1e-6, 106.8 + i * 1e-6
    printf "</Track></Lap></Activity></Activities></TrainingCenterDatabase>\n"
}' >"$slow_tcx"
rm -f "$work/ping.stop"
"$xtool" ping "$window" "$work/ping.stop" >"$work/ping.log" &
pinger=$!
pids+=("$pinger")
click_element Kembali || fail "no way back from the import screen"
poll 15 not_showing "Pilih berkas" || fail "the import screen did not close"
handed=$(date +%s%3N)
launch_again --action=open "$slow_gpx" "$slow_tcx"
# The round trips sent between two moments: how many, and the longest.
longest() {
    awk -v from="$1" -v to="$2" '$1 >= from && $1 <= to { n++; if ($2 > max) max = $2 }
        END { printf "%d %.1f\n", n, max }' "$work/ping.log"
}
find_wait=90 wait_for_element "Pilih berkas" || fail "the slow files did not open the import screen"
shown=$(date +%s%3N)
if ! not_showing "id berulang.tcx"; then
    touch "$work/ping.stop"
    wait "$pinger" || true
    read -r _ opening < <(longest "$handed" "$(date +%s%3N)")
    fail "the slow files were read before the import screen showed (a round trip meanwhile took $opening ms)"
fi
find_wait=60 wait_for_element "nama terbuka.gpx" || fail "the GPX whose names are never closed was not listed"
find_wait=60 wait_for_element "id berulang.tcx" || fail "the TCX whose id is repeated was not listed"
listed=$(date +%s%3N)
touch "$work/ping.stop"
wait "$pinger" || fail "the window stopped answering while the slow files were read"
# From the moment the screen showed until both files were listed; and, for the log, since the
# hand-over, the screen's own opening included.
read -r answers slowest < <(longest "$shown" "$listed")
read -r _ opening < <(longest "$handed" "$listed")
echo "$test_name: while the slow files were read ($((listed - shown)) ms): $answers round trips, the longest $slowest ms ($opening ms with the screen's opening)"
[ "$answers" -gt 0 ] || fail "no round trip was measured while the slow files were read"
awk -v max="$slowest" 'BEGIN { exit !(max <= 100) }' ||
    fail "a round trip took $slowest ms while the slow files were read (at most 100)"
settle 1
shot activity-import-slow
posts=$(count POST /activity/activities)
click_element_until "Impor 2 aktivitas" POST /activity/activities || fail "the slow files were not imported"
poll 30 count_above count POST /activity/activities $((posts + 1)) ||
    fail "the slow files were not both imported"
bare_opens() { grep -c 'lokasi /activity$' "$work/program.log" || true; }
bare=$(bare_opens)

click_element_until Notifikasi GET /notifications --contains ||
    fail "the sidebar's \"Notifikasi\" did not open the notifications"
wait_for_element "Rudi Hartono memberi kudos" --contains || fail "the kudos was not listed"
settle 1
click_element "Rudi Hartono memberi kudos" --contains || fail "the kudos could not be chosen"
wait_for_element "Buka" || fail "the kudos's detail had no \"Buka\""
settle 1
click_element Buka || fail "the kudos could not be opened"
wait_for_element "Rekam / tambah" || fail "the kudos did not open the sport tracker"
[ "$(bare_opens)" -gt "$bare" ] || fail "the alias did not land on the bare /activity"
wait_for_element "Minggu ini" || fail "the overview did not load"
settle 1
shot activity-home

# The privacy notice, read again in the settings and withdrawn.
click_element_until "Pengaturan & jam tangan" GET /activity/settings ||
    fail "the settings did not open"
wait_for_element "Pemberitahuan privasi (UU PDP)" || fail "the settings did not load"
click_element_until "Pemberitahuan privasi (UU PDP)" GET /activity/privacy ||
    fail "the privacy notice was not asked for"
settle 1
click_element_until "Tarik persetujuan" POST /activity/privacy/withdraw ||
    fail "the consent was not withdrawn"
wait_for_element "Belum disetujui" || fail "the settings did not show the withdrawal"
settle 1
shot activity-settings
click_element Kembali || fail "no way back from the settings"

# Without consent "Saya" shows its consent card, and the first recording asks for it.
consent="Lokasi hanya direkam saat aktivitas berjalan. Baca & setujui pemberitahuan privasi sebelum merekam."
wait_for_element "$consent" || fail "the consent card did not show"
settle 1
click_element_until_shown "Rekam / tambah" "Rekam dengan GPS" || fail "the add sheet did not open"
settle 1
click_element_until_shown "Rekam dengan GPS" "Mulai lari" || fail "the recorder did not open"
settle 1
shot activity-record-setup
click_element_until "Mulai lari" GET /activity/privacy || fail "starting did not ask for the consent"
wait_for_element "Saya mengerti & setuju" || fail "the privacy notice did not show"
settle 1
shot activity-privacy
click_element_until "Saya mengerti & setuju" POST /activity/privacy/accept ||
    fail "the consent was not sent"
wait_for_element "Merekam" || fail "the recording did not start after the consent"
wait_for_element "GPS ±" --contains || fail "no fix reached the recorder"
wait_for_element "Rute perjalanan" || fail "the live view showed no route map"
chunks="$work/home/.local/share/Velto Duz/users"
chunk_written() { find "$chunks" -path '*/activity-rec/rec_*.0.json' 2>/dev/null | grep -q .; }
poll 60 chunk_written || fail "the recording was not written to a chunk file"
shot activity-record-live

click_element "Jeda" || fail "no pause button"
wait_for_element "Dijeda" || fail "the recording did not pause"
click_element "Lanjut" || fail "no resume button"
wait_for_element "Merekam" || fail "the recording did not resume"
settle 1
posts=$(count POST /activity/activities)
click_element_until_shown "Selesai" "Simpan aktivitas" || fail "the save sheet did not open"
settle 1
shot activity-record-save
click_element "Simpan aktivitas" || fail "no save button"
poll 30 count_above count POST /activity/activities "$posts" || fail "the recording was not uploaded"
drafts() { find "$chunks" -path '*/activity-outbox/*.json' 2>/dev/null | wc -l; }
poll 15 output_is -eq 0 drafts || fail "the uploaded draft stayed in the outbox"
chunk_gone() { ! chunk_written; }
poll 15 chunk_gone || fail "the finished recording's chunk files stayed"
[ "$(count POST /activity/activities)" -eq $((posts + 1)) ] || fail "the recording was uploaded twice"

# The uploaded activity's page opens the share studio; a picture is saved.
wait_for_element "Bagikan aktivitas" || fail "the share studio did not open"
wait_for_element "Simpan ke galeri" || fail "the studio had no save button"
settle 1
shot activity-share
pictures="$work/home/Pictures/Velto Duz"
picture_saved() { find "$pictures" -name 'velto-aktivitas-post-*.png' 2>/dev/null | grep -q .; }
for attempt in 1 2 3; do
    click_element "Simpan ke galeri"
    poll 15 picture_saved && break
done
picture_saved || fail "the share picture was not saved"
click_element Kembali || fail "no way back from the studio"
wait_for_any "Split per km" --or "Komentar (0)" || fail "the activity's page did not show"
wait_for_element "Buka di peta peramban" || fail "the activity's page showed no route map"
shot activity-detail
click_element Kembali || fail "no way back from the activity"

# A challenge is joined.
wait_for_element "Tantangan" || fail "no challenges tab"
click_element_until Tantangan GET /activity/challenges || fail "the challenges did not load"
wait_for_element "Tanjakan 1.000 m" || fail "the challenges were not listed"
settle 1
click_element_until "Ikut tantangan" POST /activity/challenges/ch-2/join ||
    fail "the challenge was not joined"
wait_for_element "Bergabung! Semangat 💪" || fail "joining was not confirmed"
shot activity-challenges

# An activity typed in by hand is posted once and opens.
click_element_until_shown "Rekam / tambah" "Catat manual" || fail "the add sheet did not open"
settle 1
click_element_until_shown "Catat manual" "Simpan aktivitas" || fail "the manual form did not open"
settle 1
shot activity-manual
posts=$(count POST /activity/activities)
click_element "Simpan aktivitas" || fail "no save button on the manual form"
poll 30 count_above count POST /activity/activities "$posts" || fail "the manual entry was not posted"
wait_for_element "Komentar (0)" || fail "the manual entry's page did not open"
[ "$(count POST /activity/activities)" -eq $((posts + 1)) ] || fail "the manual entry was posted twice"

echo "$test_name: ok"
