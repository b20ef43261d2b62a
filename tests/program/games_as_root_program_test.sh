#!/usr/bin/env bash
# A game opened by a person who runs the program as root without switching the web engine's
# sandbox off, which the engine refuses by ending its process: VeltoOne under a private Xvfb
# against the demo back-end. "Game" → "Pasang" installs the demo game and its card opens it; in
# place of the game's page the screen says why it cannot open, the web engine is never loaded,
# "Kembali" returns to the catalogue, and the program goes on to another screen and quits cleanly.
# With VELTO_SCREENSHOT_DIR set, pictures are written there (VELTO_THEME=dark, VELTO_SCREEN_SIZE).
# Usage: games_as_root_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="games as root program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

screen_size=${VELTO_SCREEN_SIZE:-1280x1100}
scene_graph=opengl
. "$(dirname "$0")/x_session.sh"
[ "$(id -u)" = 0 ] || { echo "$test_name: skipped: only the administrator meets the refusal"; exit 0; }
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program "${theme[@]}" --find --window 1080 --no-start
# As the person has it: the engine's sandbox is on.
unset QTWEBENGINE_DISABLE_SANDBOX
[[ "${QTWEBENGINE_CHROMIUM_FLAGS:-}" != *--no-sandbox* ]] || fail "the engine's sandbox was switched off"
start_program
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

click_element_until "Game" GET /games/modules || fail "\"Game\" did not open the games"
wait_for_element "Suit Kilat" || fail "the catalogue did not show the demo game"
wheel_into_window "Pasang" || fail "the catalogue card's install button did not show"
click_element "Pasang"
poll 30 find_element "Suit Kilat siap dimainkan" >/dev/null || fail "the install did not finish"
wheel_into_window "Suit Kilat" || fail "the installed card did not show"
click_element_until "Suit Kilat" GET /games/modules/suit || fail "the card did not open the game"

poll 30 find_element "Game tidak dapat dibuka" >/dev/null || fail "the player did not say the game cannot open"
wait_for_element "Velto Duz sedang berjalan sebagai pengguna administrator (root)" --contains ||
    fail "the player did not say why"
settle 2
program_process >/dev/null || fail "the program ended"
grep -q libQt6WebEngineCore <<<"$(program_maps)" && fail "the web engine was loaded"
grep -q "Running as root without --no-sandbox" "$work/program.log" && fail "the web engine was started"
shot games-as-root

# The way back, and the program goes on.
click_element "Kembali"
poll 15 not_showing "Game tidak dapat dibuka" || fail "\"Kembali\" did not leave the game"
wait_for_element "Opsi Suit Kilat" || fail "the catalogue did not show again"
click_element_until "Drive" GET /drive/api/files || fail "\"Drive\" did not open after the refused game"
program_process >/dev/null || fail "the program ended"
settle 1
"$xtool" close "$window" || fail "could not close the window"
program_gone() { ! kill -0 "$program_pid" 2>/dev/null; }
poll 30 program_gone || fail "the program did not quit"
status=0
wait "$program_pid" || status=$?
[ "$status" -eq 0 ] || fail "the program exited with $status"
echo "games as root program test: the game said why it cannot open as root, the web engine was never loaded, and the program went on to Drive and quit"
