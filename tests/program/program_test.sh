#!/usr/bin/env bash
# Starts VeltoOne under a private Xvfb against the demo back-end, waits for its window
# "Velto Duz", closes it as a window manager would (WM_DELETE_WINDOW) and expects exit code 0.
#
# With --sign-in, between the window and its closing, a person signs in at the keyboard with the
# demo account's one-time code (tools/demo_backend/data/demo_account.json); the program then runs
# with a throw-away unlocked keyring on its private session bus, where the tokens go:
#   1. the login screen shows: the program logs "velto.startup: first frame" (the first frame of
#      the login screen);
#   2. with the window focused, Tab steps through the controls; after each step the identifier
#      is typed and Return pressed, until the demo back-end receives POST /auth/otp/request (the
#      identifier field of the code mode, the first mode, is the third step from no focus:
#      after the mode segments "Kode OTP" and "Kata sandi");
#   3. the code field takes the focus once the code is awaited; the six digits are submitted by
#      themselves: the demo back-end receives POST /auth/otp/verify, then GET /me;
#   4. the shell shows: after the code was typed, the program logs a "[router]" line (category
#      "velto.router") whose last location is a shell branch ("/", "/work", "/chat", "/people",
#      "/profile").
#
# With --lock-sign-out, after that sign-in, the way out of a lock nobody can open any more:
#   5. the program is closed, the app lock is switched on in its preference store (no PIN is set
#      and the desktop offers no device authentication, so the lock screen shows its recovery
#      view) and the program is started again with the same keyring: it logs "starting locked";
#   6. Tab walks the lock screen's buttons; Space twice on "Keluar akun" (it asks first) signs out:
#      the demo back-end receives POST /auth/logout and the login screen shows (the first-frame
#      line of the login screen);
#   7. the program is closed and started a third time: it shows the login screen and asks the
#      demo back-end for no account (GET /me), since the tokens left the keyring.
# Usage: program_test.sh [--sign-in|--lock-sign-out] <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="program test"
sign_in=false
lock_sign_out=false
if [ "${1:-}" = --sign-in ]; then
    sign_in=true
    shift
elif [ "${1:-}" = --lock-sign-out ]; then
    sign_in=true
    lock_sign_out=true
    shift
fi
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
require_tools xprop
# Signing in stores the tokens: a throw-away keyring, unlocked, so that nothing prompts. The
# keyring's file stays in the throw-away home, so a later start with the same password finds the
# tokens again.
bus=session
if $sign_in; then bus=keyring; fi
start_demo_program --no-start --bus "$bus" \
    --logging 'velto.startup.debug=true;velto.router.debug=true;velto.lock.info=true'

# Starts the program (its output appended to program.log) and waits for its window, which must
# take a window manager's close.
start_checked_program() {
    start_program
    xprop -id "$window" WM_PROTOCOLS | grep -q WM_DELETE_WINDOW ||
        fail "the window does not accept WM_DELETE_WINDOW"
    # The task bar and the window switcher draw the window's own icon, not a generic one (xprop
    # draws each of its pictures under "Icon (<width> x <height>):"). The window can be mapped a
    # moment before its icon is set.
    poll 10 window_has_icon || fail "the window carries no icon (_NET_WM_ICON)"
}
window_has_icon() { xprop -id "$window" -notype _NET_WM_ICON | grep -Eq 'Icon \([1-9]'; }

# Closes the window as a window manager would and expects the program to end with 0.
close_program() {
    "$xtool" close "$window" || fail "could not send WM_DELETE_WINDOW"
    program_gone() { ! kill -0 "$program_pid" 2>/dev/null; }
    poll 30 program_gone || fail "the program did not exit after its window was closed"
    local status=0
    wait "$program_pid" || status=$?
    [ "$status" -eq 0 ] || fail "the program exited with $status"
}

# Whether a line matching $2 was logged from line $1 of the program's log on.
logged_since() { tail -n +"$1" "$work/program.log" | grep -q "$2"; }

: >"$work/program.log"
start_checked_program
# Xvfb's OpenGL is Mesa's rasteriser on the processor: there the program draws with Qt Quick's
# software renderer (each frame otherwise redraws the whole window), and says so.
if [ "$scene_graph" = chosen ] && [ -z "${VELTO_SCREENSHOT_DIR:-}${VELTO_SCREENSHOT:-}" ]; then
    poll 10 grep -q '^velto.render: scene graph: software (llvmpipe' "$work/program.log" ||
        fail "on a software rasteriser the program did not choose the software renderer:
$(grep '^velto.render:' "$work/program.log")"
fi

# The demo back-end logs "METHOD /path" for every request it receives.
requested() { grep -q "^$1 $2\$" "$work/demo.log"; }

# How many requests of method $1 to path $2 the demo back-end received.
request_count() { grep -c "^$1 $2\$" "$work/demo.log" || true; }

