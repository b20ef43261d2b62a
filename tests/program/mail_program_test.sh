#!/usr/bin/env bash
# The mail assistant as a person uses it: VeltoOne under a private Xvfb against the demo
# back-end. Home's mail card opens "Email"; a third mailbox is connected after a refused password;
# a search narrows the inbox; a thread opens with its quoted history folded and unfolded; the AI
# drafts a formal reply that is edited, submitted and approved until it is sent; two mails are
# marked as spam at once; and a cleanup runs after its dry run. Every control is found by its
# name where it is at the moment.
# With VELTO_SCREENSHOT_DIR set, pictures are written there (VELTO_THEME=dark, VELTO_SCREEN_SIZE).
# Usage: mail_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="mail program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json
mail_password=$(sed -n 's/.*"password": *"\([^"]*\)".*/\1/p' \
    "$(dirname "$0")/../../tools/demo_backend/data/mail_world.json" | head -n1)

screen_size=${VELTO_SCREEN_SIZE:-1280x900}
. "$(dirname "$0")/x_session.sh"
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program "${theme[@]}" --find \
    --logging 'velto.startup.debug=true;velto.router.debug=true'
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
# The home card shows once its probe of the mails waiting for a reply was answered.
poll 30 requested GET /mail/inbox || fail "the home card did not ask for the mails to answer"
settle 2
# The card stands after the quick actions, below the fold.
wheel_into_window "email perlu dibalas" --contains || fail "the home card showed no waiting mails"
settle 2
shot mail-home

# "Email" from Home's card.
click_element_until "email perlu dibalas" GET /mail/inbox --contains ||
    fail "the home card did not open the inbox"
wait_for_element "Revisi anggaran pelatihan Q1" --contains || fail "the inbox showed no mails"
settle 2
shot mail-inbox

# A filter chip out of sight at first: the row's arrow brings it in, and choosing it with the
# mouse leaves it where it stands instead of sending the row back to its start.
for step in 1 2 3 4 5; do
    find_element "Geser ke kanan" >/dev/null || break
    click_element "Geser ke kanan"
    settle 1
done
not_showing "Geser ke kanan" || fail "the chip row's arrow did not reach its end"
spam_chip=$(find_element "Spam" --role "push button") || fail "the chip row did not reach Spam"
click_element "Spam" --role "push button"
poll 15 not_showing "Revisi anggaran pelatihan Q1" --contains || fail "the Spam chip did not filter"
settle 2
[ "$(find_element "Spam" --role "push button")" = "$spam_chip" ] ||
    fail "choosing the Spam chip moved it (it stood at $spam_chip)"
shot mail-inbox-spam-chip
# Opening a mail of the filter beside the list keeps the list as it stood.
click_element_until "Peluang investasi terbatas" GET /mail/messages/ --contains ||
    fail "the spam mail did not open"
wait_for_element "Folder Spam" || wait_for_element "Bukan spam" || fail "the spam mail was not shown"
settle 2
shot mail-spam-message
[ "$(find_element "Spam" --role "push button")" = "$spam_chip" ] ||
    fail "opening a mail moved the chosen chip (it stood at $spam_chip)"
# A mail beside the list marked as spam closes, and the list stays on its filter without it.
click_element "Promo" --role "push button"
# Which of the shop's offers stand first depends on the day the demo starts: any of them will do.
wait_for_element "Toko Alat Kantor" --contains || fail "the Promo chip did not filter"
poll 15 not_showing "Peluang investasi terbatas" --contains || fail "the Promo chip did not filter"
settle 1
# Chosen under the row's left arrow, the chip came clear of it.
promo_chip=$(find_element "Promo" --role "push button") || fail "the Promo chip went out of sight"
arrow=$(find_element "Geser ke kiri") || fail "the row's left arrow went"
set -- $promo_chip
chip_left=$1
set -- $arrow
[ "$chip_left" -ge $(($1 + $3)) ] || fail "the chosen chip stayed under the arrow ($promo_chip, arrow $arrow)"
click_element_until "Toko Alat Kantor" GET /mail/messages/ --contains ||
    fail "the promotion did not open"
before=$(count GET /mail/inbox)
click_element_until "Tandai spam" POST /mail/ || fail "the promotion was not marked as spam"
wait_for_element "Ditandai spam & dipindah ke folder Spam" || fail "the marking was not told"
wait_for_element "Pilih email" || fail "the marked mail stayed open"
poll 15 count_above count GET /mail/inbox "$before" || fail "the list was not asked again"
wait_for_element "Toko Alat Kantor" --contains || fail "the Promo filter was not kept"
poll 10 not_showing "Peluang investasi terbatas" --contains || fail "the Promo filter was not kept"
settle 1
[ "$(find_element "Promo" --role "push button")" = "$promo_chip" ] ||
    fail "closing the marked mail moved the chosen chip (it stood at $promo_chip)"
shot mail-promo-after-spam
click_element "Semua" --role "push button"
wait_for_element "Revisi anggaran pelatihan Q1" --contains || fail "the whole inbox did not come back"

