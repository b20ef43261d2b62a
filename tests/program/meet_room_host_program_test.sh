#!/usr/bin/env bash
# The host's meeting room at a desk: VeltoOne under a private Xvfb against the demo back-end, with
# the demo's scripted room standing in for the SFU (VELTO_DEMO_ROOM=scripted). The pre-join
# page's microphone switch and the control bar answer the keyboard (Tab reaches the microphone, Enter and Space switch it); a guest knocks and
# the waiting banner lets them in, with a toast that stands above the bar; a right click on a tile
# opens that person's menu; a colleague's words show as captions and a colleague's hand in its
# banner; the recording starts in its thrifty audio mode, stays on through the
# room's next status poll and stops after its question; "Bisukan semua" asks the server; a
# colleague's chat line is counted and read; a private line goes from a person's menu; a
# moderator's request for the camera is answered from its banner; and
# "Akhiri semua" ends the meeting for everyone, leaving the host on the ended page without
# "Gabung lagi" but with the meeting's results, from where "Kembali" goes back to the meetings;
# in a meeting someone else hosts, the member's menu has no host controls and leaving is asked in
# the member's words.
# Each control is found by the text or name a person reads on it, and each step waits for the
# request or the log line that shows it landed.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each screen is written there, and the program's
# log beside them (meet-host-program.log).
# Usage: meet_room_host_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="meeting room host program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
screen_size=1280x1400
start_demo_program --window 1360 --find --env VELTO_DEMO_ROOM=scripted

room=/meet/api/meetings/standup-operasional
keep_log() {
    local status=$?
    if [ -n "${VELTO_SCREENSHOT_DIR:-}" ]; then cp "$work/program.log" "$VELTO_SCREENSHOT_DIR/meet-host-program.log" || true; fi
    finish "$status"
}
trap keep_log EXIT

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2
click_element_until "Meeting" GET /meet/meetings || fail "the sidebar's \"Meeting\" did not open the meetings"
settle 2
click_element "Gabung dengan tautan/kode"
wait_for_element "Tautan atau kode meeting" --focused || fail "the code field did not take the focus"
"$xtool" type "standup-operasional" || fail "could not type the code"
"$xtool" key Return
poll 15 requested GET "$room/presence" || fail "the pre-join page did not ask who is inside"
settle 2
# The pre-join page answers the keyboard too: Tab reaches its microphone switch, Enter switches it
# off and on again.
for tab in $(seq 1 20); do
    find_element "Matikan mikrofon" --focused >/dev/null && break
    "$xtool" key Tab
    sleep 0.2
done
find_element "Matikan mikrofon" --focused >/dev/null || fail "Tab did not reach the pre-join page's microphone"
"$xtool" key Return
wait_for_element "Nyalakan mikrofon" --focused || fail "Enter did not switch the pre-join microphone off"
wait_for_element "Mikrofon mati" || fail "the pre-join preview did not mark the microphone off"
"$xtool" key Return
wait_for_element "Matikan mikrofon" --focused || fail "Enter did not switch the pre-join microphone on"
click_element_until "Gabung sekarang" GET "$room/join" || fail "\"Gabung sekarang\" did not ask to join"
poll 15 requested GET "$room/messages" || fail "the room did not connect"
settle 2

# The colleagues take part: Budi's words show in the caption
# box, and Sari's raised hand shows in its banner.
find_wait=20 wait_for_element "Selamat pagi semua, kita mulai standup hari ini." --contains ||
    fail "a colleague's words did not show in the captions"
shot meet-host-captions
find_wait=20 wait_for_element "Sari Wulandari mengangkat tangan" --contains ||
    fail "a colleague's raised hand did not show in its banner"

# The keyboard: Tab walks the room's controls until the microphone's has the focus; Enter mutes,
# Space switches it on again.
for tab in $(seq 1 30); do
    find_element "Bisukan" --focused >/dev/null && break
    "$xtool" key Tab
    sleep 0.2
done
find_element "Bisukan" --focused >/dev/null || fail "Tab did not reach the microphone's control"
shot meet-host-focus
"$xtool" key Return
wait_for_element "Nyalakan mikrofon" --focused || fail "Enter did not mute the microphone"
"$xtool" key space
wait_for_element "Bisukan" --focused || fail "Space did not switch the microphone on"

