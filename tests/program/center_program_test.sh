#!/usr/bin/env bash
# The Center as a person reaches it: VeltoOne under a private Xvfb against the demo back-end,
# signed in at the keyboard with the demo account's one-time code, then the sidebar's "Velto
# Center" entry (the hub loads the Center session and its signals), the bell (the Center's
# notifications), back, the "Ringkasan SDM" dashboard, back, and "Departemen", where the
# "Departemen" button opens the generic form: a name is typed and "Simpan" sends it.
# The pointer clicks at places of the window's fixed layout (1280x1024, the sidebar expanded);
# each step waits for the request that shows it landed.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each screen is written there.
# Usage: center_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="center program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
require_tools Xvfb xwininfo dbus-run-session gnome-keyring-daemon
start_xvfb

"$demo" --port 0 >"$work/demo.out" 2>"$work/demo.log" &
pids+=($!)
poll 20 grep -q '^http://127.0.0.1:' "$work/demo.out" || fail "the demo back-end did not start"
base=$(head -n1 "$work/demo.out")

make_home
run+=(VELTO_API_BASE="$base" QT_MESSAGE_PATTERN='%{category}: %{message}'
    QT_LOGGING_RULES='velto.startup.debug=true;velto.router.debug=true'
    dbus-run-session -- sh -c
    'printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null && exec "$@"' sh)
"${run[@]}" "$program" >"$work/program.log" 2>&1 &
pids+=($!)

poll 60 window_id "Velto Duz" >/dev/null || fail "the window \"Velto Duz\" did not appear"
window=$(window_id "Velto Duz")
requested() { grep -q "^$1 $2\$" "$work/demo.log"; }
count() { grep -c "^$1 $2\$" "$work/demo.log" || true; }
shot() {
    if [ -n "${VELTO_SCREENSHOT_DIR:-}" ] && command -v import >/dev/null; then
        sleep 1
        import -window root "$VELTO_SCREENSHOT_DIR/$1.png"
    fi
    return 0
}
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

identifier=$(sed -n 's/.*"identifiers": *\["\([^"]*\)".*/\1/p' "$account_file")
code=$(sed -n 's/.*"code": *"\([0-9]*\)".*/\1/p' "$account_file")
poll 60 grep -q '^velto.startup: first frame' "$work/program.log" ||
    fail "the login screen did not show"
"$xtool" focus "$window" || fail "the window did not take the keyboard focus"
for step in $(seq 1 16); do
    "$xtool" key Tab
    "$xtool" type "$identifier"
    "$xtool" key Return
    poll 3 requested POST /auth/otp/request && break
    [ "$step" -lt 16 ] || fail "no Tab step reached the identifier field"
done
for attempt in $(seq 1 10); do
    "$xtool" key ctrl+a
    "$xtool" type "$code"
    poll 3 requested POST /auth/otp/verify && break
    [ "$attempt" -lt 10 ] || fail "the typed code was not submitted"
done
poll 15 requested GET /me/features || fail "the feature set was not loaded"
sleep 2

# The sidebar's "Velto Center" entry: the hub loads the session and then its signals.
click_until 100 265 GET /center/api/v1/auth/me ||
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
sleep 1
shot center-notifications
click_until 256 24 GET /center/api/v1/notifications/unread-count ||
    fail "leaving the notifications did not bring the hub back"

# A dashboard: "Ringkasan operasional" of the hub's first section, then back.
sleep 1
click_until 395 741 GET /center/api/v1/operational/overview ||
    fail "\"Ringkasan operasional\" did not open its dashboard"
sleep 1
shot center-dashboard
# Back on the hub (the router logs it): only then does the wheel turn the hub's list.
hub_shown() { grep -c 'lokasi /center-hub$' "$work/program.log" || true; }
last_location() { grep 'lokasi ' "$work/program.log" | tail -n1; }
hubs=$(hub_shown)
back_on_hub() { [ "$(hub_shown)" -gt "$hubs" ]; }
"$xtool" click "$window" 256 24
poll 10 back_on_hub || fail "leaving the dashboard did not bring the hub back"
sleep 1
shot center-hub-again

# Down the hub to "SDM & Keuangan": "Departemen" opens the departments page.
# How far a wheel turn scrolls depends on how fast its notches arrive, so the rows around the
# measured place are tried in turn; a wrong row's page is left through the sidebar's entry, which
# shows the hub from its top again.
departments_opened() { [ "$(count GET /center/api/v1/hris/departments)" -gt 0 ]; }
opened=""
for y in 498 440 556 382 614 498 440 556; do
    "$xtool" wheel "$window" 700 500 3
    sleep 1
    shot center-hub-scrolled
    "$xtool" click "$window" 358 "$y"
    if poll 5 departments_opened; then
        opened=yes
        break
    fi
    if ! last_location | grep -q 'lokasi /center-hub$'; then
        hubs=$(hub_shown)
        "$xtool" click "$window" 100 265
        poll 10 back_on_hub || fail "the sidebar's entry did not bring the hub back"
        sleep 1
    fi
done
[ -n "$opened" ] || fail "\"Departemen\" did not open the departments page"
sleep 1
shot center-departments
# The "Departemen" button opens the form "Departemen baru".
"$xtool" click "$window" 1190 756
sleep 2
shot center-form
# A name typed into "Nama departemen *" and "Simpan": the form is sent and the list reloads.
"$xtool" click "$window" 756 104
sleep 1
"$xtool" type "Umum"
loads=$(count GET /center/api/v1/hris/departments)
click_until 756 756 POST /center/api/v1/hris/departments || fail "\"Simpan\" did not send the form"
reloaded() { [ "$(count GET /center/api/v1/hris/departments)" -gt "$loads" ]; }
poll 15 reloaded || fail "the departments did not reload after the form was sent"
shot center-departments-after
"$xtool" close "$window" || fail "could not close the window"
echo "center program test: the hub, notifications, a dashboard and the departments form were used"
