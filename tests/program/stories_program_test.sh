#!/usr/bin/env bash
# Stories as a person meets them: VeltoOne under a private Xvfb (1280x800) against the demo
# back-end, signed in, the chat list's strip of story rings. A colleague's bubble opens the
# viewer on her first unseen story, which is reported as seen; holding the story pauses it, a
# reaction is sent, a reply goes to her chat. The own bubble shows the own story with its
# viewers and their reactions. "Status teks" on the stories page writes and publishes a text
# story on a solid background; a video story gets a shorter window moved near the end; a photo
# story gets a caption typed, dragged into place, set on a colour box and coloured from the hue
# bar. The user starts with 12 stories of her own, so the three published reach the limit of 15:
# then "Status teks" refuses with the failure toast "Maksimal 15 story aktif.". Every control is
# found by the text or name a person reads on it.
# With VELTO_SCREENSHOT_DIR set, screenshots of each step are written there; VELTO_STORIES_SCREEN
# ("420x800") and VELTO_STORIES_DARK (any text) choose another screen and the dark theme.
# Usage: stories_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="stories program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

screen_size=${VELTO_STORIES_SCREEN:-1280x800}
# Video stories play here under Qt Quick's software renderer, as on a computer without a graphics
# card: its timing is where a video story closing with its viewer once wrote into freed memory.
scene_graph=software
. "$(dirname "$0")/x_session.sh"
. "$(dirname "$0")/toast_look.sh"
theme=()
[ -n "${VELTO_STORIES_DARK:-}" ] && theme=(--dark)
require_tools import
export VELTO_DEMO_OWN_STORIES=12
# Still stories and the viewer's notes last ten times longer than designed: a screen reader on a
# loaded machine takes longer to find a note than the note is shown.
start_demo_program --find --no-start "${theme[@]}" --env VELTO_CHAT_PLAIN_WS=1 \
    --env VELTO_STORY_SLOWDOWN=10 --logging 'velto.startup.debug=true;velto.chat.debug=true'
# The demo back-end writes its sample photos at start; the file dialog opens on the home folder.
samples=${TMPDIR:-/tmp}/velto-demo-pindaian
poll 20 test -s "$samples/halaman-di-meja.jpg" || fail "the demo wrote no sample photos"
cp "$samples/halaman-di-meja.jpg" "$work/home/foto-gudang.jpg"
cp "$(dirname "$0")/../../tools/demo_backend/data/chat_video.webm" "$work/home/uji-video.webm"
start_program

sign_in_to_chat_list
poll 15 requested GET /chat/api/stories || fail "the strip did not load the stories"
wait_for_element "Status Ayu, belum dilihat" || fail "the strip showed no unseen ring for Ayu"
shot strip

# A colleague's stories: her first unseen story opens and is reported as seen.
click_element_until "Status Ayu, belum dilihat" POST /chat/api/stories/st_1/view ||
    fail "the viewer did not report Ayu's first story as seen"
wait_for_element "Reaksi 🔥" || fail "the viewer showed no reactions"
# The story area is announced with whose story it is and its text.
wait_for_element "Status Ayu Lestari, 1 dari 2: Laporan bulanan selesai!" --contains ||
    fail "the story area was not announced"
shot viewer-text

# A reaction (the burst plays over the story), then a reply into her chat; the focused reply
# field holds the story meanwhile.
click_element_until "Reaksi 🔥" POST /chat/api/stories/st_1/reaction ||
    fail "the reaction was not sent"
poll 10 find_element "🔥 Reaksi terkirim" >/dev/null || fail "the reaction was not confirmed"
click_element "Balas story"
settle 1
"$xtool" type "Mantap, selamat!"
"$xtool" key Return
poll 10 requested POST /chat/api/stories/st_1/reply || fail "the reply was not sent"
poll 10 find_element "Balasan terkirim ke chat" >/dev/null || fail "the reply was not confirmed"
shot viewer-replied

