#!/usr/bin/env bash
# velto-xtool against Qt Quick text fields: under a private Xvfb, the bare Material window with
# three fields and a button gets the focus; Tab from no focus reaches the first field, as on the
# login screen; text with capitals, symbols, spaces and a non-Latin-1 character is typed into each
# field, Tab moves on, Space presses the button, and the window logs exactly what the fields hold.
# Usage: xtool_test.sh <velto-xtool> <velto-bare-window>
set -euo pipefail
test_name="xtool test"
xtool=$1
bare=$2

. "$(dirname "$0")/x_session.sh"
require_tools Xvfb xwininfo
start_xvfb
make_home
"${run[@]}" QT_MESSAGE_PATTERN='%{category}: %{message}' "$bare" >"$work/window.log" 2>&1 &
pids+=($!)

poll 30 window_id velto-bare-window >/dev/null || fail "the window did not appear"
window=$(window_id velto-bare-window)
"$xtool" focus "$window" || fail "the window did not take the keyboard focus"

first='Dewi.Contoh+1@demo.invalid'
second='Sandi #2026 ~!"(A_z)€'
third='246810'
"$xtool" key Tab
"$xtool" type "$first"
"$xtool" key Tab
"$xtool" type "$second"
"$xtool" key Tab
"$xtool" type "$third"
"$xtool" key shift+Tab Tab Tab space

expected="qml: submitted: $first|$second|$third"
poll 10 grep -qxF "$expected" "$work/window.log" ||
    fail "the window did not log: $expected"
echo "xtool test: typed into three Qt Quick text fields and pressed the button"
