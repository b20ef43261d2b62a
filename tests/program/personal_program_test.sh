#!/usr/bin/env bash
# Personal data as an employee and as HR use it: VeltoOne under a private Xvfb against the demo
# back-end. The profile's "Data Pribadi Saya" shows the privacy notice first; accepted, a masked
# value is revealed after the confirmation and hidden again; the bank account is changed with a
# photo of the bank book as evidence, and a PDF is filed as a document. The profile's HR console
# opens the newest request, reveals a value with a reason and approves it; a colleague's document
# is archived; the audit trail shows the reveal and the archiving; the payroll is exported with a
# stated purpose. Every control is found by its name where it is at the moment.
# With VELTO_SCREENSHOT_DIR set, pictures are written there.
# Usage: personal_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="personal program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

screen_size=${VELTO_SCREEN_SIZE:-1280x900}
. "$(dirname "$0")/x_session.sh"
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program "${theme[@]}" --no-start --find \
    --logging 'velto.startup.debug=true;velto.router.debug=true;velto.personal.debug=true'
# The files the walk picks, in the home folder the file dialog opens on.
cp "$(dirname "$0")/../../tools/demo_backend/data/chat_denah.jpg" "$work/home/buku-tabungan.jpg"
printf '%%PDF-1.4\n%% ijazah walk\n' >"$work/home/ijazah-walk.pdf"
start_program
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

# The profile's "Data Pribadi Saya": the privacy notice until it is accepted.
click_element "Profil" --last
poll 20 find_element "Data Pribadi Saya" >/dev/null || fail "the profile showed no personal data row"
# The ID card row above it leaves the row at the window's lower edge: brought up first.
wheel_element "Ubah profil, foto & kanal login" 2
settle 1
click_element_until "Data Pribadi Saya" GET /personal/me || fail "the personal data was not loaded"
poll 20 find_element "Setuju & lanjutkan" >/dev/null || fail "the privacy notice did not show"
shot personal-consent
click_element "Saya menyetujui pemrosesan data pribadi"
click_element_until "Setuju & lanjutkan" POST /personal/me/consent || fail "the consent was not sent"
poll 20 count_above count_exact GET /personal/me 1 || fail "the data was not loaded after the consent"
poll 20 find_element "Lengkapi data Anda" >/dev/null || fail "the data tab did not show"
settle 2
shot personal-data

# A masked value: the confirmation, the audited reveal, and hidden again.
click_element "Tampilkan (diaudit)"
poll 10 find_element "Tampilkan" --last >/dev/null || fail "the reveal was not confirmed first"
click_element_until "Tampilkan" POST /personal/me/reveal --last || fail "the value was not revealed"
poll 10 find_element "Sembunyikan" >/dev/null || fail "the revealed value did not show"
shot personal-revealed
click_element "Sembunyikan"
poll 10 not_showing "Sembunyikan" || fail "the value was not masked again"

# The bank account with a photo of the bank book as evidence: its section is at the list's end.
wheel_element "Identitas" 30
settle 1
click_element "Perbarui" --last
poll 20 find_element "Perbarui rekening & pajak" >/dev/null || fail "the change form did not open"
click_element "Nomor rekening" --last
"$xtool" type "8880099911"
poll 10 find_element "Lampirkan Buku tabungan" >/dev/null || fail "the evidence was not asked for"
wheel_element "Nomor rekening" 10 --last
settle 1
click_element "Lampirkan Buku tabungan" --last
poll 10 find_element "Dari galeri" >/dev/null || fail "the evidence sources did not show"
click_element "Dari galeri"
pick_file "buku-tabungan.jpg"
poll 20 find_element "Buku tabungan siap diunggah" >/dev/null || fail "the picked photo was not taken"
shot personal-change
click_element_until "Kirim untuk verifikasi HR" POST /personal/me/documents ||
    fail "the evidence was not uploaded"
poll 20 requested POST /personal/me/changes || fail "the change request was not sent"
poll 20 not_showing "Kirim untuk verifikasi HR" || fail "the change form did not close"
poll 20 count_above count_exact GET /personal/me 2 || fail "the data was not loaded after the change"