# Holding the story hides the chrome; letting go brings it back. Then on to her photo story.
screen_width=${screen_size%x*}
"$xtool" drag $((screen_width / 2)) 300 $((screen_width / 2)) 300 1500
settle 1
wait_for_element "Tutup" || fail "the chrome did not come back after the hold"
"$xtool" click-at $((screen_width * 4 / 5)) 300
poll 15 requested POST /chat/api/stories/st_3/view || fail "a tap on the right did not move on to the photo story"
poll 15 requested GET /chat/api/attachments/att_foto_rapat || fail "the photo story's picture was not fetched"
# The reply field's focus holds the photo for the look at its caption.
click_element "Balas story"
wait_for_element "Rapat tim jam 2" || fail "the photo story showed no caption"
shot viewer-photo
click_element_until "Tutup" GET /chat/api/stories || fail "closing the viewer did not reload the strip"
poll 10 not_showing "Balas story" || fail "the viewer did not close"
settle 1

# A colleague's video story: it is fetched through the media relay and plays with its sound
# toggle in the header.
click_element_until "Status Citra, belum dilihat" POST /chat/api/stories/st_4/view ||
    fail "the viewer did not open Citra's video story"
poll 20 requested GET /chat/api/attachments/att_video_proyektor || fail "the video was not fetched"
wait_for_element "Bisukan" || fail "the video story showed no sound toggle"
# The reply field's focus holds the short clip for the picture.
click_element "Balas story"
shot viewer-video
"$xtool" key Escape
poll 10 not_showing "Bisukan" || fail "Escape did not close the video story"
poll 10 not_showing "Bisukan" || fail "the video story did not close"
settle 1

# The own story and its viewers with their reactions.
click_element "Lihat status saya"
wait_for_element "4 dilihat" || fail "the own story did not show its viewers' count"
click_element_until "4 dilihat" GET /chat/api/stories/st_mine_1/viewers || fail "the viewers were not loaded"
wait_for_element "Dilihat oleh" || fail "the viewers sheet did not open"
wait_for_element "Budi Santoso" || fail "the viewers sheet did not list the viewers"
shot viewers
# Escape while the sheet still rises is taken by the viewer beneath it: the sheet must be up.
settle 1
"$xtool" key Escape
poll 10 not_showing "Dilihat oleh" || fail "the viewers sheet did not close"
click_element_until "Tutup" GET /chat/api/stories || fail "the own story did not close"
settle 1

# A text story from the stories page (the chat menu's "Story"): typed on a chosen background.
click_element "Menu lainnya"
# The menu slides in: a click before it stands can miss its entry.
settle 1
click_element "Story"
wait_for_element "Status teks" || fail "the stories page showed no \"Status teks\""
# The stories watched above are seen now: their people stand under "SUDAH DILIHAT".
wait_for_element "SUDAH DILIHAT" || fail "the stories page showed no seen section"
shot stories-page
click_element "Status teks"
wait_for_element "Teks story" || fail "the composer did not open in text mode"
wait_for_element "Buat story" || fail "the composer showed no title"
# Text mode opens the background panel; a solid background is chosen.
click_element "Warna polos 2"
click_element "Teks story"
"$xtool" type "Rapat evaluasi jam 3 sore"
settle 1
shot composer
click_element_until Bagikan POST /chat/api/stories || fail "the text story was not published"
poll 10 find_element "Status dibagikan" >/dev/null || fail "publishing was not confirmed"
poll 10 not_showing "Teks story" || fail "the composer did not close"
shot published

# A colleague's stories opened from the stories page: Escape closes the viewer only, and the
# page stays under it.
click_element "Ayu Lestari" --last
wait_for_element "Balas story" || fail "the stories page did not open the viewer"
settle 1
"$xtool" key Escape
poll 10 not_showing "Balas story" || fail "Escape did not close the viewer"
settle 1
wait_for_element "Status teks" || fail "Escape over the viewer also left the stories page"

