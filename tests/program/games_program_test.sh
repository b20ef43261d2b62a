#!/usr/bin/env bash
# Games as a person plays them: VeltoOne under a private Xvfb against the demo back-end. The
# sidebar's "Game" opens the catalogue, "Suit Kilat" is installed from it with its progress, a
# tap on its card plays it in the game's own web view (which loads the web engine only now),
# the game makes a room on the room server and the server's bot joins it, a round against the
# bot is played with the keyboard through the room and its score reported, the game's invite
# sheet sends the room to a group chat, the window's back, Escape and the control bar each ask
# before leaving the room (the control bar's answer leaves it), the group
# chat shows the invitation's card and the card opens the join screen, which plays the same room
# again. In the room the voice pill joins the room's voice (the demo's scripted room stands in for
# the SFU): the microphone goes on and a member is silenced in the voice panel. Back on the games,
# the daily missions show, the league opens from them, and "Main bareng grup" makes a room for a
# chosen group, which the server invites. Then the game is removed from the computer after
# asking; installed again, it plays from its install with the back-end gone.
# With VELTO_SCREENSHOT_DIR set, pictures are written there (VELTO_THEME=dark, VELTO_SCREEN_SIZE).
# Usage: games_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="games program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

screen_size=${VELTO_SCREEN_SIZE:-1280x1100}
# The game plays in a web view, which draws only through OpenGL.
scene_graph=opengl
. "$(dirname "$0")/x_session.sh"
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program "${theme[@]}" --find --window 1080 --no-start --env VELTO_DEMO_ROOM=scripted
# The walk ends the demo back-end ($demo_pid) to go offline.
# The web engine refuses to start its sandbox as root, which the test machines are; only this
# test turns it off, the program itself never does.
export QTWEBENGINE_DISABLE_SANDBOX=1
start_program
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

shot games-start
click_element_until "Game" GET /games/modules || fail "\"Game\" did not open the games"
wait_for_element "Suit Kilat" || fail "the catalogue did not show the demo game"
# The daily missions stand above the catalogue.
poll 15 requested GET /games/challenge || fail "the daily missions were not asked for"
wait_for_element "Misi harian" || fail "the daily missions did not show"
wheel_into_window "Perlu Velto Duz 9.0.0+" || fail "the module needing a newer app did not say so"
grep -q libQt6WebEngineCore <<<"$(program_maps)" && fail "the web engine was loaded before a game"
settle 1
shot games-catalogue

# Installing downloads the bundle in pieces: the progress shows, then the game is ready.
wheel_into_window "Pasang" || fail "the catalogue card's install button did not show"
click_element "Pasang"
poll 10 requested GET /games/modules/suit/bundle || fail "the bundle was not downloaded"
poll 10 find_element "Memasang permainan" >/dev/null || fail "the install progress did not show"
shot games-installing
poll 30 find_element "Suit Kilat siap dimainkan" >/dev/null || fail "the install did not finish"
poll 10 requested POST /games/modules/suit/installed || fail "the install was not reported"
wait_for_element "Terpasang" || fail "the installed section did not show"
wait_for_element "v1.0.0" || fail "the installed version did not show"
settle 1
shot games-installed

# The card plays the game: the player checks the module, then the game's page loads.
game_start=$(date +%s%N)
wheel_into_window "Suit Kilat" || fail "the installed card did not show"
click_element_until "Suit Kilat" GET /games/modules/suit || fail "the card did not open the game"
poll 30 find_element "Keluar dari Suit Kilat" >/dev/null || fail "the game did not start"
poll 30 not_showing "Memuat Suit Kilat…" || fail "the game's page did not load"
echo "game page shown $((($(date +%s%N) - game_start) / 1000000)) ms after the card was clicked"
# The game makes its room over the room connection; the server seats its bot.
poll 30 requested POST /games/ws-ticket || fail "the game opened no room connection"
grep -q libQt6WebEngineCore <<<"$(program_maps)" || fail "the game did not load the web engine"
settle 2
shot games-playing

# A round: the keyboard's "1" picks the stone each time until the bot or the player has two wins
# and the game reports its score over the bridge.
rect=$(find_element "Keluar dari Suit Kilat") || fail "the control bar did not show"
set -- $rect
"$xtool" click-at $(($1 + $3 / 2)) $(($2 + $4 * 6)) || fail "could not click into the game"
for attempt in $(seq 1 12); do
    requested POST /games/scores && break
    "$xtool" key 1
    settle 1
done
poll 10 requested POST /games/scores || fail "the round's score was not reported"
poll 10 find_element "Lencana baru! Juara Suit 🎉" --contains >/dev/null ||
    find_element "menang!" --contains >/dev/null || fail "the round's end was not shown"
