#!/usr/bin/env bash
# The community as a person uses it: VeltoOne under a private Xvfb against the demo back-end.
# From the home's "Feed" tile: a post is liked, commented on with a mention and shared into a
# conversation, a reel plays, a hashtag is searched, a photo post is published and a reported post
# is taken down in moderation. Every control is found by its name.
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
    --logging 'velto.startup.debug=true;velto.router.debug=true;velto.social.debug=true;velto.media.relay.debug=true'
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

# The home's feature list leads to the community, which opens on its feed.
open_apps_grid_from_home
# The grid narrowed to the one tile, which then stands at its top.
click_element "Cari fitur"
"$xtool" type "Feed"
settle 1
click_element_until "Feed" GET /chat/api/feed --last || fail "the home tile did not open the feed"
# The social module is made on first use: on a loaded machine the first cards take a while.
poll 40 find_element "Ayu Lestari" >/dev/null || fail "the feed showed no post"
settle 2
shot social-feed

# A like goes out at once and the server's answer keeps it. The strip above the posts can put
# the first post's buttons below the window: the feed is scrolled until they show whole.
wheel_into_window "Suka, 4" || fail "the first post's like did not come into the window"
click_element_until "Suka, 4" POST /chat/api/posts/post_gudang/like || fail "the like was not sent"
poll 10 find_element "Batal suka, 5" >/dev/null || fail "the like did not show"

# A comment with a mention picked from the suggestions.
click_element_until "Komentar, 2" GET /chat/api/posts/post_gudang/comments || fail "the comments did not open"
poll 10 find_element "Mantap! Rak tinggi sudah terpasang semua." --contains >/dev/null ||
    fail "the thread did not show"
click_element "Tambahkan komentar"
"$xtool" type "Keren sekali @ri"
click_element "Rina Wulandari @rina"
"$xtool" type "ayo cek bersama"
settle 1
shot social-comment
click_element_until "Kirim komentar" POST /chat/api/posts/post_gudang/comments || fail "the comment was not sent"
poll 10 find_element "@rina ayo cek bersama" --contains >/dev/null || fail "the comment did not show"
"$xtool" key Escape
settle 1

# The post shared into a conversation.
click_element "Bagikan ke chat" --last
poll 10 find_element "Tim Proyek Gudang" >/dev/null || fail "the conversations did not show"
click_element "Tim Proyek Gudang"
shot social-share
click_element_until "Kirim (1)" POST /chat/api/posts/post_gudang/share || fail "the share was not sent"
poll 10 find_element "Dikirim ke 1 percakapan" >/dev/null || fail "the share was not confirmed"
settle 1

# A reel plays from the Reels tab: its video is asked for by range through the relay, and a
# second of watching counts a view.
click_element "Reels"
poll 30 grep -q '^GET /chat/api/attachments/att_reel_1' "$work/demo.log" || fail "the reel's video was not asked for"
poll 20 requested POST /chat/api/posts/reel_forklift/view || fail "the reel's view was not counted"
poll 20 find_element "Video diputar" >/dev/null || fail "the reel did not play"
settle 2
shot social-reel

# A hashtag search on Jelajah opens the hashtag's feed.
click_element "Jelajah"
click_element "Cari postingan, orang, atau #hashtag"
"$xtool" type "#GudangBaru"
"$xtool" key Return
poll 10 find_element "#gudangbaru" >/dev/null || fail "the hashtag screen did not open"
settle 2
shot social-hashtag
click_element "Kembali"
poll 10 find_element "Komunitas" >/dev/null || fail "back did not return to the community"
settle 2

# A photo post: the picked picture is uploaded with progress and published.
click_element "Buat"
poll 10 find_element "Postingan baru" >/dev/null || fail "the composer did not open"
# The empty composer asks where the first medium comes from.
click_element "Galeri (foto & video)"
pick_file "rapat-pagi.png"
settle 1
click_element "Keterangan"
"$xtool" type "Rapat pagi tim SDM #sdm"
settle 1
shot social-composer
click_element_until "Bagikan" POST /chat/api/posts || fail "the post was not published"
poll 10 requested POST /chat/api/uploads || fail "the photo was not uploaded"
poll 20 not_showing "Postingan baru" || fail "the composer did not close after publishing"
settle 2
# The feed loaded again and leads with the new post, which is saved from its card.
click_element "Feed" --role "page tab"
poll 20 find_element "Dewi Contoh" >/dev/null || fail "the feed did not lead with the new post"
wheel_into_window "Rapat pagi tim SDM" --contains || fail "the feed did not show the new post"
wheel_into_window "Simpan" || fail "the new post's save did not come into the window"
click_element_until "Simpan" POST /chat/api/posts/post_run_ || fail "the save was not sent"
poll 10 find_element "Disimpan ke koleksi" >/dev/null || fail "the save was not confirmed"

