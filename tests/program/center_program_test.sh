#!/usr/bin/env bash
# The Center as a person reaches it: VeltoOne under a private Xvfb against the demo back-end,
# signed in at the keyboard with the demo account's one-time code, then the sidebar's "Velto
# Center" entry (the hub loads the Center session and its signals), the bell (the Center's
# notifications), back, the "Ringkasan operasional" dashboard, back to the hub, and "Departemen",
# where the "Departemen" button opens the generic form: a name is typed and "Simpan" sends it.
# The window opens as tall as the placement it saved last time (1280x1960 on a 1280x2000 screen):
# the whole hub fits without scrolling, so every row stays at one place of the window's fixed
# layout (the sidebar expanded), where the pointer clicks; each step waits for the request that
# shows it landed.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each screen is written there.
# Usage: center_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="center program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
screen_size=1280x2000
height=1960
start_demo_program --window "$height" --find
# Clicks at x y of the window until a request $3 $4 arrives (at most 5 tries).
click_until() {
    local x=$1 y=$2 method=$3 path=$4 before
    before=$(count "$method" "$path")
    more() { [ "$(count "$method" "$path")" -gt "$before" ]; }
    for attempt in 1 2 3 4 5; do
        "$xtool" click "$window" "$x" "$y" || fail "could not click at $x,$y"
        poll 5 more && return 0
    done
    return 1
}

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

# The sidebar's "Velto Center" entry: the hub loads the session and then its signals.
click_element_until "Velto Center" GET /center/api/v1/auth/me ||
    fail "the sidebar's \"Velto Center\" entry did not open the hub"
poll 15 requested GET /center/api/v1/notifications/unread-count ||
    fail "the hub did not load its signals"
poll 15 requested GET /center/api/v1/letters/inbox/signing ||
    fail "the hub did not ask for the letters to sign"
shot center-hub

# The bell: the Center's notifications; the app bar's back arrow returns to the hub, which
# reloads its signals.
click_until 1207 25 GET /center/api/v1/notifications ||
    fail "the hub's bell did not open the notifications"
settle 1
shot center-notifications
click_until 256 24 GET /center/api/v1/notifications/unread-count ||
    fail "leaving the notifications did not bring the hub back"

# A dashboard: "Ringkasan operasional" of the hub's first section, then back.
settle 1
click_until 395 741 GET /center/api/v1/operational/overview ||
    fail "\"Ringkasan operasional\" did not open its dashboard"
settle 1
shot center-dashboard
# Back on the hub (the router logs it).
hub_shown() { grep -c 'lokasi /center-hub$' "$work/program.log" || true; }
hubs=$(hub_shown)
back_on_hub() { [ "$(hub_shown)" -gt "$hubs" ]; }
"$xtool" click "$window" 256 24
poll 10 back_on_hub || fail "leaving the dashboard did not bring the hub back"
settle 1
shot center-hub-again

# "Departemen" of "SDM & Keuangan" opens the departments page.
# Found by its name: the tiles above it follow the account's rights.
click_element_until "Departemen" GET /center/api/v1/hris/departments ||
    fail "\"Departemen\" did not open the departments page"
settle 1
shot center-departments
# The "Departemen" button opens the form "Departemen baru"; a name typed into
# "Nama departemen *" and "Simpan" send it, and the list reloads.
"$xtool" click "$window" 1190 $((height - 44))
settle 2
shot center-form
"$xtool" click "$window" 756 104
settle 1
"$xtool" type "Umum"
loads=$(count GET /center/api/v1/hris/departments)
click_until 756 $((height - 44)) POST /center/api/v1/hris/departments ||
    fail "\"Simpan\" did not send the form"
reloaded() { [ "$(count GET /center/api/v1/hris/departments)" -gt "$loads" ]; }
poll 15 reloaded || fail "the departments did not reload after the form was sent"
shot center-departments-after

"$xtool" close "$window" || fail "could not close the window"
echo "center program test: the hub, notifications, a dashboard and the departments form were used"
