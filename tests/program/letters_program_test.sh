#!/usr/bin/env bash
# The letters' main road as a person walks it: VeltoOne under a private Xvfb against the demo
# back-end, signed in with the demo account's one-time code; the sidebar's "Velto Center", the
# hub's "Buat surat", "Surat keluar": a subject, the template "Undangan rapat" and two signers
# (the user first), "Simpan sebagai draf"; on the letter, "Finalisasi". Back on the hub, "Perlu
# tanda tangan" lists the letter; its PDF shows the hash strip; "Tanda tangani": a signature drawn
# on the pad, the company stamp chosen and moved, both confirmations and the PIN on the keypad.
# The letter then shows the user's signature; it is forwarded to a colleague by a disposition and
# gets a PDF attachment picked in the file dialog. Back on the hub, "Verifikasi dokumen": a
# letter's code typed by hand shows it verified, and a PDF file is compared with it. Last, "Buat
# surat" → "Registrasi surat masuk": an incoming letter with two page pictures; and "Dokumen saya":
# the document waiting for the user signed with a drawn signature and the PIN, then its "Tanda
# tangan & PIN": a new default signature and a changed PIN; and "Surat jalan / keluar barang": an
# asset found by search made into a delivery letter; "Pengaturan TTE" with the next number of a
# letter type, the templates and the company stamp, redesigned in red and joined by a new
# rectangular one. Every element is found by what a person reads on
# it, and every step waits for the request that shows it landed.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each screen is written there. --first walks the
# letter composed, signed, forwarded and given an attachment; --second, from the verification on,
# the rest; each from a fresh start, so that two shorter walks can run side by side.
# Usage: letters_program_test.sh [--first|--second] <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="letters program test"
half=all
case ${1:-} in
--first) half=first; shift ;;
--second) half=second; shift ;;
esac
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

screen_size=1280x2000
. "$(dirname "$0")/x_session.sh"
start_demo_program --window 1960 --find --no-start --public-web
# The PDF the walk attaches, in the home folder the file dialog opens on.
printf '%%PDF-1.4\n%% lampiran walk\n%%%%EOF\n' >"$work/home/lampiran-walk.pdf"
# Two photographed pages of an incoming letter.
for page in 1 2; do
    if command -v convert >/dev/null; then
        convert -size 120x160 xc:white -fill black -draw "rectangle 10,10 110,20" \
            "$work/home/halaman-$page.jpg"
    else
        printf 'halaman %s' "$page" >"$work/home/halaman-$page.jpg"
    fi
done
start_program
logged() { grep -q "$1" "$work/program.log"; }
# The middle of the element named $1 (options as find_element).
middle_of() {
    local rect
    rect=$(poll "${find_wait:-30}" find_element "$@") || fail "\"$1\" did not show"
    set -- $rect
    echo $(($1 + $3 / 2)) $(($2 + $4 / 2))
}
# Turns the wheel over the page until the element named $1 (options as find_element) shows.
reveal() {
    local step
    for step in $(seq 1 10); do
        revealed "$@" && return 0
        "$xtool" wheel "$window" 640 1500 5 || fail "could not scroll"
        settle 1
    done
    revealed "$@"
}
# The element shows above the signing page's bottom bar ("Tanda tangani sekarang"), which covers
# what the page scrolls under it; on a page without the bar, showing is enough.
revealed() {
    local rect bar top height bar_top
    rect=$(find_element "$@") || return 1
    bar=$(find_element "Tanda tangani sekarang") || return 0
    read -r _ top _ height <<<"$rect"
    read -r _ bar_top _ _ <<<"$bar"
    [ $((top + height)) -le "$bar_top" ]
}
# The PIN on the keypad of the confirmation sheet.
type_pin() {
    local digit
    for digit in $(echo "$1" | grep -o .); do
        click_element "$digit" --last
        settle 1
    done
}

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

