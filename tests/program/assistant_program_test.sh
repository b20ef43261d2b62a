#!/usr/bin/env bash
# The assistant desk as a person meets it: VeltoOne under a private Xvfb against the demo
# back-end, signed in with the demo account's one-time code. The home's "Resepsionis" button
# opens the desk, where Tirsa greets; a typed question is answered in the caption with VelDrive
# on offer, which opens and comes back; Lenai is called from the back office and greets; Bramu
# is called through the specialist picker; a panel of two discusses a question; a saved
# conversation opens from the history into the transcript, and so does the one held today after
# the history is pulled down; settings are changed and saved, and an offer counting down does not
# open over the search the user opened over the desk; holding the microphone says that
# listening is not available here. Every control is found by its name, and every step waits for
# the text or request that shows it landed.
# With VELTO_SCREENSHOT_DIR set, pictures are written there.
# Usage: assistant_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool> [--dark]
set -euo pipefail
test_name="assistant program test"
program=$1
demo=$2
xtool=$3
theme_option=${4:-}
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
screen_size=${VELTO_WALK_SIZE:-1280x800}
start_demo_program --find $theme_option
shown() { grep -q "lokasi $1\$" "$work/program.log"; }

sign_in_with_code
poll 15 requested GET /me || fail "the account was not loaded"
for attempt in 1 2 3 4 5; do
    click_element "Resepsionis" --last
    poll 5 shown /assistant && break
    [ "$attempt" -lt 5 ] || fail "the assistant button did not open the desk"
done
poll 20 requested GET /assistant/desk || fail "the desk document was not asked for"
poll 20 find_element "Selamat datang di meja resepsionis. Saya Tirsa, ada yang bisa saya bantu?" \
    --contains >/dev/null || fail "Tirsa did not greet"
find_element "Panggil Lenai, Administrasi & Legal" >/dev/null ||
    fail "the back office does not show Lenai"
shot assistant-desk

# A typed question: the answer arrives in the caption and VelDrive is offered.
click_element "Ketik keperluan Anda"
"$xtool" type "Di mana SOP perjalanan dinas?"
"$xtool" key Return
poll 20 requested POST /assistant/chat/stream || fail "the question was not sent"
poll 30 find_element "SOP Perjalanan Dinas 2026 ada di VelDrive" --contains >/dev/null ||
    fail "the answer did not show in the caption"
poll 20 find_element "Buka" --role "push button" >/dev/null || fail "VelDrive was not offered"
# The offer card slides in: it stands still before its button is clicked.
settle 1
shot assistant-answer
click_element "Buka" --role "push button"
poll 15 shown /drive || fail "the offered VelDrive did not open"
"$xtool" key Escape
poll 15 shown /assistant || fail "going back did not return to the desk"

# Lenai from the back office, then Bramu through the specialist picker.
click_element "Panggil Lenai, Administrasi & Legal"
poll 20 find_element "Selamat siang, saya Lenai." --contains >/dev/null ||
    fail "Lenai did not greet at the desk"
click_element "Pilih petugas"
poll 10 find_element "Di meja" >/dev/null || fail "the specialist picker did not open"
find_element "3/5" >/dev/null || fail "the picker did not open on Lenai's page"
shot assistant-specialists
# Bramu's page is the one before Lenai's.
"$xtool" key Left
poll 10 find_element "2/5" >/dev/null || fail "the picker did not turn to Bramu"
settle 1
click_element "Panggil Bramu"
poll 20 find_element "Bramu dari IT" --contains >/dev/null || fail "the called character did not greet"

# A panel of two.
click_element "Diskusi panel"
poll 10 find_element "Pilih minimal 1 petugas lagi." >/dev/null || fail "the panel composer did not open"
click_element "Ekdan · Pemandu VELTO"
poll 10 find_element "2 dari 3 petugas dipilih." >/dev/null || fail "the second character was not chosen"
click_element "Pertanyaan untuk panel"
"$xtool" type "Bagaimana memulai digitalisasi arsip?"
shot assistant-panel
# One click, and another only while the composer still stands: on a loaded machine the request
# can be logged late, and a second click on a composer already fading out lands on the desk
# beneath it (the offer's "Buka", which leaves for VelDrive).
panel_before=$(count_exact POST /assistant/panel/stream)
for attempt in 1 2 3; do
    click_element "Mulai diskusi"
    poll 30 count_above count_exact POST /assistant/panel/stream "$panel_before" && break
    find_element "Mulai diskusi" >/dev/null || break
done
poll 5 count_above count_exact POST /assistant/panel/stream "$panel_before" ||
    fail "the panel did not start"
poll 40 find_element "Kesimpulan panel" --contains >/dev/null || fail "the panel did not conclude"
shot assistant-panel-done

# History and transcript; on a narrow window the history waits behind "Lainnya".
# A loaded machine can answer a look late: wait until one of the two shows before choosing.
either_shows() { find_element "$1" >/dev/null || find_element "$2" >/dev/null; }
poll 90 either_shows "Riwayat percakapan" "Lainnya" || fail "the desk's bar did not show"
find_element "Riwayat percakapan" >/dev/null || click_element "Lainnya"
click_element "Riwayat percakapan"
poll 10 find_element "Tanya SOP perjalanan dinas" >/dev/null || fail "the history did not list"
click_element "Tanya SOP perjalanan dinas"
poll 15 requested GET /ai/threads/asst-saved-1 || fail "the saved conversation was not loaded"
poll 15 find_element "SOP Perjalanan Dinas 2026 ada di VelDrive, folder Anggaran 2027." >/dev/null ||
    fail "the transcript did not show the conversation"
