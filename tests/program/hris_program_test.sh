#!/usr/bin/env bash
# The Center's HR and finance screens as a person reaches them: VeltoOne under a private Xvfb
# against the demo back-end, signed in with the demo account's one-time code. From the hub:
# "Slip gaji saya" shows the payslips hidden, an eye reveals them and "Buka PDF slip terakhir"
# fetches the latest slip's PDF; "Payroll" issues a payslip from the composer ("Lihat pratinjau",
# "Finalisasi & terbitkan") and voids it again with a reason; "Reimbursement" opens on its tabs,
# "Ajukan" submits a claim for a colleague with two receipts picked in the file dialog and the
# "Persetujuan" tab opens it to approve it, then picks two claims with the mouse (Escape lets go)
# and approves them at once;
# "Direktori karyawan" opens an employee with the compensation tab; "Departemen" opens a
# department's members and one of them; "Keuangan" shows the year and
# the transactions; "Pajak" shows the register and marks an unpaid record paid ("Tandai sudah
# setor") with its NTPN; "Langganan & tagihan" opens a bill whose
# credentials show only after the eye.
# Every element
# is found by its name in the program's accessibility tree, and each step waits for the request
# or the text that shows it landed.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each screen is written there.
# Usage: hris_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="hris program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
screen_size=1280x2000
start_demo_program --window 1960 --find --no-start
start_program
shows() { poll 20 find_element "$@" >/dev/null; }
# The receipts the claim is submitted with, in the home folder the file dialog opens on.
cp "$(dirname "$0")/pictures/asset-label-ast-0003.png" "$work/home/struk-taksi.png"
cp "$(dirname "$0")/pictures/asset-label-ast-0003.png" "$work/home/struk-parkir.png"
# Whether the claim form shows two receipts, each with its own remove button.
two_receipts() {
    local first
    first=$(find_element "Hapus lampiran") || return 1
    [ "$(find_element "Hapus lampiran" --last)" != "$first" ]
}

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

click_element_until "Velto Center" GET /center/api/v1/auth/me ||
    fail "the sidebar's \"Velto Center\" did not open the hub"
settle 1

# The own payslips: hidden until the eye, then the latest slip's PDF.
click_element_until "Slip gaji saya" GET /center/payslips || fail "\"Slip gaji saya\" did not open"
shows "GAJI DITERIMA" --contains || fail "the payslips did not show their header"
shows "Tampilkan nominal" || fail "the amounts were not hidden"
shot hris-payslips-hidden
click_element "Tampilkan nominal"
shows "Sembunyikan nominal" || fail "the eye did not reveal the amounts"
settle 1
shot hris-payslips
click_element_until "Buka PDF slip terakhir" GET /center/payslips/ ||
    fail "\"Buka PDF slip terakhir\" did not fetch the PDF"
click_element "Kembali"
settle 2
shot hris-hub
shows "Payroll" || fail "\"Kembali\" did not return to the hub"

# Payroll: a payslip issued from the composer, then voided.
click_element_until "Payroll" GET /center/api/v1/hris/payroll || fail "\"Payroll\" did not open"
shows "slip · rahasia" --contains || fail "the payroll banner did not show"
settle 1
shot hris-payroll
click_element "Terbitkan slip"
shows "Terbitkan slip gaji" || fail "the composer did not open"
click_element_until "Karyawan *: Pilih karyawan" GET /center/api/v1/hris/employees/lookup ||
    fail "the employee picker did not search"
click_element "Sari Puspita" --contains
shows "Karyawan *: Sari Puspita" || fail "the picked employee did not show"
click_element "Nomor karyawan"
"$xtool" type "VD-0263"
settle 1
shot hris-composer
click_element "Lihat pratinjau"
shows "Pratinjau slip" || fail "the preview did not show"
shot hris-composer-preview
payroll_lists=$(count_exact GET /center/api/v1/hris/payroll)
click_element_until "Finalisasi & terbitkan" POST /center/api/v1/hris/payroll ||
    fail "\"Finalisasi & terbitkan\" did not issue the slip"
