#!/usr/bin/env bash
# The file storage as a person uses it: VeltoOne under a private Xvfb against the demo back-end,
# signed in with the demo code; the sidebar's "Drive" opens the browser, a folder opens with its
# subfolder, the private space shows its own files, a search finds a photo, "Baru" uploads a file
# picked in the file dialog, a file is renamed, gets a share link, goes to the trash and comes back
# with "Urungkan", a photo and a PDF are previewed inside the program, and a spreadsheet's details
# restore an older version and its access is given to a colleague; the settings set the upload
# limit, the team, the gallery, the AI and the office viewer.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each step is written there.
# Usage: drive_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="drive program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

# The office editor and viewer are web views, which draw only through OpenGL.
scene_graph=opengl
. "$(dirname "$0")/x_session.sh"
screen_size=1280x1000
start_demo_program --find --no-start
# The office viewer's web engine refuses to start its sandbox as root, which the test machines
# are; only this test turns it off, the program itself never does.
export QTWEBENGINE_DISABLE_SANDBOX=1
# The file the walk uploads, in the home folder the file dialog opens on.
printf 'Catatan jalan-jalan: rapat gudang dipindah ke Kamis depan.\n' >"$work/home/catatan-walk.txt"
start_program
shows() { poll 20 find_element "$@" >/dev/null; }
# Clicks the folder or file row named $1 until a request $2 to a path starting with $3 arrives (5
# tries; options after $3 are velto-find's). A loaded program that handles the release of a click
# late takes it for a long press: a folder row then opens its menu and a file row is selected,
# and the sheet's title or the selection bar stands where the walk would click next. Each try
# undoes that first, as a person would: Escape closes the menu, a second click ends the selection.
open_row() {
    local name=$1 method=$2 path=$3 before attempt
    shift 3
    before=$(count_prefix "$method" "$path")
    for attempt in 1 2 3 4 5; do
        if find_element "Bagikan tautan folder" >/dev/null; then
            "$xtool" key Escape
            poll 10 not_showing "Bagikan tautan folder" || fail "the folder menu did not close"
        fi
        if find_element "1 dipilih" >/dev/null; then
            click_element "$name" "$@"
            poll 10 not_showing "1 dipilih" || fail "the file selection did not end"
        fi
        click_element "$name" "$@"
        poll 10 count_above count_prefix "$method" "$path" "$before" && return 0
    done
    return 1
}

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

# The sidebar's "Drive" opens the browser on the workspace's top level.
click_element_until "Drive" GET /drive/api/files || fail "\"Drive\" did not open the storage"
shows "Keuangan" || fail "the workspace's folders did not show"
shows "Notulen Rapat Tim.txt" || fail "the workspace's files did not show"
settle 2
shot drive-home

# Start-up leaves the web engine out.
grep -q libQt6WebEngine <<<"$(program_maps)" && fail "the web engine was loaded at start"

# A folder opens with its subfolder; the path's home goes back.
open_row "Keuangan" GET /drive/api/files || fail "the folder did not open"
shows "Anggaran 2027" || fail "the subfolder did not show"
shot drive-folder
click_element_until "Workspace" GET /drive/api/files || fail "the path's home did not go back"

# The private space lists its own files.
click_element_until "Ruang pribadi" GET /drive/api/files || fail "the private space did not open"
shows "Catatan Pribadi" || fail "the private space's folder did not show"
shot drive-private
click_element_until "File VELTO" GET /drive/api/files || fail "the workspace did not come back"
shows "Notulen Rapat Tim.txt" || fail "the workspace's files did not come back"

# A search over names, content and tags.
click_element "Cari nama, isi, tag (semantik)"
before=$(count_prefix GET /drive/api/files)
"$xtool" type "denah"
"$xtool" key Return
poll 10 count_above count_prefix GET /drive/api/files "$before" || fail "the search did not reach the back-end"
shows "Denah Gudang Baru.jpg" || fail "the search did not find the photo"
shot drive-search
click_element_until "Hapus pencarian" GET /drive/api/files || fail "the search was not cleared"
shows "Keuangan" || fail "the top level did not come back after the search"

# "Baru" → "Berkas" → the file dialog; the picked file is uploaded to the open folder.
click_element "Baru"
click_element "Berkas"
click_element "catatan-walk.txt"
settle 1
"$xtool" key Return
if ! poll 5 requested POST /drive/api/files; then
    # The dialog's own button, where the key only selected the file.
    click_element "Buka" --last