# A video story: the gallery's video; the trimmer's "Durasi" shortens the window, a tap near
# the strip's end moves it there, and "Bagikan" uploads and posts it.
posts=$(count POST /chat/api/stories)
uploads=$(count POST /chat/api/uploads)
click_element "Foto / video" --last
wait_for_element "Tambahkan foto atau video" || fail "the composer showed no empty media panel"
click_element "Galeri" --last
settle 2
pick_file "uji-video.webm"
wait_for_element "Potong video" || fail "the video showed no trimmer"
wait_for_element "0:00.0 – " --contains || fail "the trimmer showed no window"
settle 1
set -- $(find_element "Durasi potongan") || fail "the trimmer showed no length slider"
"$xtool" click-at $(($1 + $3 / 5)) $(($2 + $4 / 2))
settle 1
set -- $(find_element "Jendela video") || fail "the trimmer showed no strip"
strip=("$@")
window_moved() {
    "$xtool" click-at $((strip[0] + strip[2] * 9 / 10)) $((strip[1] + strip[3] / 2))
    poll 3 not_showing "0:00.0 – " --contains
}
poll 15 window_moved || fail "a tap on the strip did not move the trim window"
shot composer-video
click_element "Bagikan"
poll 20 count_above count POST /chat/api/uploads "$uploads" || fail "the video was not uploaded"
poll 20 count_above count POST /chat/api/stories "$posts" || fail "the video story was not published"
poll 10 not_showing "Potong video" || fail "the composer did not close after the video story"
settle 1

# A photo story: the gallery's photo, a caption typed and finished with "Selesai", dragged up,
# on a colour box chosen in "Latar teks", coloured from the hue bar; "Bagikan" posts it.
posts=$(count POST /chat/api/stories)
uploads=$(count POST /chat/api/uploads)
click_element "Foto / video" --last
wait_for_element "Tambahkan foto atau video" || fail "the composer showed no empty media panel"
click_element "Galeri" --last
settle 2
pick_file "foto-gudang.jpg"
wait_for_element "Tambahkan caption" || fail "the photo did not enter the composer"
click_element_until_shown "Tambahkan caption" "Selesai" || fail "the caption could not be typed"
settle 1
"$xtool" type "Stok gudang aman"
click_element "Selesai"
poll 10 not_showing "Selesai" || fail "\"Selesai\" did not end the caption's typing"
wait_for_element "Caption" || fail "the caption did not show"
settle 1
set -- $(find_element "Caption")
caption_y=$2
"$xtool" drag $(($1 + $3 / 2)) $(($2 + $4 / 2)) $(($1 + $3 / 2)) $(($2 + $4 / 2 - 200)) 800
caption_moved_up() {
    local rect
    rect=$(find_element "Caption") || return 1
    set -- $rect
    [ "$2" -lt $((caption_y - 100)) ]
}
poll 10 caption_moved_up || fail "the caption did not follow the drag"
wait_for_element "Atur ulang" || fail "a moved caption offered no reset"
click_element "Latar teks"
click_element "Kotak warna"
click_element "Kotak #2456a5"
settle 1
click_element "Warna"
wait_for_element "Rona" || fail "the colour panel showed no hue bar"
set -- $(find_element "Rona")
"$xtool" click-at $(($1 + $3 / 3)) $(($2 + $4 / 2))
settle 1
shot composer-photo
click_element "Bagikan"
poll 20 count_above count POST /chat/api/uploads "$uploads" || fail "the photo was not uploaded"
poll 20 count_above count POST /chat/api/stories "$posts" || fail "the photo story was not published"
poll 10 not_showing "Caption" || fail "the composer did not close after the photo story"

# Fifteen stories of her own now: a new one is refused with a failure toast, nothing opens.
poll 20 count_above count GET /chat/api/stories 0 || fail "the stories were not reloaded"
settle 1
click_element "Status teks"
poll 10 toast_marked_bad "Maksimal 15 story aktif." ||
    { shot stories-limit-missing; fail "the limit's toast did not show as a failure"; }
shot stories-limit
not_showing "Teks story" || fail "the composer opened past the limit"
"$xtool" close "$window" || fail "could not close the window"
echo "stories program test: a colleague's stories were watched, held, reacted to and replied to;" \
    "the own story's viewers were shown; a text, a trimmed video and a photo story were" \
    "published, and the sixteenth was refused with a failure toast"