# A guest knocks: the banner names them, "Izinkan" lets them in, and its toast stands above the
# control bar.
find_wait=30 wait_for_element "Rudi Hartono" || fail "the waiting guest's banner did not show"
wait_for_element "Lainnya, 1 menunggu" || fail "the room menu's control did not count the waiting guest"
shot meet-host-waiting
click_element_until "Izinkan" PATCH "$room/waiting/tamu-1" || fail "\"Izinkan\" did not let the guest in"
wait_for_element "Rudi Hartono diizinkan masuk." || fail "letting the guest in was not told"
# The answer is the button's alone: the card beneath (which opens the people) is not also tapped.
not_showing "Di dalam meeting (4)" || fail "\"Izinkan\" also opened the participants sheet"
shot meet-host-admitted
toast=$(find_element "Rudi Hartono diizinkan masuk.") || fail "the toast went too soon"
bar=$(find_element "Tinggalkan meeting") || fail "the control bar did not show"
read -r _ toast_y _ toast_h <<<"$toast"
read -r _ bar_y _ _ <<<"$bar"
[ $((toast_y + toast_h)) -le "$bar_y" ] || fail "the toast covers the control bar ($toast over $bar)"
poll 10 not_showing "Rudi Hartono" || fail "the waiting banner stayed after the guest was let in"
wait_for_element "Lainnya" || fail "the room menu's control still counts a guest"

# A right click on a tile opens that person's menu; Escape closes it.
right_click_element "Sari Wulandari, mikrofon" --contains
find_wait=10 wait_for_element "Sematkan untuk saya" || fail "a right click on a tile did not open the person's menu"
settle 1
shot meet-host-tile-menu
"$xtool" key Escape
poll 10 not_showing "Sematkan untuk saya" || fail "Escape did not close the person's menu"

# A double click pins a tile for this user: it takes the stage; "Lepas sematan" in the room menu
# lets it go again.
rect=$(aim_element "Sari Wulandari, mikrofon" --contains) || fail "Sari's tile did not show"
read -r x y w h <<<"$rect"
"$xtool" click-at $((x + w / 2)) $((y + h / 2))
"$xtool" click-at $((x + w / 2)) $((y + h / 2))
wait_for_element ", disematkan" --contains || fail "a double click did not pin the tile"
shot meet-host-pinned
click_element "Lainnya" --contains
click_element "Lepas sematan"
poll 10 not_showing ", disematkan" --contains || fail "\"Lepas sematan\" did not unpin"

# "Bagikan layar": the user's screen takes the stage and the room menu's control lights up;
# "Stop berbagi" ends it.
click_element "Lainnya" --contains
click_element "Bagikan layar"
wait_for_element "Layar Anda sedang dibagikan. Ketuk \"Stop\" untuk berhenti." ||
    fail "sharing the screen was not told"
wait_for_element "Dewi Contoh (Anda), berbagi layar" --contains || fail "the shared screen did not take the stage"
shot meet-host-screen
click_element "Lainnya" --contains
click_element "Stop berbagi"
poll 10 not_showing "Dewi Contoh (Anda), berbagi layar" --contains || fail "\"Stop berbagi\" did not end the share"

# A reaction by the keyboard: Tab to "Reaksi", Enter opens the sheet, Tab reaches the thumb and
# Enter sends it.
tab_to() {
    local tab
    for tab in $(seq 1 30); do
        find_element "$1" --focused >/dev/null && return 0
        "$xtool" key Tab
        sleep 0.2
    done
    find_element "$1" --focused >/dev/null
}
tab_to "Reaksi" || fail "Tab did not reach \"Reaksi\""
"$xtool" key Return
wait_for_element "Kirim reaksi 👍" || fail "Enter on \"Reaksi\" did not open the reactions"
settle 1
tab_to "Kirim reaksi 👍" || fail "Tab did not reach the reactions' thumb"
shot meet-host-reaction-focus
"$xtool" key Return
poll 10 grep -q 'velto.meet: room data sent: "reaction"' "$work/program.log" ||
    fail "Enter on the thumb did not send the reaction"
poll 10 not_showing "Kirim reaksi 👍" || fail "the reactions stayed open after one was sent"

# Recording in the thrifty audio mode: the mark shows, and the room's next status poll keeps it.
click_element "Lainnya"
click_element "Rekam"
wait_for_element "Mulai rekaman" || fail "\"Rekam\" did not ask for the recording's mode"
shot meet-host-recording-mode
click_element_until "Audio hemat" POST "$room/recordings" || fail "\"Audio hemat\" did not start the recording"
wait_for_element "Rekaman audio hemat dimulai." || fail "the recording's start was not told"
wait_for_element "REC · audio" || fail "the recording mark did not show"
polls=$(count GET "$room/recording-status")
poll 15 count_above count GET "$room/recording-status" "$polls" || fail "the room did not ask for the recording's state again"
settle 2
not_showing "Rekaman dihentikan." || fail "the status poll stopped a running recording"
find_element "REC · audio" >/dev/null || fail "the recording mark went with the status poll"
shot meet-host-recording
click_element "Lainnya"
click_element "Stop rekam"
wait_for_element "Hentikan rekaman?" || fail "stopping the recording did not ask first"
click_element_until "Hentikan" POST "$room/recordings" || fail "\"Hentikan\" did not stop the recording"
wait_for_element "Rekaman sedang difinalisasi dan dikirim ke VelDrive." || fail "the recording's stop was not told"
poll 10 not_showing "REC · audio" || fail "the recording mark stayed"