# The loaded conversation can reach the desk's caption before its sheet opens: Escape is for
# the sheet, once it stands (before it, Escape leaves the desk).
poll 15 find_element "Percakapan ·" --contains >/dev/null || fail "the transcript sheet did not open"
settle 1
shot assistant-transcript
"$xtool" key Escape
poll 10 not_showing "SOP Perjalanan Dinas 2026 ada di VelDrive, folder Anggaran 2027." || fail "the transcript did not close"

# The conversation held at the desk today is in the history too, which a mouse pulls down to ask
# again (the sheet stays), and it reopens; Escape closes the history.
poll 30 either_shows "Riwayat percakapan" "Lainnya" || fail "the desk's bar did not show"
find_element "Riwayat percakapan" >/dev/null || click_element "Lainnya"
click_element "Riwayat percakapan"
poll 10 find_element "Tanya SOP perjalanan dinas" >/dev/null || fail "the history did not list again"
# Where the row stands once the sheet has risen: read during its rise, a loaded machine's drag
# began below the row and moved the sheet instead.
settle 1
rect=$(find_element "Tanya SOP perjalanan dinas") || fail "the history's row went away"
threads_before=$(count_exact GET /assistant/threads)
set -- $rect
"$xtool" drag $(($1 + $3 / 2)) $(($2 + $4 / 2)) $(($1 + $3 / 2)) $(($2 + $4 / 2 + 260)) 600 ||
    fail "could not pull the history down"
poll 10 count_above count_exact GET /assistant/threads "$threads_before" ||
    fail "pulling the history down did not ask again"
poll 10 find_element "Di mana SOP perjalanan dinas?" >/dev/null ||
    fail "the conversation held today is not in the history"
"$xtool" key Escape
poll 10 not_showing "Riwayat kunjungan" || fail "Escape did not close the history"
find_element "Riwayat percakapan" >/dev/null || click_element "Lainnya"
click_element "Riwayat percakapan"
click_element "Di mana SOP perjalanan dinas?"
poll 15 requested GET /ai/threads/asst-1 || fail "today's conversation was not loaded"
poll 15 find_element "Percakapan · 2 pesan" >/dev/null || fail "today's conversation did not reopen"
settle 1
"$xtool" key Escape
poll 10 not_showing "Percakapan · 2 pesan" || fail "the transcript of today's conversation did not close"

# The desk's settings: each switch beside its title and subtitle; a change is saved to the
# assistant profile with "Simpan".
poll 30 either_shows "Pengaturan Asisten" "Lainnya" || fail "the desk's bar did not show"
find_element "Pengaturan Asisten" >/dev/null || click_element "Lainnya"
click_element "Pengaturan Asisten"
poll 10 find_element "Pengaturan meja" >/dev/null || fail "the settings sheet did not open"
# The sheet slides in: it stands still before its switch is clicked.
settle 1
shot assistant-settings
click_element "Tampilkan waktu respons"
click_element "Buka menu otomatis"
click_element "Simpan" --last
poll 15 requested PUT /assistant/profile || fail "the settings were not saved"
poll 10 not_showing "Pengaturan meja" || fail "the settings sheet did not close"

# With "Buka menu otomatis" on, an offer counts down; a page the user opens over the desk stops
# it, so VelDrive does not open over that page, and the offer still waits back at the desk.
click_element "Ketik keperluan Anda"
"$xtool" type "Di mana SOP perjalanan dinas?"
"$xtool" key Return
poll 30 find_element "Dibuka dalam" --contains >/dev/null || fail "the offer did not count down"
shot assistant-countdown
"$xtool" key ctrl+k
poll 10 shown /search || fail "the search did not open over the desk"
drive_before=$(grep -c "lokasi /drive\$" "$work/program.log" || true)
# The answer is still being said and counted down from there: longer than both.
sleep 10
[ "$(grep -c "lokasi /drive\$" "$work/program.log" || true)" -eq "$drive_before" ] ||
    fail "the covered desk opened its offer over the search"
"$xtool" key Escape
poll 15 shown /assistant || fail "going back did not return to the desk"
poll 10 find_element 'Ucapkan "ya" atau ketuk Buka' --contains >/dev/null ||
    fail "the offer did not wait at the desk"

# Holding the microphone: no recogniser on this desktop.
# Aimed once it stands still: the desk may still be sliding back in from the search.
rect=$(find_wait=10 aim_element "Tahan untuk bicara, ketuk untuk mode bebas genggam") ||
    fail "the microphone did not show"
set -- $rect
mx=$(($1 + $3 / 2))
my=$(($2 + $4 / 2))
"$xtool" drag "$mx" "$my" "$mx" "$my" 1200 || fail "could not hold the microphone"
poll 10 find_element "Pengenalan suara tidak tersedia. Gunakan kotak teks ya." >/dev/null ||
    fail "holding the microphone did not explain that listening is unavailable"

"$xtool" close "$window" || fail "could not close the window"
echo "assistant program test: greeted, answered with an offer that opened, called two characters, ran a panel, reopened two conversations, kept a covered desk's offer and explained the microphone"