settle 1
shot games-round-over

# The room's voice: the pill joins by itself, the microphone goes on, and in the panel a member
# is silenced for this user only.
poll 30 find_element "Nyalakan mikrofon" >/dev/null || fail "the voice pill did not join the room's voice"
voice_asked() { grep -q '^POST /games/rooms/[A-Z0-9]*/voice$' "$work/demo.log"; }
poll 10 voice_asked || fail "no voice token was asked for"
click_element_until_shown "Nyalakan mikrofon" "Matikan mikrofon" || fail "the microphone did not go on"
click_element_until_shown "Obrolan suara" "Bisukan Budi Santoso (hanya untukmu)" ||
    fail "the voice panel did not open"
settle 1
shot games-voice-panel
click_element_until_shown "Bisukan Budi Santoso (hanya untukmu)" "Bunyikan Budi Santoso" ||
    fail "the member was not silenced"
"$xtool" key Escape
poll 10 not_showing "Bunyikan Budi Santoso" || fail "the voice panel did not close"
wait_for_element "Budi Santoso" --contains || fail "the pill lost its members"
shot games-voice-pill

# The game's invitation: the sheet over the game sends the room to a group chat.
invited() { grep -q '^POST /games/rooms/[A-Z0-9]*/invite$' "$work/demo.log"; }
# The game takes "a" for its invite button; the page is given the keyboard again when it lost it.
for attempt in $(seq 1 5); do
    "$xtool" key a
    poll 5 find_element "Undang teman" >/dev/null && break
    "$xtool" click-at $(($1 + $3 / 2)) $(($2 + $4 * 6)) || true
done
wait_for_element "Undang teman" || fail "the game's invite sheet did not open"
wait_for_element "Undang Tim Proyek Gudang" || fail "the invite sheet did not list the group"
settle 1
shot games-invite-sheet
click_element "Undang Tim Proyek Gudang"
poll 15 invited || fail "the invitation was not sent"
wait_for_element "Terkirim" || fail "the group's row did not say it was sent"
room_code=$(grep -o '^POST /games/rooms/[A-Z0-9]*/invite$' "$work/demo.log" | head -1 | cut -d/ -f4)
settle 1
shot games-invite-sent
click_element "Selesai (1 terkirim)"
poll 10 not_showing "Undang teman" || fail "the invite sheet did not close"

# In a room, every way out asks first: the window's back (Alt+Left) and Escape with the game's
# page holding the keyboard ask as the control bar does, and "Lanjut main" stays in the game.
for key in alt+Left Escape; do
    "$xtool" click-at $(($1 + $3 / 2)) $(($2 + $4 * 6)) || fail "could not click into the game"
    settle 1
    "$xtool" key "$key"
    poll 10 find_element "Keluar dari permainan?" >/dev/null || fail "$key left the room unasked"
    settle 1
    click_element "Lanjut main"
    poll 10 not_showing "Keluar dari permainan?" || fail "\"Lanjut main\" did not close the question"
    find_element "Keluar dari Suit Kilat" >/dev/null || fail "$key left the game"
done
shot games-back-asked
challenge_loads=$(count_exact GET /games/challenge)
click_element "Keluar dari Suit Kilat"
poll 10 find_element "Keluar dari permainan?" >/dev/null || fail "leaving the room was not asked"
settle 1
click_element "Keluar" --last
poll 15 find_element "Game & Hiburan" >/dev/null || fail "leaving the game did not return to the games"
# The round just played may have moved a daily mission: the card reads them again.
poll 15 count_above count_exact GET /games/challenge "$challenge_loads" ||
    fail "the daily missions were not read again once the game closed"

# The group chat holds the invitation with its card; the card opens the room's join screen,
# which plays the same room again.
click_element_until Pesan GET /chat/api/conversations || fail "the chat list did not open"
# The list reorders itself as the invitation comes in: click until the conversation loads.
click_element_until "Tim Proyek Gudang" GET /chat/api/conversations/g_proyek/messages --contains ||
    fail "the group did not open"
poll 30 find_element "Main Suit Kilat. " --contains >/dev/null || fail "the invitation card did not show"
poll 15 requested GET "/games/rooms/$room_code" || fail "the card did not look the room up"
settle 2
shot games-chat-invite
click_element_until "Main Suit Kilat. " GET "/games/rooms/$room_code" --contains ||
    fail "the card did not open the join screen"