# "Bisukan semua" asks the server.
click_element "Lainnya"
click_element_until "Bisukan semua" POST "$room/moderate" || fail "\"Bisukan semua\" did not ask the server"
wait_for_element "Semua peserta dibisukan." || fail "muting everyone was not told"

# Budi has written while the chat was closed: the top bar's chat counts it, and opening the chat
# shows it and clears the count.
find_wait=30 wait_for_element "Chat (1 baru)" || fail "a colleague's chat message was not counted"
click_element "Chat (1 baru)"
wait_for_element "Ada yang bisa bagikan catatan kemarin?" || fail "the chat did not show the colleague's message"
"$xtool" key Escape
poll 10 not_showing "Ada yang bisa bagikan catatan kemarin?" || fail "Escape did not close the chat"
wait_for_element "Chat" || fail "the chat's count stayed after it was read"

# A private line from a person's menu: the chat opens addressed to them, and the line says so.
right_click_element "Andi Pratama, mikrofon" --contains
click_element "Kirim pesan privat"
click_field "Pesan privat ke Andi Pratama…"
"$xtool" type "Andi, tolong kirim laporannya" || fail "could not type the private line"
"$xtool" key Return
poll 10 requested POST "$room/messages" || fail "the private line was not sent"
wait_for_element "Privat → Andi Pratama" --contains || fail "the private line did not name its recipient"
shot meet-host-private
"$xtool" key Escape
poll 10 not_showing "Privat → Andi Pratama" --contains || fail "Escape did not close the chat"

# A moderator asks, through the server, for the camera: "Izinkan" switches it on.
find_wait=30 wait_for_element "Budi Santoso meminta Anda menyalakan kamera" ||
    fail "the moderator's request for the camera did not show"
shot meet-host-media-request
click_element "Izinkan"
wait_for_element "Matikan kamera" || fail "\"Izinkan\" did not switch the camera on"
poll 10 not_showing "Budi Santoso meminta Anda menyalakan kamera" || fail "the request stayed after it was answered"

# "Akhiri semua": asked first, then the meeting ends for everyone and the host sees why.
click_element "Lainnya"
click_element "Akhiri semua"
wait_for_element "Akhiri meeting untuk semua?" || fail "ending for everyone did not ask first"
shot meet-host-end-question
click_element_until "Akhiri meeting" PATCH "$room" || fail "\"Akhiri meeting\" did not end the meeting"
poll 10 grep -q 'velto.meet: room data sent: "meeting-ended"' "$work/program.log" ||
    fail "the room was not told that the meeting ended"
wait_for_element "Meeting diakhiri." || fail "the ended page did not say why"
wait_for_element "Hasil meeting" || fail "the host's ended page did not offer the results"
not_showing "Gabung lagi" || fail "an ended meeting offered to join again"
shot meet-host-ended
click_element "Kembali"
wait_for_element "Meeting sekarang" || fail "\"Kembali\" did not go back to the meetings"

# A meeting someone else hosts: the user is a member there. The room menu has no host controls,
# and leaving is asked with the member's words.
member=/meet/api/meetings/review-anggaran-2027
click_element "Gabung dengan tautan/kode"
wait_for_element "Tautan atau kode meeting" --focused || fail "the code field did not take the focus"
"$xtool" type "review-anggaran-2027" || fail "could not type the code"
"$xtool" key Return
poll 15 requested GET "$member/presence" || fail "the member's pre-join page did not ask who is inside"
click_element_until "Gabung sekarang" GET "$member/join" || fail "\"Gabung sekarang\" did not ask to join"
poll 15 requested GET "$member/messages" || fail "the member's room did not connect"
settle 2
click_element "Lainnya"
wait_for_element "Teks: aktif" || fail "the member's room menu did not open"
not_showing "KONTROL HOST" || fail "a member's room menu offered the host controls"
not_showing "Akhiri semua" || fail "a member's room menu offered to end the meeting"
shot meet-member-menu
"$xtool" key Escape
poll 10 not_showing "Teks: aktif" || fail "Escape did not close the member's room menu"
[ "$(count GET "$member/waiting")" -eq 0 ] || fail "a member asked for the waiting room"
click_element "Tinggalkan meeting"
wait_for_element "Anda dapat bergabung kembali selama meeting berlangsung." ||
    fail "a member was not asked to leave in the member's words"
settle 1
click_element "Tinggalkan"
wait_for_element "Meeting sekarang" || fail "leaving did not go back to the meetings"

"$xtool" close "$window" || fail "could not close the window"
echo "meeting room host program test: keyboard on the bar, a guest let in, a tile's menu by" \
    "right click, a recording started and stopped, everyone muted and the meeting ended"
