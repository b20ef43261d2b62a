#!/usr/bin/env bash
# The engagement area's games as a person meets them: VeltoOne under a private Xvfb against the
# demo back-end, signed in with the demo account's one-time code. From the engagement hub the
# leaderboard opens on this week, switches to last week and shows one colleague's breakdown; the
# tournaments list opens the running chess cup with its bracket; and the quiz bank takes a new
# question through its editor. Every control is found by its name, and every step waits for the
# request or text that shows it landed. With VELTO_SCREENSHOT_DIR set, pictures are written there.
# Usage: engagement_games_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="engagement games program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
. "$(dirname "$0")/engage_walk.sh"
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program "${theme[@]}" "${window_size[@]}" --find --env VELTO_CHAT_PLAIN_WS=1 \
    --logging 'velto.startup.debug=true;velto.router.debug=true'
shown() { grep -q "lokasi $1\$" "$work/program.log"; }

sign_in_with_code

# The hub, past the celebration of the badges not seen yet.
open_engage_hub
pass_badge_celebration

# The leaderboard: this week, then last week, then one place's breakdown.
click_in_window_until "Papan Peringkat. Mingguan, positif saja" GET /engage/leaderboards ||
    fail "the hub did not open the leaderboard"
poll 15 shown /engage/leaderboard || fail "the leaderboard did not open"
poll 15 requested GET /engage/leaderboards/dept-sdm || fail "the first board was not loaded"
wait_for_element "Minggu ini" || fail "the weeks are not offered"
wait_for_element "Peringkat #" --contains || fail "the bottom bar shows no standing"
shot engage-leaderboard
click_element_until_exact "Minggu lalu" GET /engage/leaderboards/dept-sdm ||
    fail "last week's board was not asked for"
settle 1
click_element "Lihat rincian" --contains
wait_for_any "Rincian belum tersedia." --or "Absen tepat waktu" ||
    fail "the breakdown did not show"
shot engage-leaderboard-breakdown
"$xtool" key Escape
poll 15 not_showing "Absen tepat waktu" || fail "the breakdown did not close"
click_element "Kembali" --last
poll 15 not_showing "Minggu lalu" || fail "the leaderboard did not close"
settle 1

# Kept off the leaderboards in the settings, the user reads so on the leaderboard; its
# "Pengaturan" opens the settings, where the switch goes back on, and the leaderboard is read
# again once they close: the note is gone.
opted_out="Kamu memilih tidak tampil di papan peringkat. Kamu tetap bisa melihat peringkat rekan."
click_in_window_until "Pengaturan. Privasi & ulang tahun" GET /engage/prefs ||
    fail "the hub did not open the settings"
click_in_window_until "Tampil di papan peringkat" PUT /engage/prefs ||
    fail "the leaderboard switch was not saved"
click_element "Kembali" --last
poll 15 not_showing "Tampil di papan peringkat" || fail "the settings did not close"
settle 1
click_in_window_until "Papan Peringkat. Mingguan, positif saja" GET /engage/leaderboards ||
    fail "the hub did not open the leaderboard again"
wait_for_element "$opted_out" || fail "the leaderboard does not say the user is kept off it"
shot engage-leaderboard-opted-out
click_element "Pengaturan" --last
poll 15 find_element "Tampil di papan peringkat" >/dev/null ||
    fail "the leaderboard's note did not open the settings"
click_in_window_until "Tampil di papan peringkat" PUT /engage/prefs ||
    fail "the leaderboard switch was not saved again"
catalogue_loads=$(count_exact GET /engage/leaderboards)
click_element "Kembali" --last
poll 15 count_above count_exact GET /engage/leaderboards "$catalogue_loads" ||
    fail "the leaderboard was not read again once the settings closed"
poll 15 not_showing "$opted_out" || fail "the leaderboard still says the user is kept off it"
click_element "Kembali" --last
poll 15 not_showing "Cara dapat poin" || fail "the leaderboard did not close again"
settle 1

# The tournaments: the running cup and its bracket.
click_in_window_until "Turnamen. Kompetisi mingguan" GET /games/tournaments ||
    fail "the hub did not open the tournaments"
poll 15 find_element "Piala Suit Desember" >/dev/null || fail "the running cup is not listed"
shot engage-tournaments
click_in_window_until "Piala Suit Desember" GET /games/tournaments/t-suit ||
    fail "the cup did not open"
wait_for_element "Bagan" || fail "the bracket did not show"
wait_for_element "Pertandinganmu berikutnya" || fail "the user's next match did not show"
find_element "Main pertandingan" >/dev/null || fail "the ready match cannot be played"
shot engage-tournament-bracket
# The match plays the cup's game of the catalogue in its room: the player opens on it and offers
# to install it first.
click_element_until "Main pertandingan" POST /games/tournaments/t-suit/ ||
    fail "\"Main pertandingan\" asked for no room"
poll 20 find_element "Pasang · " --contains >/dev/null || fail "the cup's game did not open"
not_showing "Permainan tidak tersedia" || fail "the cup's game is not in the catalogue"
shot engage-tournament-match
cup_loads=$(count_exact GET /games/tournaments/t-suit)
click_element "Kembali" --last
poll 15 not_showing "Pasang · " --contains || fail "the game did not close"
poll 15 count_above count_exact GET /games/tournaments/t-suit "$cup_loads" ||
    fail "the cup was not read again once its game closed"
settle 1
list_loads=$(count_exact GET /games/tournaments)
# The cup comes back under its bar; a click while it still slides in may find nothing.
for attempt in 1 2 3; do
    click_element "Kembali" --last
    poll 10 not_showing "Bagan" && break
done
not_showing "Bagan" || fail "the cup did not close"
poll 15 count_above count_exact GET /games/tournaments "$list_loads" ||
    fail "the tournaments were not read again once the cup closed"
settle 1
# The list reloads as it comes back; a click while the page still slides back may find nothing.
for attempt in 1 2 3; do
    click_element "Kembali" --last
    poll 10 not_showing "Piala Suit Desember" && break
done
not_showing "Piala Suit Desember" || fail "the tournaments did not close"
settle 1

# The quiz bank: a new question with two options.
click_in_window_until "Kelola Kuis. Bank soal Kuis VELTO" GET /games/admin/quiz/questions ||
    fail "the hub did not open the quiz bank"
wait_for_element "soal ·" --contains || fail "the quiz bank did not load"
shot engage-quiz
click_element "Tambah soal" --last
wait_for_element "Soal baru" || fail "the editor did not open"
# The question is a text area, found by its role.
field_role=text
find_element "Pertanyaan" --role text >/dev/null || field_role=entry
click_element "Pertanyaan" --role "$field_role"
"$xtool" type "Siapa yang memandu rapat pagi?" || fail "could not type the question"
click_element "Kategori"
"$xtool" type "Umum" || fail "could not type the category"
click_element "Opsi A"
"$xtool" type "Ketua tim" || fail "could not type option A"
click_element "Opsi B"
"$xtool" type "Semua bergiliran" || fail "could not type option B"
click_element "Hapus opsi D"
click_element "Hapus opsi C"
shot engage-quiz-editor
click_element_until_exact "Simpan" POST /games/admin/quiz/questions || fail "the question was not sent"
wait_for_element "Soal ditambahkan" || fail "the bank did not say the question was added"
wheel_into_window "Siapa yang memandu rapat pagi?" || fail "the new question is not listed"
shot engage-quiz-added
"$xtool" close "$window" || fail "could not close the window"
echo "engagement games program test: the leaderboard switched weeks and showed a breakdown, a" \
    "tournament's bracket opened and a quiz question was added"