first_half() {
# The Center hub, then "Buat surat": the letters screen opens with the creation choice.
click_element_until "Velto Center" GET /center/api/v1/auth/me || fail "the Center hub did not open"
poll 15 requested GET /center/api/v1/letters/inbox/signing || fail "the hub did not load its signals"
settle 2
# The letters' section stands at the hub's end: the hub scrolls until it shows.
for step in $(seq 1 12); do
    find_element "Buat surat" >/dev/null && break
    "$xtool" wheel "$window" 640 900 5 || fail "could not scroll the hub"
    settle 1
done
click_element "Buat surat"
if ! poll 10 find_element "Registrasi surat masuk"; then
    # The letters screen's own "Surat" button offers the same choice.
    click_element "Surat"
    poll 15 find_element "Registrasi surat masuk" || fail "the \"Buat surat\" choice did not show"
fi
shot letters-create-choice
click_element_until "Surat keluar" GET /center/api/v1/letters/types --last ||
    fail "\"Surat keluar\" did not open the composer"
poll 15 requested GET /center/api/v1/letters/templates || fail "the composer did not load templates"
settle 2

# The subject, then the template (the subject typed stays), then two signers.
click_element "Perihal"
"$xtool" type "Rapat koordinasi akhir tahun"
# The field, not its caption above it: both read "Template", the field comes last.
click_element "Template" --last
poll 10 find_element "Tanpa template" --last || fail "the template sheet did not open"
click_element "Undangan rapat" --last
poll 10 find_element "Kosongkan Template" || fail "the template \"Undangan rapat\" was not applied"
settle 1
# The signers block stands at the form's end.
reveal "Pilih penanda tangan" || fail "the signers block did not show"
click_element "Pilih penanda tangan"
poll 10 requested GET /center/api/v1/letters/users || fail "the signer picker did not search"
click_element "Dewi Contoh" --last
settle 1
click_element "Tambah"
settle 1
click_element "Sari Puspita" --last
settle 1
shot letters-composer
click_element_until "Simpan sebagai draf" POST /center/api/v1/letters ||
    fail "\"Simpan sebagai draf\" did not save the letter"
poll 10 count_above count_prefix PUT /center/api/v1/letters/ 0 || fail "the signers were not saved"
id=$(grep -o '^PUT /center/api/v1/letters/[0-9]*/signers' "$work/demo.log" | tail -n1 | cut -d/ -f6 || true)
[ -n "$id" ] || fail "no letter id in the signers request"
poll 15 requested GET /center/api/v1/letters/"$id" || fail "the new letter did not open"
settle 2
shot letters-draft

# "Finalisasi" and its confirmation.
click_element "Finalisasi"
poll 10 find_element "Finalisasi surat?" || fail "the finalisation was not asked"
click_element_until "Finalisasi" POST /center/api/v1/letters/"$id"/finalize --last ||
    fail "the letter was not finalised"
settle 2
shot letters-finalised

# Back to the hub and "Perlu tanda tangan": the letter waits there.
for step in 1 2 3 4 5 6; do
    find_element "Perlu tanda tangan" >/dev/null && break
    if find_element "Kembali" >/dev/null; then
        click_element "Kembali"
    else
        "$xtool" wheel "$window" 640 900 5
    fi
    settle 1
done
click_element_until "Perlu tanda tangan" GET /center/api/v1/letters/inbox/signing ||
    fail "\"Perlu tanda tangan\" did not open the signing tab"
settle 2
shot letters-to-sign
click_element_until "Rapat koordinasi akhir tahun" GET /center/api/v1/letters/"$id" ||
    fail "the letter did not open from the signing tab"
settle 2

# Its PDF with the hash strip.
click_element_until "PDF final · versi 1" GET /center/api/v1/letters/"$id"/pdf ||
    fail "the PDF was not downloaded"
poll 15 find_element "SHA-256" --contains || fail "the hash strip did not show"
settle 2
shot letters-pdf
click_element "Kembali" --last
settle 1

# Signing: a drawn signature, the stamp moved, both ticks and the PIN.
click_element_until "Tanda tangani" GET /center/api/v1/letters/me/signature-profile --last ||
    fail "\"Tanda tangani\" did not open the signing screen"
poll 15 find_element "Buat tanda tangan baru" || fail "the signing screen did not load"
# The letter's id and version came as numbers: the hash card names version 1, not "1.0".
poll 10 find_element "Integritas dokumen terverifikasi" ||
    fail "the hash card did not show the document verified"
find_element " · v1" --contains >/dev/null || fail "the hash card did not name version 1"
if find_element "v1.0" --contains >/dev/null; then
    fail "the hash card named the version as a fraction"
fi
settle 2
click_element "Buat tanda tangan baru"
read -r px py < <(middle_of "Area tanda tangan")
"$xtool" drag $((px - 150)) $((py + 20)) $((px - 40)) $((py - 30))
"$xtool" drag $((px - 40)) $((py - 30)) $((px + 60)) $((py + 25))
"$xtool" drag $((px + 60)) $((py + 25)) $((px + 160)) $((py - 10))
settle 1
shot letters-pad
click_element "Gunakan tanda tangan"
settle 2
reveal "Cap Perusahaan" || fail "the company stamp was not offered"
click_element "Cap Perusahaan"
settle 1
reveal "Atur posisi cap" --contains || fail "the stamp placement was not offered"
click_element "Atur posisi cap" --contains
poll 10 find_element "Posisi cap" || fail "the stamp placement did not open"
settle 2
read -r sx sy < <(middle_of "Cap, seret untuk memindahkan")
"$xtool" drag "$sx" "$sy" $((sx - 40)) $((sy - 25))
settle 1
shot letters-stamp
click_element "Gunakan posisi ini"
poll 10 not_showing "Posisi cap" || fail "the stamp placement did not close"
settle 1
reveal "Konfirmasi cap" || fail "\"Konfirmasi cap\" did not show"
click_element "Konfirmasi cap"
reveal "Persetujuan tanda tangan" || fail "the consent did not show"
click_element "Persetujuan tanda tangan"
settle 1
shot letters-sign
click_element "Tanda tangani sekarang"
poll 10 find_element "Konfirmasi tanda tangan" || fail "the PIN was not asked"
settle 1
type_pin 246810
poll 15 requested POST /center/api/v1/letters/"$id"/sign || fail "the signature was not sent"
poll 15 find_element "Berhasil ditandatangani" || fail "the signature was not accepted"
grep -q "^POST /center/api/v1/letters/$id/sign" "$work/demo.log"
shot letters-signed
click_element "Selesai"
poll 15 find_element "Sudah TTD" || fail "the letter does not show the signature"
settle 1
shot letters-after

# A disposition to a colleague with an instruction.
reveal "Disposisi" || fail "the dispositions card did not show"
click_element "Disposisi"
poll 15 find_element "Disposisikan kepada" || fail "the colleague picker did not open"
# The letter's own signer row of the same name lies under the sheet: the sheet's row comes last.
click_element "Sari Puspita" --last
poll 10 find_element "Pilih 1 orang" || {
    shot letters-disposition-pick
    fail "\"Pilih 1 orang\" did not show"
}
find_element "1 dipilih" >/dev/null || fail "the picker did not count the colleague picked"
find_element "Hapus Sari Puspita" >/dev/null || fail "the picked colleague showed no chip"
shot letters-disposition-pick
click_element "Pilih 1 orang"
poll 10 find_element "Kirim disposisi" || fail "the disposition form did not open"
# The field comes after its label of the same name (a required field's, with its star).
click_element "Instruksi *" --last
"$xtool" type "Mohon ditindaklanjuti" || fail "could not type the instruction"
settle 1
shot letters-disposition-form
click_element_until "Kirim disposisi" POST /center/api/v1/letters/"$id"/dispositions ||
    fail "the disposition was not sent"
reveal "Dewi Contoh → Sari Puspita" --contains || fail "the disposition did not show"
settle 1
shot letters-disposition

# A PDF attachment from the file dialog.
reveal "Tambah" || fail "the attachments card did not show"
click_element "Tambah"
click_element "Pilih berkas (PDF, Office, ZIP)"
click_element "lampiran-walk.pdf"
settle 1
"$xtool" key Return
if ! poll 5 requested POST /center/api/v1/letters/"$id"/attachments; then
    # The dialog's own button, where the key only selected the file.
    click_element "Buka" --last
fi
poll 30 requested POST /center/api/v1/letters/"$id"/attachments || fail "the attachment was not uploaded"
reveal "lampiran-walk.pdf" || fail "the attachment did not show"
settle 1
shot letters-attachment
}

