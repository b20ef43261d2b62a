#!/usr/bin/env bash
# The sport tracker as a person reaches it: VeltoOne under a private Xvfb against the demo
# back-end, with a recorded route standing in for the position receiver. A colleague's kudos in
# the notification centre opens "/aktivitas?tab=feed", which lands on the bare "/activity";
# "Rekam dengan GPS" opens the recorder, "Mulai lari" starts it and the route's fixes come in;
# the recording is written to its chunk files as it goes; "Jeda" pauses and "Lanjut" resumes it;
# "Selesai" queues it and uploads it once. Every element is found by its name in the program's
# accessibility tree, and each step waits for the request, the file or the text that shows it
# landed.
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

click_element_until Notifikasi GET /notifications --contains ||
    fail "the sidebar's \"Notifikasi\" did not open the notifications"
wait_for_element "Rudi Hartono memberi kudos" --contains || fail "the kudos was not listed"
settle 1
click_element "Rudi Hartono memberi kudos" --contains || fail "the kudos could not be chosen"
wait_for_element "Buka" || fail "the kudos's detail had no \"Buka\""
settle 1
click_element Buka || fail "the kudos could not be opened"
wait_for_element "Rekam dengan GPS" || fail "the kudos did not open the sport tracker"
grep -q 'lokasi /activity$' "$work/program.log" ||
    fail "the alias did not land on the bare /activity"
settle 1
shot activity-home

click_element "Rekam dengan GPS" || fail "no record button"
wait_for_element "Mulai lari" || fail "the recorder did not open"
settle 1
shot activity-record-setup
click_element "Mulai lari" || fail "no start button"
wait_for_element "Merekam" || fail "the recording did not start"
wait_for_element "GPS ±" --contains || fail "no fix reached the recorder"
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
click_element "Selesai" || fail "no finish button"
poll 30 count_above count POST /activity/activities "$posts" || fail "the recording was not uploaded"
drafts() { find "$chunks" -path '*/activity-outbox/*.json' 2>/dev/null | wc -l; }
poll 15 test "$(drafts)" -eq 0 || fail "the uploaded draft stayed in the outbox"
chunk_gone() { ! chunk_written; }
poll 15 chunk_gone || fail "the finished recording's chunk files stayed"
[ "$(count POST /activity/activities)" -eq $((posts + 1)) ] || fail "the recording was uploaded twice"
echo "$test_name: ok"
