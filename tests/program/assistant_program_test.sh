#!/usr/bin/env bash
# The assistant desk as a person meets it: VeltoOne under a private Xvfb against the demo
# back-end, signed in with the demo account's one-time code. The home's "Resepsionis" button
# opens the desk with its five characters; tapping Lenai in the back office calls her to the
# desk, where she greets. Every control is found by its name, and every step waits for the text
# that shows it landed.
# With VELTO_SCREENSHOT_DIR set, pictures are written there.
# Usage: assistant_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool> [--dark]
set -euo pipefail
test_name="assistant program test"
program=$1
demo=$2
xtool=$3
theme_option=${4:-}
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
screen_size=${VELTO_WALK_SIZE:-1280x800}
start_demo_program --find $theme_option
shown() { grep -q "lokasi $1\$" "$work/program.log"; }

sign_in_with_code
poll 15 requested GET /me || fail "the account was not loaded"
for attempt in 1 2 3 4 5; do
    click_element "Resepsionis" --last
    poll 5 shown /assistant && break
    [ "$attempt" -lt 5 ] || fail "the assistant button did not open the desk"
done
poll 20 find_element "Panggil Lenai, Administrasi & Legal" >/dev/null ||
    fail "the back office does not show Lenai"
find_element "Tirsa — ketuk untuk menghentikan suara" >/dev/null ||
    fail "Tirsa is not at the desk"
shot assistant-desk
click_element "Panggil Lenai, Administrasi & Legal"
poll 10 find_element "Selamat datang, saya Lenai dari administrasi dan legal." >/dev/null ||
    fail "Lenai did not greet at the desk"
find_element "Lenai — ketuk untuk menghentikan suara" >/dev/null ||
    fail "Lenai is not at the desk"
find_element "Panggil Tirsa, Arsiparis" >/dev/null || fail "Tirsa did not go to the back office"
shot assistant-greeting
click_element "Lenai — ketuk untuk menghentikan suara"
poll 10 not_showing "Selamat datang, saya Lenai dari administrasi dan legal." ||
    fail "a tap on Lenai did not stop her greeting"

"$xtool" close "$window" || fail "could not close the window"
echo "assistant program test: the desk opened, Lenai came to the desk and greeted"