poll 20 count_above count_exact GET /center/api/v1/hris/payroll "$payroll_lists" ||
    fail "the payroll list did not reload after the issue"
poll 20 grep -q '^GET /center/api/v1/hris/payroll/pay-' "$work/demo.log" || fail "the issued slip did not open"
shows "Dokumen" || fail "the slip's page did not show"
settle 1
shot hris-payroll-detail
click_element "Lainnya"
click_element "Batalkan (void)"
shows "Alasan pembatalan" || fail "the void prompt did not open"
wait_for_element "Alasan pembatalan" --focused || fail "the reason field did not take the focus"
"$xtool" type "Salah periode gaji"
click_element_until "Batalkan slip" POST /center/api/v1/hris/payroll/pay- --last ||
    fail "the void was not sent"
poll 20 grep -q '^POST /center/api/v1/hris/payroll/pay-[0-9]*/void$' "$work/demo.log" ||
    fail "the void did not reach the back-end"
shows "Dibatalkan" || fail "the voided slip does not read \"Dibatalkan\""
# A click while the prompt still fades out is taken by its modal overlay.
poll 10 not_showing "Alasan pembatalan" || fail "the void prompt did not close"
shot hris-payroll-void
click_element_until_shown "Kembali" "Terbitkan slip" || fail "the slip's page did not return to the list"
click_element "Kembali"
shows "Reimbursement" || fail "the payroll list did not return to the hub"

# The claims open on their tabs. A colleague's claim with two receipts picked in the file dialog
# is submitted, then approved from the "Persetujuan" tab.
claims=/center/api/v1/hris/reimbursements
click_element_until "Reimbursement" GET "$claims" || fail "\"Reimbursement\" did not open"
shows "Pengajuan saya" || fail "the claim tabs did not show"
settle 1
shot hris-claims
click_element "Ajukan"
shows "BUKTI / STRUK" || fail "the claim form did not open"
shows "Nominal" || fail "the claim form did not show its amount"
# A text field's role reads "entry" or "text", as the accessibility bridge names it.
field_role=entry
find_element "Nominal" --role entry >/dev/null || field_role=text
click_element "Nominal" --role "$field_role"
"$xtool" type "185000"
for receipt in struk-taksi.png struk-parkir.png; do
    click_element "Tambah"
    click_element "Berkas PDF / gambar"
    pick_file "$receipt"
    poll 15 not_showing "$receipt" || fail "the file dialog did not take $receipt"
done
poll 15 two_receipts || fail "the form did not show both receipts"
click_element "Judul" --role "$field_role"
"$xtool" type "Taksi ke kantor klien"
click_element "Kategori" --role "$field_role"
"$xtool" type "Transportasi"
settle 1
shot hris-claim-form
# Filed on behalf of a colleague: a claim of her own would wait for another approver.
click_element_until "Karyawan: Dewi Contoh" GET /center/api/v1/hris/employees/lookup ||
    fail "the claim form offered no one to file for"
click_element "Budi Santoso" --contains
shows "Karyawan: Budi Santoso" || fail "the colleague was not chosen"
settle 1
click_element_until "Ajukan reimbursement" POST "$claims" --last || fail "the claim was not sent"
poll 30 grep -q "^POST $claims/[^/]*/attachments\$" "$work/demo.log" ||
    fail "the receipts were not uploaded"
claim=$(grep -o "^POST $claims/[^/]*/attachments\$" "$work/demo.log" | tail -n1 | cut -d/ -f7)
shows "Pengajuan saya" || fail "the form did not return to the claims"
click_element "Persetujuan"
shows "Tahan kartu untuk memilih" --contains || fail "the approval tab did not open"
shows "Taksi ke kantor klien" || fail "the new claim did not wait for approval"
shows "2 lampiran" --contains || fail "the waiting claim does not count its two receipts"
shot hris-claims-inbox
click_element_until "Taksi ke kantor klien" GET "$claims/$claim" || fail "the claim did not open"
shows "Bukti · 2" || fail "the claim's page did not show its two receipts"
shot hris-claim-detail
click_element "Setujui"
shows "Setujui pengajuan" || fail "the approval prompt did not open"
click_element_until "Setujui" PATCH "$claims/$claim/review" --last || fail "the approval was not sent"
shows "Tandai dibayar" || fail "the approved claim was not offered for payment"
poll 10 not_showing "Setujui pengajuan" || fail "the approval prompt did not close"
shot hris-claim-approved
click_element_until_shown "Kembali" "Pengajuan saya" ||
    fail "the claim's page did not return to the claims"