second_half() {
# Run on its own, the second half opens the Center hub first.
if [ "$half" = second ]; then
    click_element_until "Velto Center" GET /center/api/v1/auth/me || fail "the Center hub did not open"
    poll 15 requested GET /center/api/v1/letters/inbox/signing || fail "the hub did not load its signals"
    settle 2
fi

# Back to the hub: "Verifikasi dokumen", a letter's code typed by hand, then a PDF file compared.
for step in $(seq 1 8); do
    find_element "Pindai QR atau cocokkan berkas PDF" >/dev/null && break
    if find_element "Kembali" >/dev/null; then
        click_element "Kembali" --last
    else
        "$xtool" wheel "$window" 640 900 5
    fi
    settle 1
done
click_element "Pindai QR atau cocokkan berkas PDF"
poll 15 find_element "Ketik kode" || fail "the verification scanner did not open"
settle 1
shot letters-verify-scanner
click_element "Ketik kode"
poll 10 find_element "Masukkan kode verifikasi" || fail "the code was not asked"
settle 1
# The field comes after its caption of the same name.
click_element "Kode dokumen / tanda tangan" --last
"$xtool" type "vlt-502-p3mz" || fail "could not type the code"
settle 1
shot letters-verify-code
click_element "Periksa" --last
poll 15 requested GET /api/v1/public/letters/verify/VLT502P3MZ ||
    fail "the public service was not asked"
poll 15 find_element "Dokumen asli & terdaftar" || fail "the letter did not show verified"
settle 1
shot letters-verify-result
click_element "Cocokkan dengan berkas PDF saya"
click_element "lampiran-walk.pdf"
settle 1
"$xtool" key Return
if ! poll 5 requested POST /api/v1/public/letters/verify/VLT-502-P3MZ/check; then
    click_element "Buka" --last
fi
poll 30 requested POST /api/v1/public/letters/verify/VLT-502-P3MZ/check ||
    fail "the file was not compared"
poll 15 find_element "Berkas TIDAK cocok" || fail "the comparison did not show"
settle 1
shot letters-verify-check

# An incoming letter with two page pictures, each picked in the file dialog.
for step in $(seq 1 8); do
    find_element "Buat surat" >/dev/null && break
    if find_element "Kembali" >/dev/null; then
        click_element "Kembali" --last
    else
        "$xtool" wheel "$window" 640 900 5
    fi
    settle 1
done
click_element "Buat surat"
poll 10 find_element "Registrasi surat masuk" || fail "the \"Buat surat\" choice did not show"
click_element "Registrasi surat masuk"
poll 10 find_element "Pindai atau unggah surat" || fail "the registration did not open"
settle 1
for page in 1 2; do
    if [ "$page" = 1 ]; then click_element "Pindai atau unggah surat"; else click_element "Tambah"; fi
    click_element "Pilih PDF / berkas"
    click_element "halaman-$page.jpg"
    settle 1
    "$xtool" key Return
    if ! poll 5 find_element "Hapus halaman $page"; then
        click_element "Buka" --last
    fi
    poll 15 find_element "Hapus halaman $page" || fail "page $page was not added"
    settle 1
done
click_element "Pengirim (instansi/nama)"
"$xtool" type "Dinas Perhubungan Kota" || fail "could not type the sender"
click_element "Perihal"
"$xtool" type "Undangan sosialisasi parkir" || fail "could not type the subject"
settle 1
shot letters-incoming
before=$(count_prefix POST /center/api/v1/letters)
click_element "Registrasi surat masuk" --last
poll 15 count_above count_prefix POST /center/api/v1/letters "$before" ||
    fail "the incoming letter was not saved"
poll 30 count_above count_prefix POST /center/api/v1/letters "$((before + 2))" ||
    fail "the pages were not uploaded"
poll 15 find_element "Undangan sosialisasi parkir" --contains || fail "the incoming letter did not open"
settle 2
shot letters-incoming-detail

# "Dokumen saya" from the home's catalogue: the contract waiting for the user, signed with the PIN.
click_element "Beranda"
settle 2
if ! find_element "Dokumen saya" >/dev/null; then
    reveal "Semua fitur" || fail "the home did not offer its catalogue"
    click_element "Semua fitur"
    settle 2
    reveal "Dokumen saya" || fail "the catalogue did not offer \"Dokumen saya\""
fi
click_element_until "Dokumen saya" GET /center/api/v1/me/documents ||
    fail "\"Dokumen saya\" did not open"
poll 15 find_element "Perlu ditandatangani · 1" || fail "the waiting document was not listed"
settle 1
shot letters-my-documents
click_element_until "Perjanjian kerja waktu tertentu 2027" GET /center/api/v1/me/documents/701 ||
    fail "the document did not open"
poll 15 find_element "Tanda tangani" || fail "the document did not offer signing"
settle 1
shot letters-my-document
click_element_until "Tanda tangani" GET /center/api/v1/me/documents/signature-profile ||
    fail "\"Tanda tangani\" did not open the signing screen"
poll 15 find_element "Buat tanda tangan baru" || fail "the signing screen did not load"
settle 2
click_element "Buat tanda tangan baru"
read -r px py < <(middle_of "Area tanda tangan")
"$xtool" drag $((px - 150)) $((py + 20)) $((px - 40)) $((py - 30))
"$xtool" drag $((px - 40)) $((py - 30)) $((px + 60)) $((py + 25))
settle 1
click_element "Gunakan tanda tangan"
settle 2
reveal "Persetujuan tanda tangan" || fail "the consent did not show"
click_element "Persetujuan tanda tangan"
settle 1
click_element "Tanda tangani sekarang"
poll 10 find_element "Konfirmasi tanda tangan" || fail "the PIN was not asked"
settle 1
type_pin 246810
poll 15 requested POST /center/api/v1/me/documents/701/sign || fail "the signature was not sent"
poll 15 find_element "Berhasil ditandatangani" || fail "the signature was not accepted"
click_element "Selesai"
poll 15 find_element "Salinan bertanda tangan tersimpan otomatis di Data Pribadi." ||
    fail "the signed document did not show its filed copy"
settle 1
shot letters-my-document-signed

# "Tanda tangan & PIN" from the documents list: the default signature drawn anew, then the PIN
# changed, confirmed by the old PIN.
click_element "Kembali" --last
poll 15 find_element "Tanda tangan & PIN" || fail "the documents list did not come back"
click_element_until "Tanda tangan & PIN" GET /center/api/v1/me/documents/signature-profile ||
    fail "\"Tanda tangan & PIN\" did not open"
poll 15 find_element "Gambar ulang" || fail "the signature profile did not show"
settle 1
shot letters-my-signature
click_element "Gambar ulang"
read -r px py < <(middle_of "Area tanda tangan")
"$xtool" drag $((px - 150)) $((py - 20)) $((px - 30)) $((py + 30))
"$xtool" drag $((px - 30)) $((py + 30)) $((px + 120)) $((py - 25))
settle 1
click_element_until "Gunakan tanda tangan" PUT /center/api/v1/me/documents/signature-profile/image ||
    fail "the new default signature was not saved"
poll 15 find_element "Tanda tangan disimpan" || fail "the saved signature was not told"
settle 1
click_element "Ganti PIN"
poll 10 find_element "Masukkan 6 digit. Hindari angka berulang atau berurutan." ||
    fail "the new PIN was not asked"
settle 1
"$xtool" type "135792" || fail "could not type the new PIN"
click_element "Lanjut" --last
poll 10 find_element "Masukkan PIN yang sama sekali lagi." || fail "the PIN was not asked again"
settle 1
"$xtool" type "135792" || fail "could not type the PIN again"
click_element "Lanjut" --last
poll 10 find_element "Konfirmasi PIN lama" || fail "the old PIN was not asked"
settle 1
type_pin 246810
poll 15 requested PUT /center/api/v1/me/documents/signature-profile/pin ||
    fail "the new PIN was not sent"
poll 15 find_element "PIN diganti" || fail "the changed PIN was not told"
settle 1
shot letters-my-signature-pin

# "Buat surat" → "Surat jalan / keluar barang": an asset found by search, the draft made.
click_element_until "Velto Center" GET /center/api/v1/auth/me || fail "the Center hub did not open"
settle 2
for step in $(seq 1 12); do
    find_element "Buat surat" >/dev/null && break
    "$xtool" wheel "$window" 640 900 5 || fail "could not scroll the hub"
    settle 1
done
click_element "Buat surat"
poll 10 find_element "Surat jalan / keluar barang" || fail "the \"Buat surat\" choice did not show"
click_element_until "Surat jalan / keluar barang" GET /center/api/v1/letters/types ||
    fail "the letter from assets did not open"
poll 15 find_element "Buat draf · 0 barang" || fail "the letter from assets did not show"
settle 1
click_element_until "Cari aset" GET /center/api/v1/assets || fail "the asset search did not run"
click_element "Laptop Kerja 14 inci" --last
poll 10 find_element "Buat draf · 1 barang" || fail "the asset was not added"
click_element "Tujuan" --last
"$xtool" type "Kantor Cabang Bandung" || fail "could not type the destination"
settle 1
shot letters-from-assets
click_element_until "Buat draf · 1 barang" POST /center/api/v1/letters/from-assets ||
    fail "the delivery letter was not made"
poll 15 find_element "Draf Surat Jalan dibuat" || fail "the draft was not told"
poll 15 find_element "Laptop Kerja 14 inci" || fail "the delivery letter did not open with its goods"
settle 2
shot letters-from-assets-detail

# "Pengaturan TTE" from the hub: the letters' signature profile, then the numbering with the next
# number of the delivery letters, and the templates.
for step in $(seq 1 8); do
    find_element "Tanda tangan saya, PIN, penomoran" >/dev/null && break
    if find_element "Kembali" >/dev/null; then
        click_element "Kembali" --last
    else
        "$xtool" wheel "$window" 640 900 5
    fi
    settle 1
done
click_element_until "Tanda tangan saya, PIN, penomoran" GET /center/api/v1/letters/me/signature-profile ||
    fail "\"Pengaturan TTE\" did not open"
poll 15 find_element "Gambar ulang tanda tangan" || fail "the letter signature profile did not show"
settle 1
shot letters-settings
reveal "Penomoran & jenis surat" || fail "the numbering row did not show"
click_element_until "Penomoran & jenis surat" GET /center/api/v1/letters/settings ||
    fail "the numbering did not open"
poll 15 find_element "Surat Jalan · SJ" || fail "the letter types did not show"
settle 1
click_element "Surat Jalan · SJ"
click_element_until "Pratinjau nomor berikutnya" POST /center/api/v1/letters/numbering/preview ||
    fail "the next number was not asked"
poll 15 find_element "Nomor berikutnya · SJ" || fail "the next number did not show"
settle 1
shot letters-numbering-preview
click_element "Tutup"
settle 1
click_element "Kembali" --last
poll 15 find_element "Template surat" || fail "the settings did not come back"
click_element_until "Template surat" GET /center/api/v1/letters/templates ||
    fail "the templates did not open"
poll 15 find_element "Undangan rapat" || fail "the templates did not show"
settle 1
shot letters-templates
click_element "Kembali" --last
poll 15 find_element "Pustaka cap" || fail "the settings did not come back"
click_element_until "Pustaka cap" GET /center/api/v1/letters/stamps ||
    fail "the stamp library did not open"
poll 15 find_element "Anda pemegang" || fail "the stamps did not show"
click_element_until "Cap Perusahaan" GET /center/api/v1/letters/stamps/st-1 --last ||
    fail "the stamp did not open"
poll 15 find_element "Pratinjau berwatermark" --contains || fail "the stamp detail did not show"
settle 1
shot letters-stamp-detail

# "Ubah desain": the stamp in red ink, saved as its next version; then a new rectangular stamp.
click_element_until "Ubah desain" POST /center/api/v1/letters/stamps/preview ||
    fail "the stamp designer did not ask for its preview"
poll 15 find_element "Ubah cap" || fail "the stamp designer did not open"
click_element_until "Merah" POST /center/api/v1/letters/stamps/preview ||
    fail "the red ink did not ask for a preview"
settle 1
shot letters-stamp-designer
click_element_until "Simpan (versi baru bila desain berubah)" PUT /center/api/v1/letters/stamps/st-1 ||
    fail "the design was not saved"
poll 15 find_element "Cap diperbarui" || fail "the saved design was not told"
poll 15 find_element "Versi 3 (aktif)" || fail "the stamp's new version did not show"
click_element "Kembali" --last
poll 15 find_element "Cap baru" || fail "the stamp library did not come back"
click_element_until "Cap baru" POST /center/api/v1/letters/stamps/preview ||
    fail "the new stamp's designer did not ask for its preview"
poll 15 find_element "Buat cap" || fail "the new stamp's designer did not open"
click_element "Nama cap" --last
"$xtool" key ctrl+a
"$xtool" type "Cap Gudang" || fail "could not type the stamp's name"
click_element_until "Persegi" POST /center/api/v1/letters/stamps/preview ||
    fail "the rectangular stamp did not ask for a preview"
click_element "DITERIMA"
settle 1
shot letters-stamp-new
click_element_until_exact "Buat cap" POST /center/api/v1/letters/stamps ||
    fail "the new stamp was not saved"
poll 15 find_element "Cap dibuat (SVG + PNG 600 dpi)" || fail "the new stamp was not told"
poll 15 find_element "Cap Gudang" || fail "the new stamp was not listed"
settle 1
shot letters-stamp-library-new

}

case $half in
first) first_half ;;
second) second_half ;;
*) first_half; second_half ;;
esac

"$xtool" close "$window" || fail "could not close the window"
[ "$half" = all ] || echo "letters program test: the $half half of the walk"
echo "letters program test: a letter was composed, finalised, checked and signed with a stamp," \
    "another verified by its code, an incoming letter registered with two pages and a personal" \
    "document signed, its signature and PIN renewed, a delivery letter drafted from an asset and" \
    "the letter settings opened, a stamp redesigned and a new one made"
