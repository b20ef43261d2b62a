#!/usr/bin/env bash
# VeltoOne started at sign-in ("--tray") under a private Xvfb, beside a panel's tray host
# (velto-fake-panel, the StatusNotifierWatcher on the program's private session bus):
#   1. the window stays hidden while the icon shows with the tooltip "Velto Duz" and its menu;
#   2. "Mulai bersama Windows" writes the launch-at-sign-in entry and ticks the box;
#   3. "Buka Velto Duz" shows the window; its close button hides it again, the program runs on;
#   4. "Keluar dari Velto Duz" ends the program with exit code 0.
# Usage: tray_program_test.sh <VeltoOne> <velto-demo-backend> <velto-fake-panel> <velto-xtool>
set -euo pipefail
test_name="tray program test"
program=$1
demo=$2
panel=$3
xtool=$4

. "$(dirname "$0")/x_session.sh"
require_tools dbus-run-session
start_demo_program --no-start --bus none \
    --logging 'velto.startup.debug=true;velto.desktop.debug=true'
mkfifo "$work/panel.in"
# The panel reads its commands from the pipe, on the program's own bus.
"${run[@]}" dbus-run-session --config-file="$(walk_bus_config)" -- sh -c '"$1" <"$2" >"$3" 2>&1 & exec "$4" --tray' \
    sh "$panel" "$work/panel.in" "$work/panel.log" "$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
exec 5>"$work/panel.in"

# The program's main window (class "VeltoOne") when it is shown; other windows may share its name.
shown_window() {
    local id
    # A window that goes while the tree is read (the splash, say) makes xwininfo fail: that read
    # counts as no window shown, and the next poll reads again.
    for id in $({ xwininfo -root -tree 2>/dev/null || true; } | awk '/\("VeltoOne" / {print $1}'); do
        { xwininfo -id "$id" 2>/dev/null || true; } | grep -q 'Map State: IsViewable' &&
            { echo "$id"; return 0; }
    done
    return 1
}
menu_is() { tail -n 1 "$work/panel.log" | grep -qxF "menu: $1"; }
say() { echo "$1" >&5; }
running() { kill -0 "$program_pid" 2>/dev/null; }

poll 60 grep -qxF 'tooltip: Velto Duz' "$work/panel.log" || fail "no tray icon with its tooltip"
poll 20 menu_is 'Buka Velto Duz|Notifikasi|-|[ ] Mulai bersama Windows|[x] Tetap berjalan saat jendela ditutup|-|Keluar dari Velto Duz' ||
    fail "the tray menu is not as expected"
shown_window >/dev/null && fail "the window showed although started in the tray"

say "click Mulai bersama Windows"
poll 20 menu_is 'Buka Velto Duz|Notifikasi|-|[x] Mulai bersama Windows|[x] Tetap berjalan saat jendela ditutup|-|Keluar dari Velto Duz' ||
    fail "the launch at sign-in box did not tick"
ls "$work/home/.config/autostart/"*.desktop >/dev/null 2>&1 || fail "no launch-at-sign-in entry"

say "click Buka Velto Duz"
poll 30 shown_window >/dev/null || fail "\"Buka Velto Duz\" did not show the window"
window=$(shown_window)
"$xtool" close "$window" || fail "could not send WM_DELETE_WINDOW"
hidden() { ! shown_window >/dev/null; }
poll 30 hidden || fail "the close button did not hide the window to the tray"
running || fail "the program ended instead of hiding to the tray"

say "click Keluar dari Velto Duz"
gone() { ! running; }
poll 30 gone || fail "\"Keluar dari Velto Duz\" did not end the program"
status=0
wait "$program_pid" || status=$?
[ "$status" -eq 0 ] || fail "the program exited with $status"
exec 5>&-
echo "$test_name: passed"
