#!/usr/bin/env bash
# Home banners as an administrator reaches them: VeltoOne under a private Xvfb against the demo
# back-end, signed in at the keyboard with the demo account's one-time code. Home's carousel shows
# the demo's two banners with the "Kelola" pill, which opens the banner administration; "Banner"
# opens the editor, a title is typed and "Terbitkan banner" publishes it; the carousel reloads
# with three banners. Switching the first banner off in the list leaves two again.
# The window keeps a fixed placement (1280x1360), so each control stays at one place where the
# pointer clicks; each step waits for the request that shows it landed.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each screen is written there; VELTO_THEME_MODE=dark
# takes them in the dark theme.
# Usage: banner_admin_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="banner administration program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
screen_size=1280x1400
theme=()
[ "${VELTO_THEME_MODE:-}" = dark ] && theme=(--dark)
start_demo_program --window 1360 --find "${theme[@]}" \
    --logging 'velto.startup.debug=true;velto.router.debug=true;velto.banners.debug=true'

shown() { grep -c "^velto.banners: banners shown: $1, manageable" "$work/program.log" || true; }
shown_more() { [ "$(shown "$1")" -gt "$2" ]; }

sign_in_with_code
poll 20 grep -q '^velto.banners: banners shown: 2, manageable' "$work/program.log" ||
    fail "Home's carousel did not show the demo's two banners"
settle 2
shot banner-home

# The carousel's "Kelola" pill opens the administration list.
click_element_until "Kelola" GET /banners/admin || fail "\"Kelola\" did not open the banner administration"
poll 10 grep -q 'lokasi /banners/admin' "$work/program.log" || fail "the route was not /banners/admin"
settle 2
shot banner-admin

# "Banner" opens the editor for a new banner.
poll 15 grep -q 'lokasi /banners/admin' "$work/program.log" || fail "the administration did not open"
wait_for_element "Aktif" || fail "the administration did not list the banners"
click_element "Banner"
wait_for_element "Terbitkan banner" || fail "\"Banner\" did not open the editor"
settle 1
shot banner-editor

# The title, then "Terbitkan banner": the banner is created and Home's carousel reloads with it.
click_element "Judul"
settle 1
"$xtool" type "Town hall akhir tahun" || fail "could not type the title"
settle 1
shot banner-editor-filled
before=$(shown 3)
click_element_until "Terbitkan banner" POST /banners/admin || fail "\"Terbitkan banner\" did not create the banner"
poll 15 shown_more 3 "$before" || fail "Home's carousel did not show the new banner"
poll 15 not_showing "Terbitkan banner" || fail "the editor stayed open after publishing"
settle 2
shot banner-admin-created

# The first banner's switch turns it off; the carousel is back to two banners.
before=$(shown 2)
click_element_until "Aktif" PATCH /banners/admin/demo-banner-1 || fail "the switch did not turn the banner off"
poll 15 shown_more 2 "$before" || fail "Home's carousel still showed the banner switched off"
settle 1
shot banner-admin-switched

# Home shows the new banner among the two.
at_home() { [ "$(grep -c 'lokasi /$' "$work/program.log" || true)" -gt "$1" ]; }
before=$(grep -c 'lokasi /$' "$work/program.log" || true)
click_element "Beranda"
poll 10 at_home "$before" || fail "\"Beranda\" did not open Home"
settle 3
shot banner-home-after
grep -q 'QML.*\(Error\|TypeError\|ReferenceError\)' "$work/program.log" &&
    fail "QML errors while the banners were administered"
"$xtool" close "$window" || fail "could not close the window"
echo "banner administration program test: a banner was published and one switched off"
