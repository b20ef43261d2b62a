#!/usr/bin/env bash
# A colleague's profile gives them kudos: VeltoOne under a private Xvfb against the demo
# back-end, signed in with the demo account's one-time code. The directory finds Ayu Lestari,
# her page shows her badges and "Beri Kudos", and that button opens the kudos composer with her
# already chosen as the recipient. Every control is found by its name, and every step waits for
# the request or text that shows it landed.
# With VELTO_SCREENSHOT_DIR set, pictures are written there.
# Usage: engagement_person_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="engagement person program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
. "$(dirname "$0")/engage_walk.sh"
start_demo_program "${window_size[@]}" --find --logging 'velto.startup.debug=true;velto.router.debug=true'
shown() { grep -q "lokasi $1\$" "$work/program.log"; }

sign_in_with_code
click_element_until "Karyawan" GET /people || fail "the directory was not loaded"
click_element "Cari karyawan"
"$xtool" type "ayu lestari"
poll 10 find_element "1 hasil" >/dev/null || fail "the search did not find the colleague"
badge_loads=$(count GET /engage/badges)
click_element "Ayu Lestari" --last
poll 20 count_above count GET /engage/badges "$badge_loads" || fail "the person's badges were not asked for"
poll 20 find_element "Beri Kudos" >/dev/null || fail "the person shows no kudos button"
settle 1
click_element "Beri Kudos" --last
poll 15 shown /engage/kudos/new || fail "the person's kudos button did not open the composer"
poll 10 find_element "Hapus Ayu Lestari" >/dev/null || fail "the composer did not start with the person"
poll 10 find_element "untuk Ayu" --contains >/dev/null || fail "the card does not name the person"
shot engage-person-kudos

"$xtool" close "$window" || fail "could not close the window"
echo "engagement person program test: a colleague's \"Beri Kudos\" opened the composer for her"