# The approval reloaded the tabs: the claim left the waiting ones and the count followed.
poll 20 not_showing "Taksi ke kantor klien" || fail "the approved claim still waits for approval"
shows "Menunggu persetujuan: 2" || fail "the waiting count did not follow the approval"
# Claims picked at a desk: the right button selects, a left click then adds, Escape lets go
# (and leaves the page where it was).
right_click_element "Taksi ke bandara"
shows "1 dipilih" || fail "the right button did not select the claim"
click_element "Makan siang klien"
shows "2 dipilih" || fail "a click beside the selection did not add to it"
shot hris-claims-selected
"$xtool" key Escape
poll 10 not_showing "2 dipilih" || fail "Escape did not let go of the selection"
shows "Pengajuan saya" || fail "Escape left the claims instead of the selection"
# Both approved at once: the list, its counts and the selection follow.
right_click_element "Taksi ke bandara"
click_element "Makan siang klien"
shows "2 dipilih" || fail "the claims were not selected again"
click_element "Setujui"
shows "Setujui 2 pengajuan" || fail "the bulk approval prompt did not open"
click_element_until "Setujui" POST "$claims/bulk-review" --last || fail "the bulk approval was not sent"
poll 20 not_showing "Taksi ke bandara" || fail "the approved claims still wait for approval"
poll 10 not_showing "2 dipilih" || fail "the selection outlived the bulk approval"
shows "Menunggu persetujuan: 0" || fail "the waiting count did not follow the bulk approval"
shows "Siap dibayar: 4" || fail "the count ready for payment did not follow the bulk approval"
shot hris-claims-bulk-approved
# With nothing selected Escape is the way back again. The toast goes first: a tool tip that the
# pointer resting on it raised would take the first Escape.
poll 15 not_showing "Diperbarui 2 pengajuan" || fail "the bulk approval's toast stayed"
"$xtool" key Escape
shows "Direktori karyawan" || fail "Escape did not return from the claims to the hub"
# The hub's approval entry opens the claims on their approval tab.
click_element_until "Persetujuan reimbursement" GET "$claims" ||
    fail "\"Persetujuan reimbursement\" did not open"
shows "Tahan kartu untuk memilih" --contains || fail "the approval entry did not open the approval tab"
click_element "Kembali"
shows "Direktori karyawan" || fail "the approval tab did not return to the hub"

# The employee directory, one employee's page and its compensation.
click_element_until "Direktori karyawan" GET /center/api/v1/hris/employees ||
    fail "\"Direktori karyawan\" did not open"
shows "Karyawan · 60" || fail "the directory did not show its count"
settle 1
shot hris-employees
click_element_until "Dewi Contoh" GET /center/api/v1/hris/employees/e-101 --contains ||
    fail "the employee's page did not load"
shows "Kepegawaian" --contains || fail "the employee's profile did not show"
shot hris-employee
click_element_until "Kompensasi" GET /center/api/v1/hris/employees/e-101/salaries ||
    fail "the compensation tab did not load the salaries"
shows "GAJI BERSIH SAAT INI" || fail "the current net salary did not show"
settle 1
shot hris-compensation
click_element "Kembali"
shows "Karyawan · 60" || fail "the employee's page did not return to the directory"
click_element "Kembali"
shows "Departemen" || fail "the directory did not return to the hub"

# Departments: a department's members, one of whom opens the employee's page.
click_element_until "Departemen" GET /center/api/v1/hris/departments || fail "\"Departemen\" did not open"
shows "Kepala: Eka Putri" || fail "the departments did not show their heads"
shot hris-departments
# A click that lands before the list takes it is tried again.
click_element_until_shown "Rekrutmen, data karyawan dan pengembangan" "Lihat anggota" ||
    fail "the department did not open"
