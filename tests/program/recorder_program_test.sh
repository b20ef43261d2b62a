#!/usr/bin/env bash
# The meeting recorder as a person uses it: VeltoOne under a private Xvfb against the demo
# back-end, signed in with the demo account's code. "Perekam Rapat", found with the sidebar's
# "Cari", opens the recordings; "Rekam rapat" and "Mulai merekam" record from a generated tone (the recorder's source
# is set through the environment, as no sound card is there); a marker is set, and "Selesai" with
# "Akhiri" finishes it; before that the user's voice is enrolled from the settings sheet. The
# recording's page follows the server job to a transcript with speakers; a speaker is renamed, an
# attendee comes from the directory and one from the AI's suggestions, the marker is renamed, the minutes are made and an
# action item edited, the DOCX and the PDF are fetched, the minutes saved to the drive with the
# audio, sent to a chat, and the action items become tasks. Each control is found by the text or name a person reads on it, and
# each step waits for the request or the screen that shows it landed.
# With VELTO_SCREENSHOT_DIR set, pictures are written there; VELTO_THEME=dark takes them dark and
# VELTO_SCREEN=420x900 narrow.
# Usage: recorder_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="recorder program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

screen_size=${VELTO_SCREEN:-1280x900}
. "$(dirname "$0")/x_session.sh"
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program "${theme[@]}" --find \
    --env "VELTO_RECORDER_SOURCE=audiotestsrc is-live=true wave=sine freq=440 volume=0.4" \
    --env "VELTO_AUDIO_SINK=fakesink sync=true"
requested_prefix() { grep -q "^$1 $2" "$work/demo.log"; }

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

shot recorder-home
# The feature, from the sidebar's "Cari", which finds the program's menus as well.
click_element "Cari" --last
settle 1
"$xtool" type "Perekam" || fail "could not type the search"
settle 2
shot recorder-apps
click_element "Perekam" --contains
wait_for_element "Belum ada rekaman" || fail "the recordings list did not open"
shot recorder-list-empty

# The user's voice, from the settings sheet: consent, ten seconds of the text read aloud, sent.
click_element "Pengaturan perekam"
wait_for_element "Transkripsi server otomatis" || fail "the settings sheet did not open"
click_element "Kenali suara saya"
wait_for_element "Rekam & bacakan teks" || fail "the voice enrolment sheet did not open"
click_element "Saya setuju" --contains
click_element "Rekam & bacakan teks"
find_wait=40 wait_for_element "Selesai (10 dtk)" || fail "the voice sample did not run ten seconds"
shot recorder-voice
click_element "Selesai (" --contains
poll 20 requested POST /recorder/transcribe/voiceprint || fail "the voice sample was not sent"
wait_for_element "Suara Anda terdaftar" || fail "the enrolment did not show"
"$xtool" key Escape
poll 10 not_showing "Suara Anda terdaftar" || fail "the voice sheet did not close"

# A new recording from the generated tone.
click_element "Rekam rapat" --last
wait_for_element "Mulai merekam" || fail "the new-recording sheet did not open"
shot recorder-new-sheet
click_element "Judul rapat (opsional)"
"$xtool" type "Koordinasi mingguan" || fail "could not type the title"
click_element "Mulai merekam"
wait_for_element "MEREKAM" || fail "the live page did not show the capture"
ran() { not_showing "Durasi 00:00" && not_showing "Durasi 00:01" && not_showing "Durasi 00:02" &&
    find_element "Durasi 00:" --contains >/dev/null; }
poll 20 ran || fail "the capture's clock did not run"
click_element "Penanda"
wait_for_element "1 penanda" || fail "the marker was not set"
shot recorder-live
# The marker's toast names it.
click_element "Beri nama"
wait_for_element "Nama penanda" || fail "the marker's name was not asked"
# The field takes the focus once the dialog has opened.
settle 2
"$xtool" type "Keputusan anggaran" || fail "could not type the marker's name"
click_element "Simpan" --last
wait_for_element "Keputusan anggaran" || fail "the marker was not renamed"

# The running capture from the list: back, then its banner from the keyboard.
click_element "Kembali"
wait_for_element "Sedang merekam" || fail "the list did not show the running capture"
click_element "Cari rekaman"
"$xtool" key shift+Tab
"$xtool" key Return
wait_for_element "MEREKAM" || fail "the banner did not open the live page from the keyboard"
# The rename dialog may still be fading out: a click it takes is given again.
settle 1
click_element_until_shown "Selesai" "Akhiri rekaman?" || fail "finishing did not ask first"
click_element "Akhiri"

# The recording's page: the audio goes to the gateway and the job is followed to its transcript.
poll 20 requested_prefix POST /recorder/transcribe/rec_ || fail "the audio was not uploaded"
poll 20 grep -q "^POST /recorder/transcribe/rec_[0-9]*/finalize" "$work/demo.log" ||
    fail "the job was not finalized"
wait_for_element "Transkrip" || fail "the recording's page did not open"
shot recorder-detail-job
find_wait=60 wait_for_element "Pembicara 2" || fail "the transcript with speakers did not arrive"
shot recorder-transcript

