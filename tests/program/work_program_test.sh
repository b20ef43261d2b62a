#!/usr/bin/env bash
# The Work tab as a person reaches it: VeltoOne under a private Xvfb against the demo back-end,
# signed in at the keyboard with the demo account's one-time code, then the sidebar's "Kerja".
# The tab asks every work source the demo account has (attendance, announcements, the Center's
# approvals, letters, dispositions and tasks, mail, reminders and notes), shows the sections of
# those with work (the demo's pinned checklists are done: the notes have none) and sets the navigation's "work" badge to its urgent items.
# "Sudah baca" then acknowledges the announcement to read, and Home loads its summary again.
# With VELTO_SCREENSHOT_DIR set, a screenshot of the tab is written there.
# Usage: work_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="work program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

screen_size=1280x800
. "$(dirname "$0")/x_session.sh"
start_demo_program --find \
    --logging 'velto.startup.debug=true;velto.router.debug=true;velto.work.debug=true'
logged() { grep -q "$1" "$work/program.log"; }
shot() {
    if [ -n "${VELTO_SCREENSHOT_DIR:-}" ] && command -v import >/dev/null; then
        sleep 1
        import -window root "$VELTO_SCREENSHOT_DIR/$1.png" || true
    fi
    return 0
}

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

# The sidebar's "Kerja", measured on the 1280x800 screen.
work_item=(78 140)
for attempt in $(seq 1 10); do
    "$xtool" click-at "${work_item[@]}" || fail "could not click at ${work_item[*]}"
    poll 5 logged '^velto.router: \[router\] lokasi /work$' && break
    [ "$attempt" -lt 10 ] || fail "the sidebar did not open the work tab"
done

# Every source the demo account has was asked, and the ones with work show their sections.
for path in /absensi/status /announcements /center/api/v1/auth/me \
    /center/api/v1/letters/inbox/signing /center/api/v1/letters/inbox/dispositions \
    /center/api/v1/operational/my-tasks /mail/inbox /center/api/v1/hris/reimbursements; do
    poll 20 count_above count_prefix GET "$path" 0 || fail "the work tab did not ask $path"
done
for section in center-letters center-dispositions center-tasks mail reminders; do
    poll 20 logged "^velto.work: section $section [1-9][0-9]* item" ||
        fail "the work tab shows no items of $section"
done
# The demo's pinned checklists are all ticked, so the notes have nothing for the tab (an open one
# would count in the headline alone, with no day): read, and none listed.
poll 20 logged '^velto.work: section notes 0 item' || fail "the work tab did not read the notes"
# The urgent items make the navigation's "work" badge.
poll 20 logged '^velto.work: badge [1-9]' || fail "the work badge was not set"
shot work-tab

# "Sudah baca" on the announcement to read: it is acknowledged, and Home, kept in its own
# branch, loads its summary again, as after reading it on the announcements screen.
wait_for_element "Sudah baca" || fail "the work tab did not offer \"Sudah baca\""
summaries=$(count GET /home)
click_element_until "Sudah baca" POST /announcements/ || fail "\"Sudah baca\" sent nothing"
grep -q '^POST /announcements/demo-ann-2/ack$' "$work/demo.log" ||
    fail "the announcement was not acknowledged"
poll 20 count_above count GET /home "$summaries" ||
    fail "Home did not load its summary again after \"Sudah baca\""
poll 20 not_showing "Sudah baca" || fail "the acknowledged announcement stayed on the work tab"
shot work-tab-read
