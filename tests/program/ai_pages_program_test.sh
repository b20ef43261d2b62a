#!/usr/bin/env bash
# The AI pages as a person uses them: VeltoOne under a private Xvfb against the demo back-end,
# signed in with the demo account's one-time code. The apps grid's "Briefing" opens today's
# briefing, whose meeting line leads into the meetings; its settings switch the briefing on and
# move its hour; "Diskusikan di Velto AI" opens the briefing's conversation. From the
# workspace's menu a template is filled and gives a file card, a memory item is added and saved,
# the connectors offer to connect a source, the usage is read, and a project brief is written
# and deleted.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each step is written there; AI_PAGES_SIZE
# (for example 420x900) and AI_PAGES_DARK=1 change the window and the theme for them.
# Usage: ai_pages_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="ai pages program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
screen_size=${AI_PAGES_SIZE:-1280x1000}
if [ "${AI_PAGES_DARK:-0}" = 1 ]; then
    start_demo_program --find --dark
else
    start_demo_program --find
fi
shows() { poll "${2:-30}" find_element "$1" "${@:3}" >/dev/null; }
# The briefing is the morning's digest: it greets the morning whatever the hour it is read.
dewi_greeting() { find_element "Selamat pagi, Dewi!" >/dev/null && echo "Selamat pagi, Dewi!"; }
greets() { poll "${1:-30}" dewi_greeting >/dev/null; }
routed() { grep -q "lokasi $1\$" "$work/program.log"; }
# Clicks the element named $1 until the router reports location $2 (5 tries).
click_element_to() {
    local name=$1 route=$2
    shift 2
    for attempt in 1 2 3 4 5; do
        click_element "$name" "$@"
        poll 5 routed "$route" && return 0
    done
    return 1
}
# Opens an entry of the AI workspace's "Lainnya" menu and waits for the request its page makes.
menu_page() {
    local before
    before=$(count_prefix GET "$2")
    click_element "Lainnya"
    shows "$1" 10 || fail "the menu did not offer \"$1\""
    # The menu stands still before its entry is clicked: a click as it opens is lost under load.
    settle 1
    click_element "$1"
    poll 20 count_above count_prefix GET "$2" "$before" || fail "\"$1\" did not open its page"
    settle 1
}

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

# The apps grid's "Briefing" opens today's briefing.
open_apps_grid_from_home
settle 1
# The assistant group holds the briefing.
click_element "Asisten"
shows "Briefing" 10 || fail "the assistant group shows no briefing"
settle 1
shot apps-grid
click_element_until "Briefing" GET /ai/briefing/today || fail "\"Briefing\" did not open the briefing"
greets || fail "the briefing did not greet"
shows "Meeting hari ini (1)" || fail "the meetings section did not show"
settle 2
shot briefing-today

# The text view, and back to the cards.
click_element "Tampilan teks"
shows "Tampilan kartu" 10 || fail "the view did not switch to the text"
settle 1
shot briefing-text
click_element "Tampilan kartu"
shows "Meeting hari ini (1)" 10 || fail "the cards did not come back"

# A meeting line leads into the meetings.
click_element_to "Standup operasional harian" /meet || fail "the meeting line did not open the meetings"
settle 1
shot briefing-meet
"$xtool" key Escape
greets 20 || fail "going back did not return to the briefing"

# The settings: the switch turns the briefing on, the hour moves by one.
click_element "Pengaturan briefing"
shows "Kirim briefing harian" || fail "the settings did not open"
shows "07.00 WIB" || fail "the delivery hour did not show"
settle 1
shot briefing-settings
before=$(count_exact PUT /ai/briefing)
click_element "Kirim briefing harian" --last
poll 20 count_above count_exact PUT /ai/briefing "$before" || fail "the switch saved nothing"
shows "Briefing aktif setiap hari pukul 07.00 WIB" 20 || fail "the switch was not confirmed"
click_element "Jam pengiriman"
shows "Jam briefing (WIB)" 10 || fail "the time picker did not open"
click_element "Jam"
"$xtool" key Up
settle 1
shot briefing-time-picker
before=$(count_exact PUT /ai/briefing)
click_element "Pilih"
poll 20 count_above count_exact PUT /ai/briefing "$before" || fail "the new hour was not saved"
shows "08.00 WIB" 20 || fail "the new hour did not show"
settle 1
shot briefing-settings-saved

# Back on the briefing, which loads again; its conversation opens in Velto AI.
before=$(count_exact GET /ai/briefing/today)
click_element "Kembali"
poll 20 count_above count_exact GET /ai/briefing/today "$before" || fail "the briefing did not reload"
poll 10 not_showing "Briefing otomatis belum aktif. Buka pengaturan briefing" ||
    fail "the briefing still says it is off"
