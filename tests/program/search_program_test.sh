#!/usr/bin/env bash
# Global search as a person reaches it: VeltoOne under a private Xvfb against the demo back-end,
# signed in at the keyboard with the demo account's one-time code; Ctrl+K opens the search screen
# from the shell, a typed query asks the back-end and shows its groups, the arrow key selects the
# first result and Enter opens it: the conversation of the demo's chat hit, with the query as its
# in-chat search.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each step is written there.
# Usage: search_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="search program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
screen_size=1280x1000
start_demo_program --find
shown() { grep -q "lokasi $1\$" "$work/program.log"; }

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

# Ctrl+K over the profile editor, which covers the whole window as a modal page: the editor
# closes and search opens on the page; Escape goes back to the profile tab.
searches() { grep -c "lokasi /search\$" "$work/program.log" || true; }
for attempt in $(seq 1 10); do
    click_element "Profil"
    poll 5 shown /profile && break
    [ "$attempt" -lt 10 ] || fail "the sidebar did not open the profile tab"
done
settle 2
for attempt in 1 2 3; do
    click_element "Ubah profil, foto & kanal login"
    poll 10 requested GET /profile && break
    [ "$attempt" -lt 3 ] || fail "the button did not open the profile editor"
done
settle 2
shot search-over-editor-before
"$xtool" focus "$window" || fail "the window did not take the keyboard focus"
for attempt in 1 2 3 4 5; do
    "$xtool" key ctrl+k
    poll 5 output_is -gt 0 searches && break
    [ "$attempt" -lt 5 ] || fail "Ctrl+K over the profile editor did not open the search screen"
done
settle 2
shot search-over-editor
if find_element "Simpan profil" >/dev/null; then
    fail "the profile editor stayed over the search screen"
fi
"$xtool" key Escape
poll 10 output_is -ge 2 grep -c "lokasi /profile\$" "$work/program.log" ||
    fail "Escape did not leave the search screen for the profile tab"
settle 1

# Ctrl+K from the shell opens the search screen (the router logs it), whose field has the focus.
before=$(searches)
open_search_screen
poll 5 output_is -gt "$before" searches || fail "Ctrl+K from the shell did not open search again"
shot search-open

# A typed query is sent once typing pauses, and its results are shown.
"$xtool" type "budi"
poll 15 requested GET /search || fail "the typed query did not reach the back-end"
settle 2
shot search-results

# The arrow key selects the first result; Enter opens its conversation.
"$xtool" key Down
settle 1
shot search-selected
"$xtool" key Return
poll 15 shown /chat/k_budi || fail "Enter on the selected result did not open its conversation"
settle 1
shot search-opened

"$xtool" close "$window" || fail "could not close the window"
echo "search program test: Ctrl+K, a typed query and Enter on its first result opened the conversation"