# A speaker gets a name.
click_element "Pembicara 2"
wait_for_element "Siapa Pembicara 2?" || fail "the speaker dialog did not open"
click_element "Nama"
"$xtool" type "Agus Pratama" || fail "could not type the name"
click_element "Simpan" --last
wait_for_element "Agus Pratama" || fail "the speaker's name was not shown"

# An attendee from the directory, on the details tab.
click_element "Info"
click_element "Tambah" --last
wait_for_element "Tambah peserta" || fail "the attendee picker did not open"
# The search field takes the focus once the picker has opened.
settle 2
"$xtool" type "Agus" || fail "could not type the search"
poll 20 requested_prefix GET /recorder/directory || fail "the directory was not searched"
click_element "Agus Kusuma" --contains
wait_for_element "Peserta (2)" || fail "the attendee was not added"
# The names heard in the meeting, reviewed: the one near-certain match is chosen already.
click_element "Saran AI"
poll 20 requested POST /recorder/attendees/suggest || fail "the suggestions were not asked for"
wait_for_element "Saran peserta dari Velto AI" || fail "the suggestion review did not open"
shot recorder-suggestions
click_element "Konfirmasi (1)"
wait_for_element "Peserta (3)" || fail "the suggested attendee was not added"
shot recorder-info
# The marker is renamed from its own button in the details' marker card, below the attendees.
wheel_into_window "Ubah penanda" || fail "the marker card offers no rename"
settle 1
shot recorder-markers
click_element "Ubah penanda"
wait_for_element "Nama penanda (kosongkan untuk hapus)" || fail "the marker's editor did not open"
# The field takes the focus once the dialog has opened.
settle 2
"$xtool" key ctrl+a
"$xtool" type "Keputusan anggaran final" || fail "could not type the marker's name"
click_element "Simpan" --last
wait_for_element "Keputusan anggaran final" || fail "the marker was not renamed from the card"

# The minutes.
click_element_until_shown "Notulen" "Buat notulen" || fail "the minutes tab did not open"
click_element "Buat notulen"
poll 20 requested POST /recorder/summarize || fail "the minutes were not asked for"
wait_for_element "Ringkasan" || fail "the minutes did not show"
shot recorder-minutes

# An action item gets its due date.
wheel_element "Ringkasan" 5
# The turned minutes settle before the item is clicked, and a click that landed while they
# still moved is made again.
settle 1
for attempt in 1 2 3; do
    click_element "kirim laporan biaya sebelum Jumat."
    poll 15 find_element "Sunting action item" >/dev/null && break
done
wait_for_element "Sunting action item" || fail "the action item editor did not open"
click_element "Tenggat" --role text
"$xtool" key ctrl+a
"$xtool" type "20 Okt 2026" || fail "could not type the due date"
shot recorder-action-item
click_element "Simpan" --last
wait_for_element "Tenggat: 20 Okt 2026" --contains || fail "the action item was not changed"

# The DOCX, the PDF, the drive, then the chat.
click_element "Opsi lainnya"
click_element "Buka notulen (DOCX)"
poll 20 grep -q "^GET /recorder/files/notulen_[0-9]*.docx" "$work/demo.log" ||
    fail "the DOCX was not fetched"
click_element "Opsi lainnya"
click_element "Unduh notulen (PDF)"
poll 20 grep -q "^GET /recorder/files/notulen_[0-9]*.pdf" "$work/demo.log" ||
    fail "the PDF was not fetched"
click_element "Opsi lainnya"
click_element "Simpan ke VelDrive"
wait_for_element "Sertakan audio rekaman" || fail "the drive options did not open"
shot recorder-drive
click_element "Simpan" --last
poll 30 requested POST /drive/api/files || fail "the audio was not saved to the drive"
wait_for_element "Tersimpan di VelDrive › Rekaman Rapat." || fail "the save to the drive did not end"
click_element "Opsi lainnya"
click_element "Kirim notulen ke VeChat"
poll 20 requested GET /chat/api/conversations || fail "the conversations were not loaded"
click_element "Citra Maharani"
poll 20 grep -q "^POST /chat/api/conversations/.*/messages" "$work/demo.log" ||
    fail "the minutes were not sent to the chat"

# The action items become tasks through the follow-up sheet.
# The click can come while the chat picker still fades out: again until the sheet opens.
click_element_until_shown "Jadikan tugas (Velto Center)" "Buat tugas dari action items" ||
    fail "the follow-up sheet did not open"
shot recorder-followups
click_element "Buat tugas" --contains --last
poll 20 requested POST /recorder/followups || fail "the tasks were not created"
settle 2
"$xtool" close "$window" || fail "could not close the window"
echo "recorder program test: a voice enrolled, a recording from the generated tone made with a" \
    "marker, transcribed on the server with speakers, a speaker named, attendees from the" \
    "directory and the AI's suggestions, minutes made and an action item edited, the DOCX and" \
    "PDF fetched, the minutes saved to the drive with the audio, sent to a chat and the action" \
    "items turned into tasks"
