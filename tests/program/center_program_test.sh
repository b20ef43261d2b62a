#!/usr/bin/env bash
# The Center as a person reaches it: VeltoOne under a private Xvfb against the demo back-end,
# signed in at the keyboard with the demo account's one-time code, then the sidebar's "Velto
# Center" entry (the hub loads the Center session and its signals), the bell (the Center's
# notifications), back, the "Ringkasan operasional" dashboard, back to the hub, the quick action
# "Ajukan reimburse" (the claim form) and back, and "Departemen",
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
click_element_until_exact "Notifikasi" GET /center/api/v1/notifications --last ||
    fail "the hub's bell did not open the notifications"
settle 1
shot center-notifications
click_element_until_exact "Kembali" GET /center/api/v1/notifications/unread-count --last ||
    fail "leaving the notifications did not bring the hub back"

# A dashboard: "Ringkasan operasional" of the hub's first section, then back.
poll 15 grep -q 'lokasi /center-hub$' "$work/program.log" || fail "the hub did not come back"
settle 1
click_element_until_exact "Ringkasan operasional" GET /center/api/v1/operational/overview ||
    fail "\"Ringkasan operasional\" did not open its dashboard"
settle 1
shot center-dashboard
# Back on the hub (the router logs it).
hub_shown() { grep -c 'lokasi /center-hub$' "$work/program.log" || true; }
hubs=$(hub_shown)
back_on_hub() { [ "$(hub_shown)" -gt "$hubs" ]; }
click_element "Kembali" --last
poll 10 back_on_hub || fail "leaving the dashboard did not bring the hub back"
settle 1
shot center-hub-again

# The quick action "Ajukan reimburse" opens the claim form itself, under one app bar, and its
# back arrow returns to the hub.
click_element "Ajukan reimburse"
wait_for_element "Nominal" --contains || fail "\"Ajukan reimburse\" did not open the claim form"
if find_element "Fitur belum tersedia" >/dev/null; then
    fail "\"Ajukan reimburse\" opened the not-available page"
fi
settle 1
shot center-claim-form
click_element "Kembali" --last
poll 10 not_showing "Nominal" --contains || fail "leaving the claim form did not bring the hub back"
settle 1

# "Departemen" of "SDM & Keuangan" opens the departments page.
# Found by its name: the tiles above it follow the account's rights.
click_element_until "Departemen" GET /center/api/v1/hris/departments ||
    fail "\"Departemen\" did not open the departments page"
settle 1
shot center-departments
# The "Departemen" button opens the form "Departemen baru"; a name typed into
# "Nama departemen *" and "Simpan" send it, and the list reloads.
click_element "Departemen" --role "push button"
wait_for_element "Departemen baru" || fail "\"Departemen\" did not open the form"
settle 2
shot center-form
# The field itself, not its caption of the same words: the input's role is "entry" (single-line)
# or "text", as the accessibility bridge names it.
field_role=entry
find_element "Nama departemen" --contains --role entry >/dev/null || field_role=text
click_element "Nama departemen" --contains --role "$field_role"
settle 1
"$xtool" type "Umum"
loads=$(count GET /center/api/v1/hris/departments)
click_element_until_exact "Simpan" POST /center/api/v1/hris/departments --last ||
    fail "\"Simpan\" did not send the form"
reloaded() { [ "$(count GET /center/api/v1/hris/departments)" -gt "$loads" ]; }
poll 15 reloaded || fail "the departments did not reload after the form was sent"
shot center-departments-after

"$xtool" close "$window" || fail "could not close the window"
echo "center program test: the hub, notifications, a dashboard, the claim form and the departments form were used"
