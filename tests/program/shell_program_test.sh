#!/usr/bin/env bash
# The shell at the window's edges: VeltoOne under a private Xvfb against the demo back-end, in a
# window 1280 x 800, signed in with the demo code. The sidebar holds more entries than fit: its
# list says "Lainnya di bawah" until it is scrolled to its end, after which "Diradiv" and "Game"
# stand above the footer ("Cari") and open their areas. "Notifikasi" from the sidebar, then the
# window narrowed to 420: the page has its back arrow and Escape returns to Home; on the narrow
# window Home's bell opens the notifications again and their back arrow returns to Home.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each step is written there (VELTO_THEME=dark for
# the dark theme).
# Usage: shell_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="shell program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
screen_size=1280x800
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program --window 800 --find "${theme[@]}"
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
poll 20 find_element "Game" >/dev/null || fail "the sidebar did not list \"Game\""
settle 2
shot shell-home-wide

locations() { grep -c "lokasi $1\$" "$work/program.log" || true; }
opened_since() { [ "$(locations "$1")" -gt "$2" ]; }
# The top of the element named $1 on the screen.
top_of() { local rect; rect=$(find_element "$@") || return 1; set -- $rect; echo "$2"; }
bottom_of() { local rect; rect=$(find_element "$@") || return 1; set -- $rect; echo $(($2 + $4)); }

# The list says that more entries lie below; pressed until its end, the hint goes.
poll 10 find_element "Lainnya di bawah" >/dev/null ||
    fail "the sidebar did not say that more entries lie below"
for press in 1 2 3 4 5; do
    not_showing "Lainnya di bawah" && break
    click_element "Lainnya di bawah"
    settle 1
done
not_showing "Lainnya di bawah" || fail "the sidebar's hint stayed at the list's end"
shot shell-sidebar-end
footer=$(top_of "Cari") || fail "the sidebar's footer did not show"
for entry in "Velto Center" Game; do
    [ "$(bottom_of "$entry")" -le "$footer" ] || fail "\"$entry\" lies under the sidebar's footer"
done
before=$(locations /center-hub)
click_element "Velto Center"
poll 10 opened_since /center-hub "$before" || fail "a click on \"Velto Center\" did not open its area"
settle 1
before=$(locations /games)
click_element "Game"
poll 10 opened_since /games "$before" || fail "a click on \"Game\" did not open its area"
settle 1

# "Notifikasi" from the sidebar, then a narrow window: a back arrow, and Escape goes Home.
before=$(locations /notifications)
click_element "Notifikasi" --last
poll 10 opened_since /notifications "$before" || fail "the sidebar's \"Notifikasi\" did not open"
poll 15 find_element "Tandai dibaca" >/dev/null || fail "the notifications did not load"
settle 1
shot shell-notifications-wide
"$xtool" resize "$window" 420 800 || fail "could not narrow the window"
settle 2
poll 10 find_element "Kembali" >/dev/null || fail "the narrow notifications page had no back arrow"
shot shell-notifications-narrow
before=$(locations /)
"$xtool" key Escape
poll 10 opened_since / "$before" || fail "Escape did not leave the notifications for Home"
settle 2
shot shell-home-narrow

# On the narrow window Home's bell opens them over the shell, and the back arrow returns.
before=$(locations /notifications)
click_element "Notifikasi" --contains --last
poll 10 opened_since /notifications "$before" || fail "Home's bell did not open the notifications"
settle 1
before=$(locations /)
click_element "Kembali"
poll 10 not_showing "Tandai dibaca" || fail "the back arrow did not leave the notifications"
poll 10 find_element "Beranda" >/dev/null || fail "the back arrow did not return to Home's bar"

# Every area opened on the narrow window has its way back, as there is no sidebar and no bottom
# bar over a page: Email, Drive and Diradiv, opened from search, each show a back arrow that
# returns to search, and Escape returns as well.
for area in Email:/mail Drive:/drive Diradiv:/absensi; do
    name=${area%%:*}
    path=${area#*:}
    for way in arrow escape; do
        before=$(locations "$path")
        open_by_search "$name"
        poll 10 opened_since "$path" "$before" || fail "search did not open $name"
        settle 2
        poll 10 find_element "Kembali" >/dev/null || fail "the narrow $name page had no back arrow"
        [ "$way" = arrow ] && shot "shell-${name}-narrow"
        before=$(locations /search)
        if [ "$way" = arrow ]; then
            click_element "Kembali"
        else
            "$xtool" key Escape
        fi
        poll 10 opened_since /search "$before" || fail "the $way did not leave $name"
        settle 1
        # Search's Escape clears the query, the next one closes it.
        before=$(locations /)
        "$xtool" key Escape
        settle 1
        "$xtool" key Escape
        poll 10 opened_since / "$before" || fail "Escape did not close search after $name"
        settle 1
    done
done

"$xtool" close "$window" || fail "could not close the window"
grep -E 'TypeError|ReferenceError' "$work/program.log" && fail "the program's log has a QML error"
echo "shell program test: every sidebar entry reachable, and the narrow notifications, Email, Drive and Diradiv left by their arrow and Escape"
