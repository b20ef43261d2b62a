#!/usr/bin/env bash
# The engagement hub opened again and again after the heavy screens: VeltoOne under a private
# Xvfb against the demo back-end, signed in with the demo code; a photo handed to the program
# opens in the photo studio, which is closed; the apps grid's "Feed" opens the community feed;
# then the apps grid's "Vivu Vuzida" opens the hub twenty times, back to the grid each time, and
# the program is still there, showing the hub's tiles, at the end. The first opening celebrates
# the unseen badges; Escape closes only the overlay, the hub stays, and the badges are reported
# seen. Run once in each theme (--dark for the dark one).
# Usage: engage_hub_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool> [--dark]
set -euo pipefail
test_name="engagement hub program test"
program=$1
demo=$2
xtool=$3
theme=${4:-}
[ "${VELTO_THEME:-}" = dark ] && theme=--dark
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
. "$(dirname "$0")/engage_walk.sh"
start_demo_program "${window_size[@]}" --find --no-start $theme \
    --logging 'velto.startup.debug=true;velto.router.debug=true'
# The demo back-end writes its sample photos at start.
samples=${TMPDIR:-/tmp}/velto-demo-pindaian
poll 20 test -s "$samples/halaman-di-meja.jpg" || fail "the demo wrote no sample photos"
mkdir -p "$work/home/Unduhan"
cp "$samples/halaman-di-meja.jpg" "$work/home/Unduhan/foto-1.jpg"
start_program
shows() { poll "${2:-30}" find_element "$1" "${@:3}" >/dev/null; }
hub_visits() { grep -c 'lokasi /engage$' "$work/program.log" || true; }
visited_more() { [ "$(hub_visits)" -gt "$1" ]; }
alive() { kill -0 "$program_pid" 2>/dev/null; }
at_home() { grep "lokasi " "$work/program.log" | tail -n 1 | grep -q 'lokasi /$'; }
# Home through the navigation's "Beranda" (the sidebar of a wide window, the bottom bar of a
# narrow one once the page under it is gone).
go_home() {
    local attempt
    for attempt in 1 2 3; do
        back_to_navigation
        click_element "Beranda" --last
        poll 10 at_home && { settle 1; return 0; }
    done
    fail "Home did not open"
}
at_apps() { grep "lokasi " "$work/program.log" | tail -n 1 | grep -q 'lokasi /apps$'; }

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
close_first_tour
settle 2

# The photo studio, on a photo handed to the program, then closed again.
launch_again "$work/home/Unduhan/foto-1.jpg"
shows "Studio foto" || fail "the share screen offered no photo studio"
click_element "Studio foto"
shows "Filter" || fail "the photo studio did not open"
settle 2
shot hub-after-studio
studio_closed() { grep "lokasi " "$work/program.log" | tail -n 1 | grep -qv 'lokasi /editor/photo$'; }
click_element "Tutup" --last
poll 15 studio_closed || fail "the photo studio did not close"
settle 1
go_home

# The community feed from the apps grid.
open_apps_grid_from_home
click_element "Cari fitur"
"$xtool" type "Feed"
settle 1
click_element_until "Feed" GET /chat/api/feed --last || fail "the apps grid did not open the feed"
poll 40 find_element "Ayu Lestari" >/dev/null || fail "the feed showed no post"
settle 2
shot hub-after-feed
go_home

# The hub: its celebration goes with Escape, which leaves the hub standing and reports the
# badges seen.
open_engage_hub
shows "LENCANA BARU · 1/2" 20 || fail "the new badges were not celebrated"
settle 1
before=$(grep -c "lokasi " "$work/program.log" || true)
"$xtool" key Escape
poll 10 not_showing "LENCANA BARU · 1/2" || fail "Escape did not close the celebration"
poll 15 requested POST /engage/badges/seen || fail "the celebrated badges were not reported seen"
settle 1
[ "$(grep -c "lokasi " "$work/program.log" || true)" -eq "$before" ] ||
    fail "Escape over the celebration left the hub"
shows "Jelajahi" 10 || fail "the hub did not stay under the celebration"
shot hub-first

# Back to the grid and into the hub again, twenty times over.
for visit in $(seq 2 21); do
    seen=$(hub_visits)
    # A click on a page still sliding in can be lost: "Kembali" again while the grid is not back.
    settle 1
    for attempt in 1 2 3; do
        click_element "Kembali" --last
        poll 5 at_apps && break
    done
    at_apps || {
        alive || fail "the program ended after hub visit $((visit - 1))"
        fail "back did not return to the apps grid (visit $visit)"
    }
    settle 1
    wheel_into_window "Vivu Vuzida" --last || fail "\"Vivu Vuzida\" did not come into the window"
    click_element "Vivu Vuzida" --last
    poll 20 visited_more "$seen" || {
        alive || fail "the program ended opening the hub (visit $visit)"
        fail "the hub did not open (visit $visit)"
    }
    shows "Jelajahi" 20 || {
        alive || fail "the program ended on hub visit $visit"
        fail "the hub showed no tiles (visit $visit)"
    }
    alive || fail "the program ended on hub visit $visit"
done
[ "$(hub_visits)" -ge 21 ] || fail "the hub was opened $(hub_visits) times, not 21"
settle 2
shot hub-last
alive || fail "the program did not survive the hub visits"
echo "engagement hub program test passed"
