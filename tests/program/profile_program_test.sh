#!/usr/bin/env bash
# The profile branch as a person reaches it: VeltoOne under a private Xvfb against the demo
# back-end, signed in at the keyboard with the demo account's one-time code. The window opens as
# tall as the placement it saved last time (1280x2200 on a 1280x2240 screen): the whole tab and
# the whole editor fit without scrolling. Every control is found by its name, wherever the rows
# above it put it; each step waits for what shows it landed. The sidebar's "Profil" opens the profile tab, which loads the
# signed-in devices; its button opens the editor, which loads the profile document, and the
# password card refuses an empty form with its first check; closing the editor reloads the
# account. At the end of the tab, "Ulangi tur perkenalan" shows the tour again, and "Keluar dari
# Velto Duz" signs out: the request reaches the back-end, the login screen shows, and a new start
# finds no tokens in the keyring.
# With VELTO_SCREENSHOT set, a screenshot of the profile tab is written there; with
# VELTO_SCREENSHOT_DIR set, one of every step.
# Usage: profile_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="profile program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
require_tools sqlite3
screen_size=1280x2240
height=2200
# The keyring's file stays in the throw-away home, so a later start with the same password
# finds whatever tokens were left in it.
start_demo_program --window "$height" --no-start --find \
    --logging 'velto.startup.debug=true;velto.router.debug=true;velto.profile.debug=true'
logged() { grep -q "$1" "$work/program.log"; }
shot() {
    if [ -n "${VELTO_SCREENSHOT_DIR:-}" ]; then
        sleep 1
        import -window root "$VELTO_SCREENSHOT_DIR/$1.png" || true
    fi
}

start_program
sign_in_with_code
poll 15 requested GET /me || fail "the account was not loaded after the code was verified"
prefs="$work/home/.local/share/Velto Duz/prefs.sqlite"
stored() { sqlite3 -readonly "$prefs" "SELECT count(*) FROM prefs WHERE key $1" 2>/dev/null; }
poll 10 output_is = 1 stored "= 'me'" || fail "the signed-in account was not stored"
settle 2
shot shell

for attempt in $(seq 1 10); do
    click_element "Profil"
    poll 5 logged '^velto.router: \[router\] lokasi /profile$' && break
    [ "$attempt" -lt 10 ] || fail "the sidebar did not open the profile tab"
done
poll 15 requested GET /devices || fail "the profile tab did not load the devices"
settle 2
if [ -n "${VELTO_SCREENSHOT:-}" ]; then
    import -window root "$VELTO_SCREENSHOT"
fi
shot profile-tab

# The editor and the first check of the password card.
accounts=$(count GET /me)
for attempt in 1 2 3; do
    click_element "Ubah profil, foto & kanal login"
    poll 10 requested GET /profile && break
    [ "$attempt" -lt 3 ] || fail "the button did not open the profile editor"
done
settle 2
shot editor
for attempt in 1 2 3; do
    click_element "Ganti kata sandi" --last
    poll 5 logged '^velto.profile: password check: Isi kata sandi lama.$' && break
    [ "$attempt" -lt 3 ] || fail "the password card did not check the empty form"
done
[ "$(count POST /profile/password)" -eq 0 ] || fail "an empty password form reached the back-end"
for attempt in 1 2 3; do
    # The editor's back button, at the top left of the page that covers the tab.
    "$xtool" click "$window" 28 30 || fail "could not click the editor's back button"
    poll 5 output_is -gt "$accounts" count GET /me && break
    [ "$attempt" -lt 3 ] || fail "closing the editor did not reload the account"
done
settle 1

# The tour again; Escape closes it.
for attempt in 1 2 3; do
    click_element "Ulangi tur perkenalan" --contains
    poll 5 logged '^velto.profile: tour replayed$' && break
    [ "$attempt" -lt 3 ] || fail "\"Ulangi tur perkenalan\" did not show the tour"
done
shot tour
# The tour opens with an entrance; an Escape during it can be lost, so the sign-out below
# presses it again before each new try.
settle 1
"$xtool" key Escape
settle 1
shot tab-after-tour

signed_out_at=$(($(wc -l <"$work/program.log") + 1))
for attempt in 1 2 3; do
    click_element "Keluar dari Velto Duz"
    poll 5 requested POST /auth/logout && break
    [ "$attempt" -lt 3 ] || fail "\"Keluar dari Velto Duz\" did not reach the back-end"
    "$xtool" key Escape
    settle 1
done
poll 20 sh -c "tail -n +$signed_out_at '$work/program.log' | grep -q '^velto.router: \[router\] lokasi /login$'" ||
    fail "the login screen did not show after signing out"
# The signed-in account and the other per-user entries are gone from the preference store.
poll 10 output_is = 0 stored "= 'me'" || fail "the account stayed in the preference store"
[ "$(stored "LIKE 'cache:%'")" = 0 ] || fail "cached answers of the user stayed in the preference store"
"$xtool" close "$window" || fail "could not close the window"
poll 20 sh -c "! kill -0 $program_pid 2>/dev/null" || fail "the program did not end"

# A new start with the same keyring finds no session: it loads no account.
accounts=$(count GET /me)
start_program
poll 60 logged '^velto.router: \[router\] lokasi /login$' || fail "the new start showed no login screen"
sleep 3
[ "$(count GET /me)" -eq "$accounts" ] || fail "the new start loaded an account: tokens stayed in the keyring"
"$xtool" close "$window" || fail "could not close the window"
echo "profile program test: the profile tab, the editor's password check and the tour replay" \
    "worked; \"Keluar dari Velto Duz\" signed out and left no tokens behind"
