#!/usr/bin/env bash
# The superadmin console as a super admin uses it: VeltoOne under a private Xvfb against the demo
# back-end, signed in as the demo's super admin. Home's "Semua fitur" opens the apps grid, whose
# "Panel Superadmin" opens the console. A feature is switched off with a message and a reason in
# its editor; the server asks because people use it, and the confirmation saves it. The audit tab
# shows the change, the preview shows a colleague's features with the switched-off one, a role is
# assigned to a colleague for one module (the roles list counting the members its page lists),
# and the WhatsApp tab pairs the gateway from its QR.
# With VELTO_SCREENSHOT_DIR set, pictures are written there (VELTO_THEME=dark, VELTO_SCREEN_SIZE).
# Usage: superadmin_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="superadmin program test"
program=$1
demo=$2
xtool=$3

screen_size=${VELTO_SCREEN_SIZE:-1280x900}
. "$(dirname "$0")/x_session.sh"
# The super admin signs in with its own identifier and the demo's code.
account_file=$work/superadmin_account.json
demo_account=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json
login=$(tr -d '\n' <"$demo_account" | sed -n 's/.*"logins": *\["\([^"]*\)".*/\1/p')
code=$(sed -n 's/.*"code": *"\([0-9]*\)".*/\1/p' "$demo_account")
printf '{"identifiers": ["%s"], "otp": {"code": "%s"}}\n' "$login" "$code" >"$account_file"

theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program "${theme[@]}" --find --logging 'velto.startup.debug=true;velto.router.debug=true'
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2
shown() { grep -q "lokasi $1\$" "$work/program.log"; }

# Home's catalogue leads to the apps grid, which offers the console to a super admin.
for attempt in 1 2 3; do
    find_element "Lewati" >/dev/null && { "$xtool" key Escape; settle 1; }
    wheel_into_window "Semua fitur" || fail "\"Semua fitur\" did not come into the window"
    click_element "Semua fitur"
    poll 10 shown /apps && break
done
shot superadmin-home
shown /apps || fail "the apps grid did not open"
wheel_into_window "Panel Superadmin" --last || fail "the apps grid did not offer the console"
click_element_until "Panel Superadmin" GET /superadmin/features --last ||
    fail "\"Panel Superadmin\" did not open the console"
wait_for_element "Pesan" --last || fail "the flags tab did not list the features"
settle 2
shot superadmin-flags
wheel_into_window "Cuti" || fail "the flags tab did not list \"Cuti\""
settle 1

# The editor switches the feature off with a message and a reason; the server asks first, since
# people use it, and the confirmation saves it.
click_element_until_shown "Cuti" "Alasan perubahan (masuk audit)" ||
    fail "the row did not open the flag editor"
settle 1
click_element "Nonaktif" --last
wait_for_element "Pesan untuk pengguna (opsional)" || fail "the off state did not offer a message"
click_element "Pesan untuk pengguna (opsional)"
"$xtool" type "Pindah ke alat baru sampai Senin"
click_element "Alasan perubahan (masuk audit)"
"$xtool" type "Uji panel"
settle 1
shot superadmin-editor
click_element_until "Simpan" PUT /superadmin/features/leave --last ||
    fail "\"Simpan\" did not send the change"
wait_for_element "Fitur sedang dipakai" || fail "the server's question was not asked"
settle 1
shot superadmin-confirm
before=$(count_exact PUT /superadmin/features/leave)
click_element "Ya, terapkan"
poll 10 count_above count_exact PUT /superadmin/features/leave "$before" ||
    fail "the confirmation did not send the change again"
wait_for_element "Tersimpan. Perangkat pengguna diperbarui dalam hitungan detik." ||
    fail "the save was not confirmed"
poll 15 find_element "“Pindah ke alat baru sampai Senin”" >/dev/null ||
    fail "the reloaded list did not show the message"

