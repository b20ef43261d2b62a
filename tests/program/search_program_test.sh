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
start_demo_program
shown() { grep -q "lokasi $1\$" "$work/program.log"; }

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

# Ctrl+K from the shell opens the search screen (the router logs it), whose field has the focus.
open_search_screen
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