poll 30 find_element "Keluar dari Suit Kilat" >/dev/null || fail "the join screen did not play the room"
poll 30 not_showing "Memuat Suit Kilat…" || fail "the joined game's page did not load"
settle 2
shot games-joined
click_element "Keluar dari Suit Kilat"
poll 10 find_element "Keluar dari permainan?" >/dev/null || fail "leaving the joined room was not asked"
settle 1
click_element "Keluar" --last
poll 15 not_showing "Keluar dari Suit Kilat" || fail "the joined game did not close"

click_element_until "Game" GET /games/modules || fail "\"Game\" did not open the games again"

# The league from the daily missions: this week first, then today.
wheel_into_window "Liga Hiburan" || fail "the league's button did not show"
click_element_until_shown "Liga Hiburan" "Minggu ini" || fail "the league did not open"
poll 10 requested GET /games/league || fail "the league was not asked for"
wait_for_element "Budi Santoso" || fail "the league did not rank anyone"
settle 1
shot games-league
click_element "Hari ini"
poll 10 count_above count GET /games/league 1 || fail "today's league was not asked for"
"$xtool" key Escape
poll 10 not_showing "Minggu ini" || fail "the league did not close"

# A group game: the game, then the group; the player makes the room and the server invites the
# chat.
invites() { grep -c '^POST /games/rooms/[A-Z0-9]*/invite$' "$work/demo.log" || true; }
invites_before=$(invites)
more_invites() { [ "$(invites)" -gt "$invites_before" ]; }
wheel_into_window "Main bareng grup" || fail "the group play button did not show"
click_element_until_shown "Main bareng grup" "Main apa?" || fail "the group play did not ask for a game"
settle 1
click_element "Suit Kilat" --last
wait_for_element "Pilih grup VeChat" || fail "the group play did not ask for a chat"
wait_for_element "Tim Proyek Gudang" || fail "the picker did not list the group"
not_showing "Budi Santoso" || fail "the picker listed a direct chat"
settle 1
shot games-group-picker
click_element "Tim Proyek Gudang"
poll 30 find_element "Keluar dari Suit Kilat" >/dev/null || fail "the group game did not start"
poll 30 more_invites || fail "the group was not invited to the new room"
poll 10 find_element "Ajakan main dikirim ke grup" >/dev/null || fail "the invitation was not told"
click_element "Keluar dari Suit Kilat"
poll 10 find_element "Keluar dari permainan?" >/dev/null || fail "leaving the group room was not asked"
settle 1
click_element "Keluar" --last
poll 15 find_element "Game & Hiburan" >/dev/null || fail "leaving the group game did not return"
wheel_into_window "Opsi Suit Kilat" || fail "the installed card did not come back"

# Removing asks first, then the game leaves the computer and the catalogue offers it again.
click_element "Opsi Suit Kilat"
settle 1
click_element "Hapus dari perangkat"
poll 10 find_element "Hapus Suit Kilat?" >/dev/null || fail "the removal was not asked"
settle 1
shot games-remove-question
click_element "Hapus" --last
poll 10 requested DELETE /games/modules/suit/installed || fail "the removal was not reported"
poll 10 not_showing "Opsi Suit Kilat" || fail "the installed card stayed"
wheel_into_window "Pasang" || fail "the catalogue did not offer the game again"
settle 1
shot games-removed

# Installed again, the game plays from its install once the back-end is gone: the check finds no
# server, and a copy confirmed moments ago may run offline.
click_element "Pasang"
poll 30 find_element "Suit Kilat siap dimainkan" >/dev/null || fail "the second install did not finish"
wheel_into_window "Opsi Suit Kilat" || fail "the installed card did not show again"
kill "$demo_pid"
wait "$demo_pid" 2>/dev/null || true
settle 1
wheel_into_window "Suit Kilat" || fail "the installed card did not show offline"
click_element "Suit Kilat"
poll 30 find_element "Keluar dari Suit Kilat" >/dev/null || fail "the game did not start offline"
poll 30 not_showing "Memuat Suit Kilat…" || fail "the game's page did not load offline"
not_showing "Tidak dapat terhubung" || fail "the player refused the copy offline"
settle 2
shot games-offline
click_element "Keluar dari Suit Kilat"
poll 15 find_element "Tidak ada koneksi. Permainan terpasang tetap bisa dimainkan melawan bot." \
    >/dev/null || fail "the catalogue did not show the offline note"
shot games-offline-catalogue
"$xtool" close "$window" || fail "could not close the window"
echo "games program test: the demo game was installed, played against the room's bot with the room's voice on and a member silenced, its room sent to a group chat and opened again from the chat's card, the league read, a group game started for a chat, the game removed, installed again and played offline"