# The audit tab shows who changed what, from where and why.
click_element_until "Audit" GET /superadmin/features/audit || fail "the audit tab did not load"
wait_for_element "Rina Admin · aplikasi · Uji panel" || fail "the audit did not show the change"
wait_for_element "Aktif → Nonaktif" || fail "the audit did not show the states"
settle 1
shot superadmin-audit

# Previewing a colleague shows the switched-off feature as such.
click_element_until_shown "Pratinjau sebagai pengguna" "Pratinjau sebagai…" ||
    fail "the preview action did not ask for a user"
wait_for_element "Sari Puspita" --last || fail "the user picker did not list the users"
settle 1
click_element_until "Sari Puspita" GET /superadmin/features/preview/demo-user-0003 --last ||
    fail "picking a user did not open the preview"
wait_for_element "Pratinjau pengguna" || fail "the preview did not open"
wait_for_element "Dimatikan" || fail "the preview did not show the switched-off feature"
settle 1
shot superadmin-preview
click_element "Kembali"
poll 10 not_showing "Pratinjau pengguna" || fail "the preview did not close"

# A role is assigned to a colleague for one module.
click_element_until "Peran & akses" GET /center/api/v1/admin/roles || fail "the roles tab did not load"
# Finance's role is held by one colleague in two modules: one member, as its page lists.
wait_for_element "1 anggota · 3 izin" || fail "the roles list did not count the finance role's one member"
click_element_until "Admin SDM" GET /center/api/v1/admin/roles/7 || fail "the role did not open"
wait_for_element "Anggota (1)" || fail "the role's members did not show"
settle 1
shot superadmin-role
click_element_until_shown "Tetapkan" "Cari nama atau email di Center" ||
    fail "\"Tetapkan\" did not open the assign sheet"
settle 1
before=$(count_prefix GET /center/api/v1/admin/users)
click_element "Cari nama atau email di Center"
"$xtool" type "sari"
poll 10 count_above count_prefix GET /center/api/v1/admin/users "$before" ||
    fail "the search did not reach the Center"
click_element_until_shown "Sari Puspita" "Peran Center ditetapkan per modul. Pilih modul:" ||
    fail "picking the colleague did not ask for the module"
click_element "Operasional"
settle 1
click_element_until "Tetapkan peran" PUT /center/api/v1/admin/users/103/roles ||
    fail "\"Tetapkan peran\" did not send the assignment"
wait_for_element "Sari Puspita kini memegang peran Admin SDM." ||
    fail "the assignment was not confirmed"
wait_for_element "Anggota (2)" || fail "the role's members did not follow the assignment"
settle 1
shot superadmin-role-assigned
click_element "Kembali"
poll 10 not_showing "Anggota (2)" || fail "the role did not close"
wait_for_element "2 anggota · 6 izin" || fail "back on the roles list, the role's count was not renewed"

# The WhatsApp tab connects the gateway and shows its pairing QR, renewed while it waits.
click_element_until "WhatsApp" GET /superadmin/whatsapp || fail "the WhatsApp tab did not load"
wait_for_element "Terputus" || fail "the gateway's state did not show"
click_element_until "Hubungkan ulang" POST /superadmin/whatsapp/connect ||
    fail "\"Hubungkan ulang\" did not connect"
# The code shows at a size a phone can scan (its element is at least 200 pixels wide).
qr_shown() {
    local rect
    rect=$(find_element "Kode QR WhatsApp untuk memasangkan nomor VELTO") || return 1
    set -- $rect
    [ "$3" -ge 200 ]
}
poll 20 qr_shown || fail "the pairing QR did not show"
wait_for_element "Menunggu pindai QR" || fail "the status did not say it waits for a scan"
settle 1
shot superadmin-whatsapp-qr
# The demo gateway counts a QR shown long enough as scanned.
poll 40 find_element "Tersambung" >/dev/null || fail "the gateway did not pair"
settle 1
shot superadmin-whatsapp-paired
"$xtool" close "$window" || fail "could not close the window"
echo "superadmin program test: a feature was switched off after the server's question, audited, previewed for a colleague, a role assigned and the gateway paired from its QR"