# "Dokumen": a PDF filed as the diploma.
click_element "Dokumen"
poll 10 find_element "Unggah dokumen" >/dev/null || fail "the documents tab did not show"
click_element "Unggah dokumen"
poll 10 find_element "Ijazah" --last >/dev/null || fail "the document types did not show"
# The types' sheet stands still before its row is clicked (a click as it slides in misses it).
settle 1
click_element "Ijazah" --last
poll 10 find_element "Berkas PDF / gambar" >/dev/null || fail "the upload sources did not show"
click_element "Berkas PDF / gambar"
pick_file "ijazah-walk.pdf"
poll 30 count_above count_exact POST /personal/me/documents 1 || fail "the PDF was not uploaded"
poll 20 find_element "Ijazah" >/dev/null || fail "the diploma did not show among the documents"
settle 2
shot personal-documents

# HR: the console from the profile; the newest request, revealed with a reason and approved.
click_element "Kembali" --last
poll 20 find_element "Verifikasi Data Pribadi (HR)" >/dev/null || fail "the profile did not come back"
click_element_until "Verifikasi Data Pribadi (HR)" GET /personal/hr/queue ||
    fail "the HR console did not load its queue"
poll 20 find_element "Dewi Contoh" >/dev/null || fail "the user's request was not in the queue"
settle 1
shot personal-hr-queue
click_element_until "Dewi Contoh" GET /personal/hr/requests/ --last || fail "the request did not open"
poll 20 find_element "Setujui" >/dev/null || fail "the review did not show its decision"
click_element "Tampilkan (diaudit)" --last
click_element "Tampilkan" --last
poll 10 find_element "Keperluan (mis. cocokkan dengan KTP)" >/dev/null ||
    fail "the reveal did not ask for a reason"
click_element "Keperluan (mis. cocokkan dengan KTP)"
"$xtool" type "cocokkan dengan buku tabungan"
click_element_until "Lanjut" POST /personal/hr/reveal --last || fail "the HR reveal was not sent"
poll 10 find_element "Sembunyikan" >/dev/null || fail "the revealed value did not show"
shot personal-hr-review
click_element "Setujui"
poll 10 find_element "Setujui & sinkronkan?" >/dev/null || fail "the approval was not confirmed first"
click_element_until "Setujui" POST /personal/hr/requests/ --last || fail "the approval was not sent"
poll 20 find_element "Audit" >/dev/null || fail "the console did not come back after the decision"

# A colleague's document archived with a reason.
click_element_until "Karyawan" GET /personal/hr/people --last || fail "the people tab did not load"
poll 20 find_element "Ayu Lestari" >/dev/null || fail "the people list did not show"
click_element_until "Ayu Lestari" GET /personal/hr/people/ --last || fail "the person did not open"
poll 20 find_element "Kelengkapan" --contains >/dev/null || fail "the person's data did not show"
click_element "Dokumen" --last
poll 10 find_element "Arsipkan Buku tabungan" >/dev/null || fail "the person's documents did not show"
click_element "Arsipkan Buku tabungan"
poll 10 find_element "Alasan (mis. dokumen kedaluwarsa / salah unggah)" >/dev/null ||
    fail "the archiving did not ask for a reason"
click_element "Alasan (mis. dokumen kedaluwarsa / salah unggah)"
"$xtool" type "salah unggah, diganti"
click_element_until "Arsipkan" POST /personal/hr/documents/ --last || fail "the archiving was not sent"
poll 20 find_element "Diarsipkan" >/dev/null || fail "the document did not show as archived"
shot personal-hr-person
click_element "Kembali" --last

# The audit trail shows both, and the payroll goes out with its purpose.
poll 20 find_element "Audit" >/dev/null || fail "the console did not come back"
click_element_until "Audit" GET /personal/hr/audit --last || fail "the audit trail was not loaded"
poll 20 find_element "Membuka nilai lengkap" --contains >/dev/null || fail "the audit did not show the reveal"
poll 20 find_element "Mengarsipkan dokumen" --contains >/dev/null ||
    fail "the audit did not show the archiving"
shot personal-hr-audit
click_element "Ekspor payroll (keuangan)"
poll 10 find_element "Keperluan ekspor (mis. payroll Oktober 2026)" >/dev/null ||
    fail "the export did not ask for its purpose"
click_element "Keperluan ekspor (mis. payroll Oktober 2026)"
"$xtool" type "payroll Desember"
click_element "Lanjut" --last
poll 20 count_above count_prefix GET /personal/hr/export.csv 0 || fail "the payroll was not exported"
poll 20 find_element "Bagikan / simpan" >/dev/null || fail "the export was not offered"
shot personal-hr-export
"$xtool" key Escape
settle 1
"$xtool" close "$window" || fail "could not close the window"
echo "personal program test: consent, a reveal, a bank account change with evidence, a PDF" \
    "document; HR reviewed with a reason and approved, archived a document, saw the audit and" \
    "exported the payroll"
