#!/usr/bin/env bash
# Attendance as a person reaches it: VeltoOne under a private Xvfb against the demo back-end,
# signed in at the keyboard with the demo account's one-time code, then the sidebar's "Diradiv"
# entry (the hub loads today's status, and its offline panel renews the time anchor), "Riwayat"
# (a month of history), a day with an exception (its detail sheet, and "Buka" on its attachment),
# back, "Profil", "Ubah" and "Simpan perubahan" (the profile is sent and loaded again).
# The pointer clicks at places of the window's fixed layout (1280x1024, the sidebar expanded);
# each step waits for the request that shows it landed.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each screen is written there.
# Usage: absensi_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="attendance program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json
. "$(dirname "$0")/x_session.sh"
start_demo_program
# Clicks at x y of the window until a request $3 to a path starting with $4 arrives (5 tries).
click_until() {
    local x=$1 y=$2 method=$3 path=$4 before
    before=$(count_prefix "$method" "$path")
    more() { [ "$(count_prefix "$method" "$path")" -gt "$before" ]; }
    for attempt in 1 2 3 4 5; do
        "$xtool" click "$window" "$x" "$y" || fail "could not click at $x,$y"
        poll 5 more && return 0
    done
    return 1
}
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2
shot absensi-shell
# The sidebar's "Diradiv" entry: the router shows the hub, which loads today's status.
click_until 100 359 GET /absensi/status || fail "the sidebar's \"Diradiv\" entry did not open the hub"
poll 10 grep -q 'lokasi /absensi$' "$work/program.log" || fail "the router did not show /absensi"
shot absensi-hub
# "Riwayat": a month of history.
click_until "${HISTORY_X:-513}" "${HISTORY_Y:-361}" GET /absensi/history ||
    fail "\"Riwayat\" did not open the history"
settle 1
shot absensi-history
# The day with a declared arrival and an attachment: its sheet, then "Buka" on the attachment.
"$xtool" click "$window" "${DAY_X:-731}" "${DAY_Y:-739}" || fail "could not open a day"
settle 1
shot absensi-exception
click_until "${OPEN_X:-1207}" "${OPEN_Y:-368}" GET /absensi/exception/file ||
    fail "\"Buka\" on the exception's attachment asked for nothing"
settle 1
# A click above the sheet closes it; the app bar's back arrow returns to the hub; then "Profil",
# "Ubah" and "Simpan perubahan".
"$xtool" click "$window" 700 40
settle 1
"$xtool" click "$window" "${BACK_X:-256}" "${BACK_Y:-24}"
settle 1
click_until "${PROFILE_X:-755}" "${PROFILE_Y:-361}" GET /absensi/profile ||
    fail "\"Profil\" did not open the profile"
settle 1
shot absensi-profile
"$xtool" click "$window" "${EDIT_X:-1220}" "${EDIT_Y:-24}"
settle 1
shot absensi-profile-edit
click_until "${SAVE_X:-755}" "${SAVE_Y:-761}" POST /absensi/profile ||
    fail "\"Simpan perubahan\" did not send the profile"
poll 10 count_above count_prefix GET /absensi/profile 1 ||
    fail "the profile was not loaded again after saving"
shot absensi-profile-saved
"$xtool" close "$window" || fail "could not close the window"
echo "attendance program test: the hub, the history, an exception, the profile and its edit"