fi
poll 30 requested POST /drive/api/files || fail "the picked file was not uploaded"
shows "catatan-walk.txt" || fail "the uploaded file did not show"
shot drive-uploaded
# The finished upload leaves its panel after a few seconds, moving the listing up: wait for that
# before aiming at a row.
poll 30 not_showing "catatan-walk.txt · isi terindeks" || fail "the finished upload stayed in its panel"

# Inside a folder (no home header there), the file menu of a file of the user: rename.
# The menu's entry $2 is waited for: a click on the menu's button while the listing still moves
# (a finished upload leaving, a rename's answer) can miss, and is then given again.
menu_of() {
    local rect attempt
    for attempt in 1 2 3; do
        rect=$(poll 20 find_element "$1") || fail "\"$1\" did not show"
        set -- "$1" "$2" $rect
        click_element "Opsi file" --below $(($4 - 8))
        poll 5 find_element "$2" >/dev/null && { settle 1; return 0; }
    done
    fail "the menu of \"$1\" did not open"
}
open_row "SDM" GET /drive/api/files || fail "the folder SDM did not open"
menu_of "Video Orientasi Pegawai.webm" "Ganti nama"
click_element "Ganti nama"
settle 1
"$xtool" key ctrl+a
"$xtool" type "Video Orientasi 2027.webm"
"$xtool" key Return
poll 15 requested PATCH /drive/api/files/f-34 || fail "the rename was not sent"
shows "Video Orientasi 2027.webm" || fail "the new name did not show"

# A share link for it.
menu_of "Video Orientasi 2027.webm" "Tautan"
click_element "Tautan"
click_element "Buat tautan"
poll 15 requested POST /drive/api/files/f-34/share || fail "the share link was not created"
shows "Tautan dibuat" || fail "the new link was not shown"
shot drive-share
"$xtool" key Escape
settle 1

# To the trash, and back with "Urungkan".
menu_of "Video Orientasi 2027.webm" "Pindahkan ke sampah"
click_element "Pindahkan ke sampah"
poll 15 requested DELETE /drive/api/files/f-34 || fail "the file did not go to the trash"
click_element "Urungkan"
poll 15 requested POST /drive/api/files/f-34/restore || fail "\"Urungkan\" did not restore the file"
shows "Video Orientasi 2027.webm" || fail "the restored file did not come back"

# A page of another feature over the browser (the PDF editor, which may save a file into this
# folder): back on the browser, the listing is read again.
menu_of "Rekap Kehadiran Desember.pdf" "Edit PDF"
click_element "Edit PDF"
poll 20 grep -q "lokasi /editor/pdf" "$work/program.log" || fail "\"Edit PDF\" did not open the editor"
settle 2
listed=$(count_prefix GET /drive/api/files)
click_element "Kembali" --last
poll 15 count_above count_prefix GET /drive/api/files "$listed" ||
    fail "the listing was not read again after the editor closed"
shows "Rekap Kehadiran Desember.pdf" || fail "the folder did not show again after the editor"
settle 1

# A PDF and a photo previewed inside the program.
open_row "Rekap Kehadiran Desember.pdf" GET /drive/api/files/f-32/preview ||
    fail "the PDF was not downloaded"
settle 2
shot drive-pdf
grep -q "Pratinjau gagal" "$work/program.log" && fail "the PDF preview failed"
click_element "Kembali" --last
click_element_until "Workspace" GET /drive/api/files || fail "the path's home did not go back"
open_row "Proyek Gudang" GET /drive/api/files || fail "the photo's folder did not open"
open_row "Denah Gudang Baru.jpg" GET /drive/api/files/f-31/preview || fail "the photo was not loaded"
shows "Foto dari Denah Gudang Baru.jpg" || fail "the photo viewer did not show"
shot drive-photo
click_element "Kembali" --last

