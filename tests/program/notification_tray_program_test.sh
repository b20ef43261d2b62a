#!/usr/bin/env bash
# The unread notifications as the tray shows them: VeltoOne under a private Xvfb against the demo
# back-end, beside a panel's tray host and notification service (velto-fake-panel on the
# program's private bus), signed in at the keyboard with the demo account's one-time code.
#   1. the icon's tooltip and its "Notifikasi" entry carry the notification centre's count;
#   2. the close button hides the window to the tray, with the one-time hint as a notification;
#   3. "Notifikasi (n)" in the tray menu shows the window on the notifications screen;
#   4. "Tandai dibaca" there takes the count off the tooltip and the menu; hiding the window
#      again gives no second hint;
#   5. "Keluar dari Velto Duz" ends the program with exit code 0.
# Usage: notification_tray_program_test.sh <VeltoOne> <velto-demo-backend> <velto-fake-panel>
#        <velto-xtool>
set -euo pipefail
test_name="notification tray program test"
program=$1
demo=$2
panel=$3
xtool=$4
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

# The colleagues only answer: no message of their own changes the count being followed.
export VELTO_DEMO_QUIET=1
screen_size=1280x1000
. "$(dirname "$0")/x_session.sh"
require_tools dbus-run-session gnome-keyring-daemon dbus-send
start_demo_program --no-start --bus none \
    --logging 'velto.startup.debug=true;velto.router.debug=true;velto.desktop.debug=true'
start_beside_panel

running() { kill -0 "$program_pid" 2>/dev/null; }
last_tooltip() { grep '^tooltip: ' "$work/panel.log" | tail -n 1; }
last_menu() { grep '^menu: ' "$work/panel.log" | tail -n 1; }
tooltip_is() { [ "$(last_tooltip)" = "tooltip: $1" ]; }
menu_is() { [ "$(last_menu)" = "menu: $1" ]; }
counted_tooltip() { last_tooltip | grep -qE '^tooltip: Velto Duz — [0-9]+ notifikasi belum dibaca$'; }
routed() { grep -c "lokasi $1\$" "$work/program.log" || true; }
routed_above() { [ "$(routed "$1")" -gt "$2" ]; }
viewable() { xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable'; }
hidden() { ! viewable; }

poll 60 tooltip_is 'Velto Duz' || fail "no tray icon with its tooltip"
sign_in_with_code
poll 20 requested GET /notifications/stream || fail "the program did not listen to its live stream"

# 1. The live stream's count reaches the tray: tooltip and menu entry alike.
poll 30 counted_tooltip || fail "the tooltip does not count the unread notifications: $(last_tooltip)"
unread=$(last_tooltip | sed -n 's/^tooltip: Velto Duz — \([0-9]*\) .*/\1/p')
[ "$unread" -gt 0 ] || fail "the demo has no unread notification to count"
entry="Notifikasi ($unread)"
poll 20 menu_is "Buka Velto Duz|$entry|-|[ ] Mulai bersama Windows|[x] Tetap berjalan saat jendela ditutup|-|Keluar dari Velto Duz" ||
    fail "the tray menu does not count $unread: $(last_menu)"

# 2. Closing hides the window to the tray and says so once, as a notification.
"$xtool" close "$window" || fail "could not send WM_DELETE_WINDOW"
poll 30 hidden || fail "the close button did not hide the window to the tray"
running || fail "the program ended instead of hiding to the tray"
poll 20 grep -q '^notify [0-9]*: Velto Duz tetap berjalan |' "$work/panel.log" ||
    fail "no hint that the program goes on running in the tray"

# 3. The menu's notifications entry brings the window back on the notifications screen.
before=$(routed /notifications)
say "click $entry"
poll 30 viewable || fail "\"$entry\" did not show the window"
poll 30 routed_above /notifications "$before" || fail "\"$entry\" did not open the notifications"
settle 2
shot notifications-from-tray

# 4. Reading everything there takes the count off the tray.
click_element "Tandai dibaca" || fail "no \"Tandai dibaca\" on the notifications screen"
poll 20 tooltip_is 'Velto Duz' || fail "the tooltip still counts after everything was read: $(last_tooltip)"
poll 20 menu_is 'Buka Velto Duz|Notifikasi|-|[ ] Mulai bersama Windows|[x] Tetap berjalan saat jendela ditutup|-|Keluar dari Velto Duz' ||
    fail "the menu still counts after everything was read: $(last_menu)"
requested POST /notifications/read || fail "the reading did not reach the server"

# The hint is given once ever: hiding the window again says nothing more (counted once the
# program has ended, when anything it asked the panel to show has been shown).
"$xtool" close "$window" || fail "could not send WM_DELETE_WINDOW"
poll 30 hidden || fail "the close button did not hide the window again"

# 5. Quitting from the tray ends the program cleanly.
say "click Keluar dari Velto Duz"
gone() { ! running; }
poll 30 gone || fail "\"Keluar dari Velto Duz\" did not end the program"
status=0
wait "$program_pid" || status=$?
[ "$status" -eq 0 ] || fail "the program exited with $status"
hints=$(grep -c '^notify [0-9]*: Velto Duz tetap berjalan |' "$work/panel.log" || true)
[ "$hints" -eq 1 ] || fail "the tray hint was given $hints times"
exec 5>&-
echo "$test_name: passed"