# A video card with the mouse and the keyboard: a click plays it, Space pauses it again.
# The video is taller than the window: its author's row is brought in, and the video's top,
# right below it, is clicked.
wheel_into_window "Dimas Pratama" || fail "the video post did not come into the window"
rect=$(poll 10 find_element "Video dijeda") || fail "the video post showed no video"
set -- $rect
"$xtool" click-at $(($1 + $3 / 2)) $(($2 + 60)) || fail "could not click the video"
poll 20 find_element "Video diputar" >/dev/null || fail "a click did not play the video"
"$xtool" key space
poll 10 find_element "Video dijeda" >/dev/null || fail "Space did not pause the video"
shot social-video-paused
# The right button on a post opens its options; Escape closes them.
right_click_element "Dimas Pratama"
poll 10 find_element "Laporkan" >/dev/null || fail "the right button did not open the post's options"
"$xtool" key Escape
poll 10 not_showing "Laporkan" || fail "Escape did not close the post's options"

# Moderation: the demo user is an administrator, so the menu leads to the reports, and the
# reported post is taken down with a reason.
click_element "Menu lainnya"
click_element "Moderasi (admin)"
poll 10 find_element "Moderasi komunitas" >/dev/null || fail "the moderation queue did not open"
poll 10 grep -q "^GET /chat/api/moderation/reports" "$work/demo.log" || fail "the reports were not asked for"
click_element "Turunkan"
poll 10 find_element "Turunkan postingan?" >/dev/null || fail "the take-down was not asked for"
shot social-moderation
click_element_until "Turunkan" POST /chat/api/moderation/posts/post_pameran/remove --last ||
    fail "the post was not taken down"
poll 10 find_element "Postingan diturunkan" >/dev/null || fail "the take-down was not confirmed"
settle 1

# The own profile: the community's "me" is the signed-in user.
click_element "Kembali"
poll 10 find_element "Komunitas" >/dev/null || fail "back did not return to the community"
click_element_until "Profil saya" GET /chat/api/social/profile/me || fail "the own profile was not asked for"
poll 10 find_element "@dewi.contoh" >/dev/null || fail "the own profile did not show"
settle 1
shot social-profile
# Scrolled down, the header goes under the app bar and the tab bar stays right below it.
tabs_top() { set -- $(find_element "Tersimpan") && echo "$2"; }
bar_bottom() { set -- $(find_element "@dewi.contoh") && echo $(($2 + $4)); }
before=$(poll 10 tabs_top) || fail "the profile's tabs did not show"
wheel_element "Tersimpan" 10
settle 1
scrolled() { [ "$(tabs_top)" -lt "$before" ]; }
poll 10 scrolled || fail "the profile did not scroll"
after=$(tabs_top) && bar=$(bar_bottom) || fail "the profile's tabs left the window"
[ "$after" -ge $((bar - 4)) ] || fail "the profile's tabs went under the app bar ($after < $bar)"
shot social-profile-scrolled

# What was done elsewhere shows on the profile: the saved post is on the saved tab, and the new
# post, deleted from its own page, leaves the grid, the saved tab and the count.
wheel_element "Tersimpan" -10
settle 1
click_element "Tersimpan"
poll 20 find_element "Postingan: Rapat pagi tim SDM #sdm" >/dev/null || fail "the saved tab did not show the saved post"
click_element "Postingan" --role "page tab"
click_element_until "Postingan: Rapat pagi tim SDM #sdm" GET /chat/api/posts/post_run_ ||
    fail "the new post's page did not open"
click_element "Opsi postingan"
click_element "Hapus postingan"
poll 10 find_element "Hapus postingan?" >/dev/null || fail "the delete was not asked for"
click_element_until "Hapus" DELETE /chat/api/posts/post_run_ --last || fail "the delete was not sent"
poll 10 find_element "1 Postingan" >/dev/null || fail "the profile did not count the deleted post away"
poll 10 not_showing "Postingan: Rapat pagi tim SDM #sdm" || fail "the deleted post stayed in the grid"
click_element "Tersimpan"
poll 10 find_element "Belum ada yang disimpan" >/dev/null || fail "the deleted post stayed on the saved tab"
shot social-profile-after-delete