# Whether a "[router]" line logged from line $1 of the program's log ends on a location whose path
# matches the pattern $2: the last word of the line that starts with "/" (and follows no letter),
# without its query.
router_reached() {
    tail -n +"$1" "$work/program.log" | awk -v want="$2" '
        /^velto\.router: .*\[router\]/ {
            line = $0; last = ""
            while (match(line, /(^|[^[:alnum:]_.\/-])\/[[:alnum:]_.\/%?=&-]*/)) {
                word = substr(line, RSTART, RLENGTH)
                sub(/^[^\/]/, "", word)
                last = word
                line = substr(line, RSTART + RLENGTH)
            }
            sub(/\?.*/, "", last)
            if (last ~ want) found = 1
        }
        END { exit !found }'
}
shell_reached() { router_reached "$1" '^/(work|chat|people|profile)?$'; }

# With the window focused, Tab walks the focus chain one control at a time. On a button the
# identifier's letters and Return do nothing (Space presses buttons); in the identifier field
# Return asks for a code. So the walk finds the field wherever the focus starts, also when the
# first steps came while the form still hid behind "Memuat sesi…". Succeeds once the demo
# back-end received one more code request than before.
ask_for_code() {
    local before
    before=$(request_count POST /auth/otp/request)
    more_codes() { [ "$(request_count POST /auth/otp/request)" -gt "$before" ]; }
    "$xtool" focus "$window" || fail "the window did not take the keyboard focus"
    for step in $(seq 1 16); do
        more_codes && return 0
        "$xtool" key Tab
        "$xtool" type "$identifier"
        "$xtool" key Return
        # The window has taken the keys once it answers, and the field asks at once: a step
        # that missed the field is known within a second.
        "$xtool" sync "$window" || fail "the window did not take the keys"
        poll_tries 20 more_codes && return 0
    done
    return 1
}

if $sign_in; then
    identifier=$(sed -n 's/.*"identifiers": *\["\([^"]*\)".*/\1/p' "$account_file")
    code=$(sed -n 's/.*"code": *"\([0-9]*\)".*/\1/p' "$account_file")
    [ -n "$identifier" ] && [ -n "$code" ] || fail "no identifier or code in $account_file"

    poll 60 grep -q '^velto.startup: first frame' "$work/program.log" ||
        fail "the login screen did not show (no \"velto.startup: first frame\" line)"
    ask_for_code || fail "no Tab step reached a field where the identifier asks for a code"

    # The code field shows and takes the focus when the answer is in; digits typed before that
    # reach no field, so type again (over whatever arrived) until the code goes out.
    typed_at=$(wc -l <"$work/program.log")
    for attempt in $(seq 1 20); do
        requested POST /auth/otp/verify && break
        "$xtool" key ctrl+a
        "$xtool" type "$code"
        "$xtool" sync "$window" || fail "the window did not take the keys"
        poll_tries 20 requested POST /auth/otp/verify && break
        [ "$attempt" -lt 20 ] || fail "the typed code was not submitted"
    done
    poll 15 requested GET /me || fail "the account was not loaded after the code was verified"
    poll 30 shell_reached "$typed_at" ||
        fail "no \"[router]\" line on a shell branch after the sign-in"
fi

if $lock_sign_out; then
    require_tools sqlite3
    close_program
    prefs="$work/home/.local/share/Velto Duz/prefs.sqlite"
    [ -f "$prefs" ] || fail "no preference store at $prefs"
    # kind 2 is a yes/no value.
    sqlite3 "$prefs" "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES('app_lock', 2, '1')"
    second=$(($(wc -l <"$work/program.log") + 1))
    start_checked_program
    poll 60 logged_since "$second" '^velto.lock: .*starting locked' ||
        fail "the second start was not locked"
    poll 60 shell_reached "$second" || fail "the second start did not restore the session"
    locked_at=$(($(wc -l <"$work/program.log") + 1))
    "$xtool" focus "$window" || fail "the window did not take the keyboard focus"
    # Space presses the focused button; the first press on "Keluar akun" asks, the second signs
    # out. The buttons before it (the security settings) only show a message.
    for step in $(seq 1 8); do
        "$xtool" key Tab
        "$xtool" key space
        "$xtool" key space
        poll 3 requested POST /auth/logout && break
        [ "$step" -lt 8 ] || fail "no Tab step reached \"Keluar akun\" on the lock screen"
    done
    poll 30 router_reached "$locked_at" '^/login$' ||
        fail "the login screen did not show after signing out from the lock screen"
    close_program

    # The login form takes an identifier only once no session could be restored; a session
    # restored from tokens left behind would load the account instead.
    accounts=$(request_count GET /me)
    start_checked_program
    ask_for_code || fail "the third start did not offer the login form"
    [ "$(request_count GET /me)" -eq "$accounts" ] ||
        fail "the third start loaded an account: the tokens stayed in the keyring"
fi

close_program
if $lock_sign_out; then
    echo "program test: \"Keluar akun\" on the lock screen signed out; the next start showed the login screen"
elif $sign_in; then
    echo "program test: signed in with the demo account's code, reached the shell, exited with 0"
else
    echo "program test: window \"Velto Duz\" appeared and the program exited with 0"
fi
