#!/usr/bin/env bash
# Notes as a person keeps them: VeltoOne under a private Xvfb against the demo back-end.
# "Catatan" from the apps grid lists the notes; "Belanja mingguan" opens for reading, and a tap on
# "Telur" in its checklist (all bought: the tap takes its tick off) stores the note at once: its
# "Diubah" time becomes the tap's, and " · menunggu sinkron" goes once the server has the change,
# with the editor still open. The note is unpinned from the app bar, and "Lainnya" → "Hapus
# catatan" deletes it after asking; the list no longer holds it. The walk asks the demo for a
# change made on another device (VELTO_DEMO_NOTE_CONFLICT): a tick of "Laskar Pelangi" in "Daftar
# bacaan" meets the phone's version, and the tick is kept as a copy in the list. No step may log a script error.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each screen is written there (VELTO_THEME=dark,
# VELTO_SCREEN_SIZE).
# Usage: notes_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="notes program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

screen_size=${VELTO_SCREEN_SIZE:-1280x1000}
export VELTO_DEMO_NOTE_CONFLICT=1
. "$(dirname "$0")/x_session.sh"
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program "${theme[@]}" --find
no_script_errors() {
    ! grep -q 'TypeError\|ReferenceError\|is not a function' "$work/program.log" ||
        fail "a script error was logged: $(grep -m1 'TypeError\|ReferenceError\|is not a function' "$work/program.log")"
}
footer() { find_element "Diubah " --contains --name; }
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

open_apps_grid_from_home
wheel_into_window "Catatan" || fail "\"Catatan\" did not come into the window"
settle 1
click_element_until "Catatan" GET /notes || fail "\"Catatan\" did not open the notes"
wait_for_element "Belanja mingguan" --contains || fail "the notes were not listed"
settle 1
shot notes-list
no_script_errors
# Without a finger: a label chip filters the list, and the right button opens a card's quick
# actions.
click_element "pribadi" --role "push button"
poll 10 not_showing "Belanja mingguan" --contains || fail "the label chip did not filter the notes"
wait_for_element "Daftar bacaan" --contains || fail "the note of the label was not listed"
click_element "Semua" --role "push button"
wait_for_element "Belanja mingguan" --contains || fail "\"Semua\" did not list every note"
settle 1
right_click_element "Daftar bacaan" --contains
wait_for_element "Arsipkan" || fail "the right button did not open the card's quick actions"
settle 1
shot notes-quick-actions
"$xtool" key Escape
poll 10 not_showing "Arsipkan" || fail "the quick actions did not close"

# A note opened for reading: its checklist is ticked in place and stored at once.
click_element "Belanja mingguan" --contains
wait_for_element "Sunting" || fail "the note did not open for reading"
wait_for_element "Telur" || fail "the note's checklist did not show"
poll 10 footer >/dev/null || fail "the note showed no \"Diubah\" footer"
before=$(footer)
settle 1
shot note-reading
puts=$(count_prefix PUT /notes/)
click_element "Telur"
poll 15 count_above count_prefix PUT /notes/ "$puts" || fail "the ticked item was not stored"
poll 10 output_is != "$before" footer || fail "the footer kept the time before the tick: $before"
# The store sends the change at once and the footer lets the "waiting" go, the editor still open.
poll 20 not_showing "menunggu sinkron" --contains || fail "the footer kept \"menunggu sinkron\""
footer | grep -q '^Diubah ' || fail "the footer lost its \"Diubah\" time"
settle 1
shot note-ticked
no_script_errors

# Pinned from the app bar, then deleted from "Lainnya" after the question.
# The demo's note is pinned: the app bar's pin lets it go.
puts=$(count_prefix PUT /notes/)
click_element "Lepas sematan"
poll 15 count_above count_prefix PUT /notes/ "$puts" || fail "unpinning was not stored"
wait_for_element "Sematkan" || fail "the pin did not show the note as unpinned"
click_element_until_shown "Lainnya" "Hapus catatan" || fail "the note's more sheet did not open"
settle 1
shot note-more
click_element_until_shown "Hapus catatan" "Hapus catatan?" || fail "deleting did not ask"
settle 1
click_element_until "Hapus" DELETE /notes/ --last || fail "the note was not deleted"
wait_for_element "Catatan dihapus" || fail "the deletion was not confirmed"
poll 10 not_showing "Sunting" || fail "the deleted note's editor stayed open"
poll 10 not_showing "Belanja mingguan" --contains || fail "the deleted note stayed in the list"
settle 1
shot notes-after-delete
no_script_errors

# A tick that meets the other device's version of the reading list: the tick made here is kept as
# a copy of its own beside the note.
click_element "Daftar bacaan" --contains
wait_for_element "Laskar Pelangi" || fail "the reading list did not open"
puts=$(count_prefix PUT /notes/)
click_element "Laskar Pelangi"
poll 15 count_above count_prefix PUT /notes/ "$puts" || fail "the ticked book was not stored"
settle 1
shot note-conflict
"$xtool" key Escape
wait_for_element "Daftar bacaan (salinan konflik)" --contains ||
    fail "the conflicting tick was not kept as a copy"
shot notes-conflict-copy
no_script_errors
echo "$test_name: ok"
