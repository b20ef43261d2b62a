#!/usr/bin/env bash
# Screenshots of the program as a person meets it, for looking at the screens beside their
# layouts: the login screen, the WhatsApp sheet, the shell after signing in with the demo account
# and the lock screen over that session (the app lock switched on), each in the light and the dark
# theme, on a wide (1280x800) and a narrow (420x800)
# screen. Runs VeltoOne against the demo back-end under a private Xvfb with a throw-away home and
# keyring; needs a built tree (VeltoOne, velto-demo-backend, velto-xtool) and ImageMagick.
#   tools/screenshots/take.sh <output folder> [build folder]
# The PNGs are named <screen>-<theme>-<width>x<height>.png. They stay out of the repository.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(realpath -m "$1")
build=$(realpath -m "${2:-$root/build}")
test_name="screenshots"
mkdir -p "$out"
. "$root/tests/program/x_session.sh"
# The logs of every run, when one fails.
show_logs() {
    for log in "$work"/*/*.log; do
        [ -s "$log" ] && { echo "--- $log"; cat "$log"; }
    done
    return 0
}
require_tools Xvfb xwininfo import dbus-run-session gnome-keyring-daemon python3
xtool="$build/bin/velto-xtool"
account="$root/tools/demo_backend/data/demo_account.json"
identifier=$(sed -n 's/.*"identifiers": *\["\([^"]*\)".*/\1/p' "$account")
code=$(sed -n 's/.*"code": *"\([0-9]*\)".*/\1/p' "$account")

# One run: a fresh X server of the size, home, back-end and program; $3 is what to show.
shoot() {
    local theme=$1 size=$2 screen=$3
    local dir="$work/$theme-$size-$screen"
    mkdir -p "$dir/home/.local/share/Velto Duz" "$dir/runtime"
    chmod 700 "$dir/runtime"
    # The theme setting, and for the lock screen the app lock, as the profile screen stores them.
    python3 - "$dir/home/.local/share/Velto Duz/prefs.sqlite" "$theme" "$screen" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value TEXT NOT NULL)")
db.execute("INSERT OR REPLACE INTO prefs VALUES('ui_theme_mode', 1, ?)", (sys.argv[2],))
if sys.argv[3] == "lock":
    db.execute("INSERT OR REPLACE INTO prefs VALUES('app_lock', 2, '1')")
db.commit()
PY
    chmod 600 "$dir/home/.local/share/Velto Duz/prefs.sqlite"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$dir/display" >/dev/null 2>&1 &
    local xvfb=$!
    poll 20 test -s "$dir/display" || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$dir/display")"
    poll 20 xwininfo -root >/dev/null 2>&1 || fail "Xvfb takes no connections"
    "$build/bin/velto-demo-backend" --port 0 >"$dir/demo.out" 2>"$dir/demo.log" &
    local demo=$!
    poll 20 grep -q '^http://127.0.0.1:' "$dir/demo.out" || fail "the demo back-end did not start"
    env -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS HOME="$dir/home" \
        XDG_CONFIG_HOME="$dir/home/.config" XDG_DATA_HOME="$dir/home/.local/share" \
        XDG_CACHE_HOME="$dir/home/.cache" XDG_RUNTIME_DIR="$dir/runtime" QT_QPA_PLATFORM=xcb \
        VELTO_API_BASE="$(head -n1 "$dir/demo.out")" QT_MESSAGE_PATTERN='%{category}: %{message}' \
        QT_LOGGING_RULES='velto.startup.debug=true;velto.router.debug=true' \
        dbus-run-session -- sh -c \
        'printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null && exec "$@"' \
        sh "$build/VeltoOne" >"$dir/program.log" 2>&1 &
    local program=$!
    pids+=("$xvfb" "$demo" "$program")
    poll 60 window_id "Velto Duz" >/dev/null || fail "no window"
    poll 60 grep -q '^velto.startup: first frame' "$dir/program.log" || fail "no login screen"
    local window
    window=$(window_id "Velto Duz")
    "$xtool" focus "$window"
    # Keys sent before the window has taken the focus are lost on a loaded machine.
    sleep 1
    case $screen in
    focus)
        # The keyboard's focus on "Masuk lewat WhatsApp", to see the focus ring.
        "$xtool" key Tab Tab Tab Tab Tab
        ;;
    code)
        # A code requested: the sent line, the code field with its hint, the resend countdown.
        "$xtool" key Tab Tab Tab
        "$xtool" type "$identifier"
        "$xtool" key Return
        poll 10 grep -q '^POST /auth/otp/request$' "$dir/demo.log" || fail "no code request"
        ;;
    whatsapp)
        # From no focus: the two mode segments, the identifier, "Kirim kode", then WhatsApp.
        "$xtool" key Tab Tab Tab Tab Tab space
        poll 10 grep -q '^POST /auth/wa/start$' "$dir/demo.log" || fail "the sheet did not open"
        ;;
    shell | lock)
        # Signing in with the lock switched on meets the lock screen.
        "$xtool" key Tab Tab Tab
        "$xtool" type "$identifier"
        "$xtool" key Return
        poll 10 grep -q '^POST /auth/otp/request$' "$dir/demo.log" || fail "no code request"
        sleep 1
        "$xtool" type "$code"
        poll 15 grep -q '^GET /me$' "$dir/demo.log" || fail "not signed in"
        ;;
    esac
    # Entrances and transitions settle.
    sleep 2
    import -window root "$out/$screen-$theme-$size.png"
    "$xtool" close "$window" || true
    poll 20 sh -c "! kill -0 $program 2>/dev/null" || kill "$program" 2>/dev/null || true
    kill "$demo" "$xvfb" 2>/dev/null || true
    wait "$program" "$demo" "$xvfb" 2>/dev/null || true
}

for theme in light dark; do
    for size in ${VELTO_SHOT_SIZES:-1280x800 420x800}; do
        for screen in ${VELTO_SHOTS:-login focus code whatsapp shell lock}; do
            shoot "$theme" "$size" "$screen"
            echo "screenshots: $out/$screen-$theme-$size.png"
        done
    done
done
