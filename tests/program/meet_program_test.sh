#!/usr/bin/env bash
# Meetings as a person reaches them: VeltoOne under a private Xvfb against the demo back-end,
# signed in at the keyboard with the demo account's one-time code. The sidebar's "Meeting" lists
# the demo's meetings; "Meeting baru" opens the scheduling page, where a title is typed, "Jadwalkan" is chosen and "Jadwalkan meeting" sends
# the meeting: the list reloads with it and the invite sheet opens, whose copy button puts the
# meeting's link on the clipboard. The past meeting's "Rekaman & notulen" opens its results;
# the follow-ups card opens the follow-ups, and "Buat tugas (2)" creates their tasks. Last, the
# bar's link button asks for a link or code: a meeting code opens the join route.
# The window opens at 1280x1360 (the size it saved last time) so that the list shows whole. Each
# control is found by the text or name a person reads on it, wherever the list's data puts it, and
# each step waits for the request or the screen that shows it landed.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each screen is written there (in the theme
# VELTO_SCREENSHOT_THEME names, when set).
# Usage: meet_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="meetings program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
require_tools xclip
screen_size=1280x1400
theme=()
# Pictures in the dark theme with VELTO_SCREENSHOT_THEME=dark.
[ "${VELTO_SCREENSHOT_THEME:-}" = dark ] && theme=(--dark)
start_demo_program --window 1360 --find "${theme[@]}"
# The text on the clipboard, asked of its owner the way any other program pastes it.
clipboard() {
    timeout 10 xclip -o -selection clipboard 2>/dev/null || true
}
routed() { grep -c "lokasi $1\$" "$work/program.log" || true; }

list_path=/meet/meetings
past=/meet/api/meetings/rapat-tahunan-2026

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

# The sidebar's "Meeting".
click_element_until "Meeting" GET "$list_path" || fail "the sidebar's \"Meeting\" did not open the meetings"
settle 2
shot meet-list

# "Meeting baru": the title, "Jadwalkan", then "Jadwalkan meeting".
click_element "Meeting baru"
wait_for_element "Judul meeting" || fail "\"Meeting baru\" did not open the scheduling page"
shot meet-create
click_element "Judul meeting" --last
settle 0.5
"$xtool" type "Rapat evaluasi proyek" || fail "could not type the title"
click_element "Jadwalkan"
wait_for_element "Jadwalkan meeting" || fail "\"Jadwalkan\" did not switch the page to scheduling"
shot meet-create-filled
lists=$(count_prefix GET "$list_path")
click_element_until "Jadwalkan meeting" POST /meet/api/meetings || fail "\"Jadwalkan meeting\" did not send the meeting"
poll 15 count_above count_prefix GET "$list_path" "$lists" ||
    fail "the meetings were not loaded again after the new meeting"
settle 2
shot meet-invite
# The invite sheet's copy button: the new meeting's link.
click_element "Salin tautan"
link=https://meet.veltoduz.internal/rapat-evaluasi-proyek
poll 10 output_is = "$link" clipboard ||
    fail "the invite sheet's copy did not put $link on the clipboard (it holds \"$(clipboard)\")"
"$xtool" key Escape
poll 10 not_showing "Salin tautan" || fail "Escape did not close the invite sheet"
wait_for_element "Rapat evaluasi proyek" || fail "the new meeting is not in the list"
settle 1
shot meet-list-after

# The past meeting's "Rekaman & notulen" (the first past one, below the new meeting): its results.
click_element_until "Rekaman & notulen" GET "$past/minutes" || fail "\"Rekaman & notulen\" did not open the results"
poll 10 requested GET "$past/recordings" || fail "the results did not load the recordings"
settle 2
shot meet-results

# The follow-ups card (found by its title), then "Buat tugas (2)".
click_element_until "Tindak lanjut dari notulen" GET "$past/followups" ||
    fail "the follow-ups card did not open the follow-ups"
settle 2
shot meet-followups
click_element_until "Buat tugas (2)" POST /meet/followups/rapat-tahunan-2026/tasks ||
    fail "\"Buat tugas\" did not create the follow-up tasks"
settle 2
shot meet-followups-done
"$xtool" key Escape
poll 10 not_showing "Tindak lanjut dari notulen" || fail "Escape did not close the follow-ups"
settle 1

# The bar's "Gabung dengan tautan/kode": a meeting code opens the join route.
joins=$(routed /meet/join)
click_element "Gabung dengan tautan/kode"
click_element "Tautan atau kode meeting"
shot meet-join-dialog
"$xtool" type "standup-operasional" || fail "could not type the code"
"$xtool" key Return
joined() { [ "$(routed /meet/join)" -gt "$joins" ]; }
poll 10 joined || fail "the typed code did not open the join route"
settle 1
shot meet-join

grep -q 'QML.*\(Error\|TypeError\|ReferenceError\)' "$work/program.log" &&
    fail "QML errors while the meetings were shown"
"$xtool" close "$window" || fail "could not close the window"
echo "meetings program test: a meeting was scheduled, its link copied, follow-up tasks created" \
    "and a code opened the join route"