# The button stands at the end of the briefing: the wheel turns over the page until it shows
# (a briefing that loads again may still be growing when the first turn ends).
wheel_element "$(dewi_greeting)" 30
settle 1
for step in 1 2 3 4 5; do
    find_element "Diskusikan di Velto AI" >/dev/null && break
    "$xtool" wheel "$window" 800 600 15 || fail "could not turn the wheel over the briefing"
    settle 1
done
click_element_until "Diskusikan di Velto AI" GET /ai/threads/t-briefing ||
    fail "\"Diskusikan di Velto AI\" did not open the conversation"
settle 2
shot briefing-discussed
shows "Pertanyaan untuk Velto AI" 20 || fail "the briefing's conversation did not open in Velto AI"

# A template from the workspace's menu gives a file card.
menu_page "Templat dokumen" /ai/templates
shows "Templat Surat Tugas" || fail "the templates did not show"
shot ai-templates
click_element "Templat Surat Tugas"
shows "Nama petugas *" || fail "the template form did not open"
click_element "Nama petugas *"
"$xtool" type "Budi Santoso"
settle 1
shot ai-template-form
wheel_element "Nama petugas *" 30
settle 1
before=$(count_exact POST /ai/documents)
click_element "Buat dokumen"
poll 20 count_above count_exact POST /ai/documents "$before" || fail "the form sent nothing"
shows "Dokumen siap" 20 || fail "the document was not reported ready"
wheel_element "Buat dokumen" 30
settle 1
shows "Buka Surat Tugas.docx" 20 --contains || fail "the file card did not show"
settle 1
shot ai-template-result
click_element "Kembali"
settle 1
click_element "Kembali"
shows "Pertanyaan untuk Velto AI" 20 || fail "the templates did not return to the workspace"

# Memory: an item added and saved.
menu_page "Memori" /ai/memory
shows "Saya staf administrasi SDM di kantor pusat" || fail "the memory items did not show"
click_element "Tambah hal yang perlu diingat"
"$xtool" type "Saya suka ringkasan singkat"
"$xtool" key Return
shows "Saya suka ringkasan singkat" 10 || fail "the item was not added"
settle 1
shot ai-memory
before=$(count_exact PUT /ai/memory)
click_element "Simpan perubahan"
poll 20 count_above count_exact PUT /ai/memory "$before" || fail "the memory was not saved"
shows "Memori disimpan." 20 || fail "the save was not confirmed"
click_element "Kembali"
shows "Pertanyaan untuk Velto AI" 20 || fail "the memory page did not close"

# Connectors: a source without access offers "Hubungkan" only for its https link.
menu_page "Konektor" /ai/connectors
shows "Kalender" || fail "the connectors did not show"
shows "Hubungkan" || fail "no connector offered to connect"
shows "Tidak tersedia" || fail "the plain link was offered"
settle 1
shot ai-connectors
click_element "Hubungkan"
settle 1
click_element "Kembali"
shows "Pertanyaan untuk Velto AI" 20 || fail "the connectors did not close"

# Usage: credits by period, the grant and the features.
menu_page "Pemakaian" /ai/usage/me
shows "Paket" || fail "the package did not show"
shows "Kedalaman maksimum" || fail "the depth did not show"
settle 1
shot ai-usage
click_element "Kembali"
shows "Pertanyaan untuk Velto AI" 20 || fail "the usage did not close"

# Project briefs: one written, then deleted by saving it empty.
menu_page "Brief projek" /ai/briefs
shows "Ubah brief semua projek" || fail "the global brief did not show"
settle 1
shot ai-briefs
click_element "Brief baru"
shows "Nama projek" 10 || fail "the brief sheet did not open"
click_element "Nama projek"
"$xtool" type "Projek Demo"
click_element "Isi brief"
"$xtool" type "Gajian setiap tanggal 25"
settle 1
shot ai-brief-sheet
before=$(count_exact PUT /ai/briefs)
click_element "Simpan brief"
poll 20 count_above count_exact PUT /ai/briefs "$before" || fail "the brief was not saved"
shows "Ubah brief Projek Demo" 20 || fail "the new brief did not show"
# The click can come while the sheet before it still fades out: again until the brief opens.
click_element_until_shown "Ubah brief Projek Demo" "Ubah brief" || fail "the brief did not open"
click_element "Isi brief"
"$xtool" key ctrl+a
"$xtool" key BackSpace
before=$(count_exact PUT /ai/briefs)
click_element "Simpan brief"
poll 20 count_above count_exact PUT /ai/briefs "$before" || fail "the empty brief was not sent"
shows "Brief dihapus." 20 || fail "the deletion was not confirmed"
poll 20 not_showing "Ubah brief Projek Demo" || fail "the deleted brief stayed"
settle 1
shot ai-briefs-after

"$xtool" close "$window" || fail "could not close the window"
echo "ai pages program test: briefing, settings, discussion, template, memory, connectors, usage and briefs"
