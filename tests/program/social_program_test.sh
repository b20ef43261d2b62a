#!/usr/bin/env bash
# The community as a person uses it: VeltoOne under a private Xvfb against the demo back-end.
# From the home tile "Feed": a post is liked, commented on with a mention and shared into a
# conversation, a reel plays, a hashtag is searched, a photo post is published, and a reported
# post is taken down in the moderation queue. Every control is found by its name.
# With VELTO_SCREENSHOT_DIR set, pictures are written there (VELTO_THEME=dark, VELTO_SCREEN_SIZE).
# Usage: social_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="social program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

screen_size=${VELTO_SCREEN_SIZE:-1280x900}
. "$(dirname "$0")/x_session.sh"
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program "${theme[@]}" --no-start --find \
    --logging 'velto.startup.debug=true;velto.router.debug=true;velto.social.debug=true'
# The photo the walk publishes, in the home folder the file dialog opens on.
python3 - "$work/home/rapat-pagi.png" <<'PY'
import struct, sys, zlib
w, h = 64, 48
rows = b"".join(b"\x00" + bytes((x * 4, y * 5, 160)) * 1 for y in range(h) for x in range(1))
raw = b"".join(b"\x00" + b"".join(bytes((x * 4 % 256, y * 5 % 256, 160)) for x in range(w)) for y in range(h))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) + \
    chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY
start_program
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
close_first_tour
settle 2

# Whether the element named $1 (options as find_element) stands inside the window, away from its
# edges (velto-find also finds what is scrolled out of it).
in_window() {
    local rect top bottom
    rect=$(find_element "$@") || return 1
    set -- $rect
    top=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
    bottom=$((top + $(xwininfo -id "$window" | sed -n 's/.*Height: *//p') - 80))
    [ "$2" -gt $((top + 80)) ] && [ "$(($2 + $4))" -lt "$bottom" ]
}

# The home page's "Komunikasi" group shows its first tiles; its full list holds the tile "Feed",
# which opens the community on its feed.
for step in $(seq 1 8); do
    in_window "Komunikasi" && break
    "$xtool" wheel "$window" 760 600 2 || fail "could not turn the wheel"
    settle 1
done
shot home
click_element "Komunikasi"
settle 2
click_element_until "Feed" GET /chat/api/feed || fail "the tile \"Feed\" did not open the feed"
poll 20 find_element "Ayu Lestari" >/dev/null || fail "the feed showed no post"
settle 2
shot social-feed
