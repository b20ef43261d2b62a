#!/usr/bin/env bash
# Maps as a person reaches them: VeltoOne under a private Xvfb against the demo back-end, signed
# in with the demo account's one-time code, with a recorded route standing in for the position
# receiver. The sidebar's "Velto Center", the hub's "Lokasi proyek" and its "Peta lokasi" open
# "/maps": the map card beside the project locations that have a point. A tap on "Gudang
# Cikarang" puts that location on the card (its detail is fetched), "Buka di peta peramban" hands
# the point to the browser (a stand-in on PATH records the address), and "Bagikan lokasi" opens
# the share sheet, where a tap on "Tim Proyek Gudang" sends the place as a location message; the
# toast's "Buka" opens the conversation, which shows the place's bubble. The demo's group goes on
# receiving messages, which moves its rows: every control is found by its text where it is.
# With VELTO_SCREENSHOT_DIR set, pictures are written there.
# Usage: geo_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="geo program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json
route=$(cd "$(dirname "$0")/../../tools/demo_backend/data" && pwd)/demo_route.nmea

. "$(dirname "$0")/x_session.sh"
screen_size=1280x1000
# The browser: records each address it is handed.
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s/opened.log"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program "${theme[@]}" --window 960 --find --env VELTO_CHAT_PLAIN_WS=1 \
    --env VELTO_NMEA_FILE="$route" --env PATH="$work/bin:$PATH"
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

click_element_until "Velto Center" GET /center/api/v1/auth/me ||
    fail "the sidebar's \"Velto Center\" did not open the hub"
settle 1
click_element_until "Lokasi proyek" GET /center/api/v1/operational/project-locations --contains ||
    fail "\"Lokasi proyek\" did not open the locations"
poll 15 find_element "Kantor Pusat Jakarta" >/dev/null || fail "the list did not show the locations"
settle 1

# "/maps" from the locations' bar: the card and the pins beside it.
click_element_until "Peta lokasi" GET /center/api/v1/operational/project-locations/map ||
    fail "\"Peta lokasi\" did not open the map"
wait_for_element "Peta interaktif tersedia di aplikasi ponsel." ||
    fail "the map card did not show"
wait_for_element "Gudang Cikarang" --last || fail "the map did not list the project locations"
poll 15 requested GET /geo/config || fail "the map configuration was not fetched"
settle 2
shot geo-map

# A pin on the card.
click_element_until "Gudang Cikarang" GET /center/api/v1/operational/project-locations/loc-2 --last ||
    fail "the pin's detail was not fetched"
wait_for_element "-6.29860, 107.15690" || fail "the card did not show the pin's point"
settle 1
shot geo-pin

# The point in the browser.
click_element "Buka di peta peramban"
poll 10 grep -qs "query=-6.298600,107.156900" "$work/opened.log" ||
    fail "the browser was not handed the point"

# Shared to a chat.
click_element_until_shown "Bagikan lokasi" "Kirim ke percakapan VeChat" ||
    fail "the share sheet did not open"
wait_for_element "Tim Proyek Gudang" --last || fail "the sheet did not list the conversations"
settle 1
shot geo-share-sheet
click_element_until "Tim Proyek Gudang" POST /chat/api/conversations/g_proyek/messages --last ||
    fail "the place was not sent"
wait_for_element "Lokasi terkirim ke Tim Proyek Gudang" || fail "the sent toast did not show"
click_element_until "Buka" GET /chat/api/conversations/g_proyek/messages --last ||
    fail "the toast's \"Buka\" did not open the conversation"
find_wait=30 wait_for_element "Gudang Cikarang" --contains ||
    fail "the conversation did not show the place"
settle 2
shot geo-bubble
"$xtool" close "$window" || fail "could not close the window"
echo "geo program test: the map opened from the project locations with their pins, a pin showed" \
    "on the card and its point went to the browser, and the place was shared to a group" \
    "conversation, which showed its bubble"