# The details of a spreadsheet: its versions, one restored; then its access given to a colleague.
click_element_until "Workspace" GET /drive/api/files || fail "the path's home did not go back"
# The top level is back when the photo's folder has gone and the top level's own file shows; only
# then does "Keuangan" stand where it is clicked.
poll 20 not_showing "Denah Gudang Baru.jpg" || fail "the photo's folder stayed after \"Workspace\""
shows "Notulen Rapat Tim.txt" || fail "the top level did not come back"
settle 2
# Pages left behind on the way may keep their rows in the tree, covered: the newest page's row is
# the last of its name.
open_row "Keuangan" GET /drive/api/files --last || fail "the folder Keuangan did not open"
shows "Anggaran 2027" || fail "the folder Keuangan did not show its subfolder"
settle 2
open_row "Anggaran 2027" GET /drive/api/files --last ||
    fail "the folder Anggaran 2027 did not open"
shows "Laporan Anggaran 2027.xlsx" || fail "the folder Anggaran 2027 did not show its file"
menu_of "Laporan Anggaran 2027.xlsx" "Detail & riwayat"
click_element "Detail & riwayat"
poll 15 requested GET /drive/api/files/f-33/insights || fail "the details did not load"
# The page scrolls under the wheel until what the walk looks for stands whole between the app
# bar and the window's bottom; down while it is below or not yet made, up while it is above. The
# wheel turns over the page itself: over the sought element or one of the page's section titles,
# whichever stands inside that band now.
scroll_to() {
    local turn rect top bottom steps pivot mark
    top=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
    bottom=$((top + $(xwininfo -id "$window" | sed -n 's/.*Height: *//p')))
    inside() { [ "$2" -ge $((top + 120)) ] && [ $(($2 + $4 / 2)) -le $((bottom - 20)) ]; }
    for turn in $(seq 1 30); do
        # Downwards first; an element not met by then lies above where the page stood.
        if [ "$turn" -le 12 ]; then steps=2; else steps=-2; fi
        if rect=$(find_element "$1"); then
            set -- "$1" $rect
            [ "$3" -ge $((top + 120)) ] && [ $(($3 + $5)) -le $((bottom - 20)) ] && return 0
            if [ "$3" -lt $((top + 120)) ]; then steps=-1; else steps=1; fi
        fi
        pivot=
        for mark in "$1" "Informasi" "Statistik akses" "Versi" "Riwayat akses" "Metadata teknis" \
            "Indeks & isi" "Atur akses"; do
            if rect=$(find_element "$mark") && inside $rect; then
                pivot=$mark
                break
            fi
        done
        [ -n "$pivot" ] || fail "nothing of the details page showed to turn the wheel over"
        wheel_element "$pivot" "$steps"
        settle 1
    done
    return 1
}
scroll_to "Versi 2 · 5 KB" || fail "the versions did not show"
shot drive-details
# The older version's row stands under the newer one, and may still be below the window's edge.
scroll_to "Pulihkan versi 1" || fail "the older version did not show"
click_element_until "Pulihkan versi 1" POST /drive/api/files/f-33/versions/v-331/restore ||
    fail "the version was not restored"
shows "Versi 3 · 39 B" || fail "the restore did not add a version"
scroll_to "Atur akses" || fail "the access entry did not show"
click_element "Atur akses"
poll 15 requested GET /drive/api/files/f-33/access || fail "the access sheet did not load"
click_element "Terbatas"
click_element "Sari Puspita, Tambahkan"
shows "Hapus akses Sari Puspita" || fail "the colleague was not added"
shot drive-access
click_element "Simpan akses"
poll 15 requested PUT /drive/api/files/f-33/access || fail "the access was not saved"
scroll_to "Terbatas ke akun tertentu" || fail "the details did not show the restricted access"
click_element "Kembali" --last

# The administrator's settings: the upload limit per file, set from a preset.
click_element "Menu lainnya"
settle 1
click_element "Pengaturan & tim"
poll 15 requested GET /drive/api/integrations || fail "the settings did not load the upload limit"
# The team comes first: a member's role changed from the member's sheet.
poll 15 requested GET /drive/api/admin/users || fail "the settings did not load the team"
shows "Undangan tertunda" || fail "the pending invitations did not show"
shot drive-team
click_element "Bagus Pratama, Editor"
click_element_until "Jadikan Viewer" PATCH /drive/api/admin/users/u-bagus ||
    fail "the new role was not sent"
shows "Pengguna diperbarui" || fail "the role change was not confirmed"
shows "Bagus Pratama, Viewer" || fail "the member's new role did not show"
click_element "Unggahan"
click_element "2 GB"
click_element_until "Simpan batas" PUT /drive/api/settings/upload-limit ||
    fail "the upload limit was not saved"
