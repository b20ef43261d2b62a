#!/usr/bin/env bash
# Meetings as a person reaches them: VeltoOne under a private Xvfb against the demo back-end,
# signed in at the keyboard with the demo account's one-time code. The sidebar's "Meeting" lists
# the demo's meetings; "Meeting baru" opens the scheduling page, where a title is typed, "Jadwalkan" is chosen and "Jadwalkan meeting" sends
# the meeting: the list reloads with it and the invite sheet opens, whose copy button puts the
# meeting's link on the clipboard. The past meeting's "Rekaman & notulen" opens its results;
# the follow-ups card opens the follow-ups, and "Buat tugas (2)" creates their tasks. Last, the
# bar's link button asks for a link or code: a meeting code opens the join route.
# The window opens at 1280x1360 (the size it saved last time) so that every control stays at one
# place of the window's fixed layout (the sidebar expanded), where the pointer clicks; each step
# waits for the request that shows it landed.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each screen is written there (in the theme
# VELTO_SCREENSHOT_THEME names, when set).
# Usage: meet_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="meetings program test"
program=$1
demo=$2
xtool=$3
data_dir=$(dirname "$0")/../../tools/demo_backend/data
account_file=$data_dir/demo_account.json

. "$(dirname "$0")/x_session.sh"
require_tools Xvfb xwininfo dbus-run-session gnome-keyring-daemon python3 xclip
screen_size=1280x1400
start_xvfb

"$demo" --port 0 --data "$data_dir" >"$work/demo.out" 2>"$work/demo.log" &
pids+=($!)
poll 20 grep -q '^http://127.0.0.1:' "$work/demo.out" || fail "the demo back-end did not start"
base=$(head -n1 "$work/demo.out")

make_home
mkdir -p "$work/home/.local/share/Velto Duz"
printf '[window]\nx=0\ny=0\nw=1280\nh=1360\nmax=0\n' \
    >"$work/home/.local/share/Velto Duz/window.ini"
if [ -n "${VELTO_SCREENSHOT_THEME:-}" ]; then
    # Pictures in a chosen theme ("dark"): the setting as the profile screen stores it.
    python3 - "$work/home/.local/share/Velto Duz/prefs.sqlite" "$VELTO_SCREENSHOT_THEME" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value TEXT NOT NULL)")
db.execute("INSERT OR REPLACE INTO prefs VALUES('ui_theme_mode', 1, ?)", (sys.argv[2],))
db.commit()
PY
    chmod 600 "$work/home/.local/share/Velto Duz/prefs.sqlite"
fi
run+=(VELTO_API_BASE="$base" QT_MESSAGE_PATTERN='%{category}: %{message}'
    QT_LOGGING_RULES='velto.startup.debug=true;velto.router.debug=true'
    dbus-run-session -- sh -c
    'printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null && exec "$@"' sh)
"${run[@]}" "$program" >"$work/program.log" 2>&1 &
pids+=($!)

poll 60 window_id "Velto Duz" >/dev/null || fail "the window \"Velto Duz\" did not appear"
window=$(window_id "Velto Duz")
shot() {
    if [ -n "${VELTO_SCREENSHOT_DIR:-}" ] && command -v import >/dev/null; then
        sleep 1
        import -window root "$VELTO_SCREENSHOT_DIR/$1.png"
    fi
    return 0
}
# Clicks at x y of the window until a request $3 to a path starting with $4 arrives (5 tries).
click_until() {
    local x=$1 y=$2 method=$3 path=$4 before
    before=$(count_prefix "$method" "$path")
    for attempt in 1 2 3 4 5; do
        "$xtool" click "$window" "$x" "$y" || fail "could not click at $x,$y"
        poll 5 count_above count_prefix "$method" "$path" "$before" && return 0
    done
    return 1
}
click() {
    "$xtool" click "$window" "$1" "$2" || fail "could not click at $1,$2"
    sleep 1
}
# The text on the clipboard, asked of its owner the way any other program pastes it.
clipboard() {
    timeout 10 xclip -o -selection clipboard 2>/dev/null || true
}
routed() { grep -c "lokasi $1\$" "$work/program.log" || true; }

list_path=/meet/meetings
past=/meet/api/meetings/rapat-tahunan-2026

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
sleep 2

# The sidebar's "Meeting" (first of the apps).
click_until 100 265 GET "$list_path" || fail "the sidebar's \"Meeting\" did not open the meetings"
sleep 2
shot meet-list

# "Meeting baru": the title, "Jadwalkan", then "Jadwalkan meeting".
click 1176 1313
shot meet-create
click 756 104
"$xtool" type "Rapat evaluasi proyek" || fail "could not type the title"
click 924 289
shot meet-create-filled
lists=$(count_prefix GET "$list_path")
click_until 756 1321 POST /meet/api/meetings || fail "\"Jadwalkan meeting\" did not send the meeting"
poll 15 count_above count_prefix GET "$list_path" "$lists" ||
    fail "the meetings were not loaded again after the new meeting"
sleep 2
shot meet-invite
# The invite sheet's copy button: the new meeting's link.
click 1228 1011
link=https://meet.veltoduz.internal/weekly-operation-review
poll 10 test "$(clipboard)" = "$link" ||
    fail "the invite sheet's copy did not put $link on the clipboard (it holds \"$(clipboard)\")"
"$xtool" key Escape
sleep 1
shot meet-list-after

# The past meeting's "Rekaman & notulen" (below the new meeting): its results.
click_until 631 954 GET "$past/minutes" || fail "\"Rekaman & notulen\" did not open the results"
poll 10 requested GET "$past/recordings" || fail "the results did not load the recordings"
sleep 2
shot meet-results

# The follow-ups card, then "Buat tugas (2)".
click_until 610 673 GET "$past/followups" || fail "the follow-ups card did not open the follow-ups"
sleep 2
shot meet-followups
click_until 640 1317 POST /meet/followups/rapat-tahunan-2026/tasks ||
    fail "\"Buat tugas\" did not create the follow-up tasks"
sleep 2
shot meet-followups-done
"$xtool" key Escape
sleep 1

# The bar's "Gabung dengan tautan/kode": a meeting code opens the join route.
joins=$(routed /meet/join)
click 1254 23
shot meet-join-dialog
"$xtool" type "standup-operasional" || fail "could not type the code"
"$xtool" key Return
joined() { [ "$(routed /meet/join)" -gt "$joins" ]; }
poll 10 joined || fail "the typed code did not open the join route"
sleep 1
shot meet-join

grep -q 'QML.*\(Error\|TypeError\|ReferenceError\)' "$work/program.log" &&
    fail "QML errors while the meetings were shown"
"$xtool" close "$window" || fail "could not close the window"
echo "meetings program test: a meeting was scheduled, its link copied, follow-up tasks created" \
    "and a code opened the join route"
