#!/usr/bin/env bash
# An update as a person meets it: VeltoOne under a private Xvfb against the demo back-end, whose
# feed offers the next build (VELTO_DEMO_UPDATE=optional). The update sheet shows the offer at
# start (over the sign-in screen); "Perbarui sekarang" downloads the installer with progress,
# loses the connection halfway (VELTO_DEMO_UPDATE_CUT=once), waits, goes on from the part file
# with a Range request and checks its SHA-256; here
# no installer can run, so the sheet says the download is ready, and "Pasang sekarang" says the
# installer could not be opened. The profile's version line opens the update screen, which
# rejoins the finished download. Every control is found by its name.
# With VELTO_SCREENSHOT_DIR set, pictures are written there (VELTO_THEME=dark, VELTO_SCREEN_SIZE).
# Usage: update_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="update program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json
export VELTO_DEMO_UPDATE=optional VELTO_DEMO_UPDATE_CUT=once

screen_size=${VELTO_SCREEN_SIZE:-1280x900}
. "$(dirname "$0")/x_session.sh"
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program "${theme[@]}" --find \
    --logging 'velto.startup.debug=true;velto.router.debug=true;velto.update.debug=true'
# The check runs as soon as the window shows, the sign-in screen included.
poll 30 find_element "Pembaruan tersedia" >/dev/null || fail "the update sheet did not show"
shot update-sheet-first
poll 5 find_element "Velto Duz 1.1.0" >/dev/null || fail "the sheet did not name the offered build"
# On a loaded machine the notes show a moment after the sheet's heading (seen in about one try in
# four with two busy cores), so they are waited for too.
poll 5 find_element "Unduhan pembaruan dilanjutkan bila terputus" --contains >/dev/null ||
    fail "the release notes did not show as bullet lines"
settle 1
shot update-sheet

click_element "Perbarui sekarang"
poll 20 find_element "Mengunduh " --contains >/dev/null || fail "the download did not show progress"
find_element "Lanjut di latar" >/dev/null || fail "the later button did not say the download goes on"
shot update-downloading
# The connection drops halfway: the sheet says it waits, then the download goes on from where it
# stopped instead of from the start.
poll 60 find_element "Menunggu koneksi — unduhan dilanjutkan otomatis" --contains >/dev/null ||
    fail "the cut connection did not show as a wait"
settle 1
shot update-cut
resumed() { grep -q "^range GET /files/VeltoOne-Setup-latest.exe from [1-9]" "$work/demo.log"; }
poll 60 resumed || fail "the download did not resume with a Range request"
[ "$(count GET /files/VeltoOne-Setup-latest.exe)" = 2 ] ||
    fail "the installer was fetched $(count GET /files/VeltoOne-Setup-latest.exe) times, not twice"
poll 60 find_element "Unduhan selesai dan terverifikasi. Siap dipasang." >/dev/null ||
    fail "the verified download was not ready"
poll 5 requested GET /files/VeltoOne-Setup-latest.exe || fail "the installer was not fetched"
settle 1
shot update-ready
click_element "Pasang sekarang"
poll 10 find_element "Pemasang tidak bisa dibuka. Ketuk Coba lagi." >/dev/null ||
    fail "the installer's failure did not show"
settle 1
shot update-install-failed
click_element "Nanti"
poll 10 not_showing "Pembaruan tersedia" || fail "the sheet did not close"
settle 1
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

# The profile's version line opens the update screen, which finds the finished download again.
logged() { grep -q "$1" "$work/program.log"; }
for attempt in $(seq 1 10); do
    click_element "Profil"
    poll 5 logged '^velto.router: \[router\] lokasi /profile$' && break
    [ "$attempt" -lt 10 ] || fail "the sidebar did not open the profile tab"
done
for attempt in $(seq 1 20); do
    find_element "Velto Duz v" --contains >/dev/null && break
    "$xtool" wheel "$window" 700 450 5 || true
    settle 1
done
click_element "Velto Duz v" --contains
poll 10 find_element "Pembaruan aplikasi" >/dev/null || fail "the update screen did not open"
poll 20 find_element "Velto Duz 1.1.0 tersedia" >/dev/null || fail "the screen did not show the offer"
poll 20 find_element "Unduhan selesai dan terverifikasi. Siap dipasang." >/dev/null ||
    fail "the screen did not rejoin the finished download"
find_element "Kanal beta" >/dev/null || fail "the beta channel did not show"
# The installed build is the program's own number, never the 0 of a version without one.
find_element "Versi 0.1.0 (build " --contains >/dev/null || fail "the installed version did not show"
not_showing "Versi 0.1.0 (build 0)" || fail "the installed build read 0"
settle 1
shot update-screen
"$xtool" close "$window" || fail "could not close the window"
echo "update program test: the sheet offered the newer build, downloaded it with progress across a cut connection, verified it, and the update screen rejoined it"