# A third mailbox: a wrong password is refused, the right one connects.
click_element_until_exact "Kotak surat" GET /mail/accounts || fail "the mailboxes did not open"
wait_for_element "SDM bersama" || fail "the mailboxes were not listed"
settle 1
shot mail-accounts
click_element "Hubungkan email" --last
wait_for_element "Uji & hubungkan" || fail "the connect sheet did not open"
settle 1
click_element "Alamat email"
"$xtool" type "dewi.proyek@demo.invalid"
# The password field is one Tab on; its text is not published to the accessibility tree.
"$xtool" key Tab
"$xtool" type "salah-sandi"
click_element_until_exact "Uji & hubungkan" POST /mail/accounts || fail "no connection was tried"
wait_for_element "Login ditolak server:" --contains || fail "the refused login was not told"
settle 1
shot mail-connect-refused
click_element "Alamat email"
"$xtool" key Tab
"$xtool" key ctrl+a
"$xtool" type "$mail_password"
before=$(count POST /mail/accounts)
click_element "Uji & hubungkan"
poll 15 count_above count POST /mail/accounts "$before" || fail "the second try was not sent"
wait_for_element "Berhasil terhubung" || fail "the mailbox was not connected"
settle 1
shot mail-connect-ok
before=$(count GET /mail/accounts)
click_element "Selesai"
poll 15 count_above count GET /mail/accounts "$before" || fail "the mailboxes were not reloaded"
wait_for_element "dewi.proyek@demo.invalid" || fail "the new mailbox was not listed"
"$xtool" key Escape
wait_for_element "Revisi anggaran pelatihan Q1" --contains || fail "the inbox did not come back"

# A search narrows the list after the typing stops.
click_element "Cari" --last
wait_for_element "Cari email" || fail "the search field did not open"
"$xtool" type "anggaran"
poll 15 grep -q "q=anggaran\|^GET /mail/inbox$" "$work/demo.log" || true
wait_for_element "email" --contains --last >/dev/null || true
poll 15 not_showing "Konfirmasi jadwal kunjungan" --contains ||
    fail "the search did not narrow the inbox"
settle 1
shot mail-search

# The thread: its quoted history folded, then unfolded.
click_element_until_exact "Revisi anggaran pelatihan Q1" GET /mail/messages/m-312 --contains ||
    fail "the mail did not open"
wait_for_element "Tampilkan kutipan sebelumnya" || fail "the quoted history was not folded"
wait_for_element "Inti email" || fail "the AI's gist was not shown"
settle 2
shot mail-message
click_element "Tampilkan kutipan sebelumnya"
wait_for_element "Sembunyikan kutipan" || fail "the quoted history did not unfold"
settle 1
shot mail-message-quote

# An AI reply in a formal tone, edited, submitted and approved.
click_element "Balas dengan AI"
wait_for_element "Susun draf" || fail "the reply sheet did not open"
settle 1
click_element "Formal"
click_element "Instruksi untuk Velto AI"
"$xtool" type "Konfirmasi revisi dikirim Kamis siang."
settle 1
shot mail-reply-compose
click_element_until_exact "Susun draf" POST /mail/messages/m-312/draft || fail "no draft was asked for"
wait_for_element "Kirim" || fail "the draft was not shown"
settle 1
click_element "Subjek"
"$xtool" key End
"$xtool" type " (revisi)"
shot mail-reply-edit
click_element_until_exact "Kirim" POST /mail/send || fail "the draft was not submitted"
wait_for_element "Setujui" || fail "the approval was not shown"
settle 1
shot mail-reply-approval
click_element "Setujui"
wait_for_element "Ya, kirim" || fail "the send was not confirmed first"
settle 1
shot mail-reply-confirm
click_element_until "Ya, kirim" POST /ai/approvals/apv-mail- || fail "the approval was not decided"
wait_for_element "Email berhasil dikirim" || fail "the sent mail was not confirmed"
settle 1
shot mail-reply-sent
click_element "Selesai"
poll 15 not_showing "Email berhasil dikirim" || fail "the reply sheet did not close"

# Back to the whole inbox: two mails marked as spam at once.
if find_element "Tutup pencarian" >/dev/null; then
    click_element "Tutup pencarian"
fi
wait_for_element "Akun payroll Anda diblokir" --contains || fail "the whole inbox did not come back"
settle 2
# A right click selects a mail (a click that lands while the sheet's shade still fades is lost).
select_mail() {
    local attempt
    for attempt in 1 2 3; do
        right_click_element "$1" --contains
        poll 5 find_element "$2" >/dev/null && return 0
    done
    return 1
}
select_mail "Akun payroll Anda diblokir" "1 dipilih" || fail "the first mail was not selected"
select_mail "Undangan: Rapat koordinasi proyek Gedung Selatan" "2 dipilih" ||
    fail "the second mail was not selected"
settle 1
shot mail-selection
click_element_until_exact "Tandai spam" POST /mail/spam || fail "the two mails were not marked"
wait_for_element "2 email ditandai spam" || fail "the marking was not told"

# A cleanup after its dry run.
click_element "Lainnya"
settle 1
click_element_until_exact "Bersihkan kotak masuk" POST /mail/cleanup || fail "no dry run was made"
wait_for_element "Bersihkan " --contains --role "push button" || true
wait_for_element "email" --contains >/dev/null || true
settle 1
shot mail-cleanup
before=$(count POST /mail/cleanup)
click_element "Bersihkan " --contains --last
poll 15 count_above count POST /mail/cleanup "$before" || fail "the cleanup did not run"
wait_for_element "dipindah ke Spam" --contains || fail "the cleanup's result was not told"
"$xtool" close "$window" || fail "could not close the window"
echo "mail program test: a mailbox was connected after a refused password, a search narrowed the inbox, a thread's quotes folded, an AI reply was approved and sent, two mails were marked as spam and a cleanup ran"