click_element_until "Lihat anggota" GET /center/api/v1/hris/employees ||
    fail "the department's members were not asked for"
click_element_until "Eka Putri" GET /center/api/v1/hris/employees/e-vd-0120 ||
    fail "a member did not open the employee's page"
shows "Kepegawaian" --contains || fail "the member's page did not show"
shot hris-department-member
click_element "Kembali"
shows "Eka Putri" || fail "the employee's page did not return to the members"
click_element "Kembali"
shows "Kepala: Eka Putri" || fail "the members did not return to the departments"
click_element "Kembali"
shows "Keuangan" || fail "the departments did not return to the hub"

# The finance book: the year's summary, then the transactions.
click_element_until "Keuangan" GET /center/api/v1/hris/finance/summary || fail "\"Keuangan\" did not open"
shows "LABA BERSIH" --contains || fail "the year's summary did not show"
settle 1
shot hris-finance
click_element_until "Transaksi" GET /center/api/v1/hris/finance/records || fail "the transactions did not load"
shows "Penjualan paket layanan tahunan" --contains || fail "the transactions did not show"
settle 1
shot hris-finance-records
click_element "Kembali"
shows "Keuangan" || fail "the finance book did not return to the hub"
# The tax register's entry stands further down the hub.
wheel_element "Keuangan" 10
shows "Pajak" || fail "the hub did not scroll to \"Pajak\""

# The tax register with its summary; an unpaid record of any year is marked paid with its NTPN.
taxes=/center/api/v1/hris/finance/taxes
click_element_until "Pajak" GET "$taxes/summary" || fail "\"Pajak\" did not open"
shows "KEWAJIBAN PAJAK" --contains || fail "the tax summary did not show"
settle 1
shot hris-taxes
click_element "$(date +%Y)"
click_element_until_exact "Semua tahun" GET "$taxes" || fail "the register did not leave the year"
click_element "Status setor"
click_element_until_exact "Belum setor" GET "$taxes" --last ||
    fail "the register did not filter the unpaid"
# Only paid records of this counterparty are in the register.
poll 20 not_showing "PT Sentosa Karya" || fail "the register still shows paid records"
shot hris-taxes-unpaid
click_element_until "CV Bangun Sejahtera" GET "$taxes/tax-" || fail "the unpaid record did not open"
tax=$(grep -o "^GET $taxes/tax-[^/?]*\$" "$work/demo.log" | tail -n1 | cut -d/ -f8 || true)
[ -n "$tax" ] || fail "the opened record was not fetched"
click_element "Tandai sudah setor"
shows "Konfirmasi" || fail "the status sheet did not open"
click_element "NTPN" --role "$field_role"
"$xtool" type "1A2B3C4D5E6F7G8H"
settle 1
shot hris-tax-status
click_element_until "Konfirmasi" PATCH "$taxes/$tax/status" || fail "the payment mark was not sent"
shows "1A2B3C4D5E6F7G8H" --contains || fail "the record did not show its NTPN"
shows "Tandai sudah lapor" || fail "the paid record was not offered for reporting"
shot hris-tax-paid
tax_summaries=$(count_exact GET "$taxes/summary")
click_element "Kembali"
shows "KEWAJIBAN PAJAK" --contains || fail "the record did not return to the register"
poll 20 count_above count_exact GET "$taxes/summary" "$tax_summaries" ||
    fail "the register's summary did not reload after the status change"
click_element "Kembali"
shows "Langganan & tagihan" || fail "the tax register did not return to the hub"

# Subscriptions: a bill's credentials stay hidden until the eye.
click_element_until "Langganan & tagihan" GET /center/api/v1/hris/subscriptions/alerts ||
    fail "\"Langganan & tagihan\" did not open"
shows "Peringatan" || fail "the renewal alert did not show"
settle 1
shot hris-subscriptions
click_element "Cloud server produksi" --contains
shows "Kredensial tersembunyi" || fail "the credentials were not hidden"
click_element "Tampilkan kredensial"
shows "Sembunyikan kredensial" || fail "the eye did not show the credentials"
shot hris-subscription-sheet
exit 0