shows "Batas unggah disimpan: 2048 MB" || fail "the saved limit was not confirmed"
shot drive-upload-limit
click_element "Kembali" --last

# The gallery by month; an album made there is filled from the picker.
click_element "Menu lainnya"
click_element "Galeri & album"
poll 15 requested GET /drive/api/galleries || fail "the gallery did not load its albums"
shows "Proyek Gudang Cikarang" || fail "the albums did not show"
shot drive-gallery
click_element "Album baru"
click_element "Nama album"
"$xtool" type "Serah terima"
click_element_until "Buat" POST /drive/api/galleries || fail "the album was not created"
shows "Pilih media" || fail "the picker did not open for the new album"
settle 1
click_element "Foto Pengecoran lantai 1.png"
shows "1 dipilih" || fail "the picked photo was not counted"
shot drive-media-picker
click_element_until "Tambah" POST /drive/api/galleries/al-new- --last ||
    fail "the picked photo was not added"
shows "1 media ditambahkan" || fail "the added photo was not confirmed"
shows "Serah terima" || fail "the new album was not shown"
click_element "Kembali" --last

# A question to Velto AI from the home header, answered with its sources; then a document written
# by the AI and stored in the storage.
click_element_until "Workspace" GET /drive/api/files || fail "the path's home did not go back"
click_element "Velto AI" --last
poll 15 requested GET /drive/api/ai/sessions/ai-1/messages || fail "the newest conversation did not open"
click_element "Percakapan baru"
click_element "Tanya apa saja tentang dokumen…"
"$xtool" type "Apa isi notulen rapat tim"
click_element_until "Kirim" POST /drive/api/ai/chat || fail "the question was not sent"
shows "SUMBER" || fail "the answer did not name its sources"
shows "Notulen Rapat Tim.txt" || fail "the source file did not show"
shot drive-ai
click_element "Buat dokumen" --last
click_element "Presentasi" --last
click_element "Arahan"
"$xtool" type "Presentasi profil perusahaan untuk calon klien"
click_element_until "Buat presentasi" POST /drive/api/ai/generate-document ||
    fail "the document was not requested"
shows "Menyusun isi dengan Velto AI" || fail "the steps did not show"
find_wait=30 wait_for_element "Buat lagi" || { shot drive-gen-failed; fail "the generated document did not come"; }
shot drive-generated
# Back from the generator, then from the AI page: one click per page, once the page before has
# gone (a click on a page still leaving would be lost or go one page too far).
click_element "Kembali" --last
poll 10 not_showing "Buat lagi" || fail "the generator did not close"
for attempt in 1 2 3; do
    settle 2
    find_element "Kembali" --last >/dev/null || break
    click_element "Kembali" --last
    poll 10 not_showing "Tanya apa saja tentang dokumen…" && break
done
# The upload earlier in the walk pushed the presentation below the window's edge: the type chip
# brings it up.
click_element "Presentasi"
shows "Presentasi Kuartal.pptx" || { shot top-fail; fail "the top level's presentation did not show"; }
grep -q libQt6WebEngine <<<"$(program_maps)" && fail "the web engine was loaded before the viewer"
# Last, a presentation opens in the office viewer, which loads the web engine only now, on the
# demo's stand-in document server.
office_start=$(date +%s%N)
open_row "Presentasi Kuartal.pptx" GET /drive/api/files/f-36/office-config ||
    fail "the office viewer did not ask for the editor's configuration"
poll 30 requested GET /drive/api/docserver/web-apps/apps/api/documents/api.js ||
    fail "the editor page did not load the document server's script"
find_wait=40 wait_for_element "Mode edit · tersimpan otomatis" ||
    fail "the document did not become ready in the editor"
# A figure for the record, not a limit: from the click to the editor's ready message, web engine
# start included.
echo "office viewer ready after $((($(date +%s%N) - office_start) / 1000000)) ms"
grep -q libQt6WebEngineCore <<<"$(program_maps)" || fail "the viewer did not load the web engine"
shot drive-office
click_element "Kembali" --last

"$xtool" close "$window" || fail "could not close the window"
echo "drive program test: browse, private space, search, upload, rename, share link, trash and undo, photo and PDF previews, details with a restored version, access, a member's role, upload limit, an album from the gallery, a question to the AI and a generated document"
