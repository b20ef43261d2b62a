#!/usr/bin/env bash
# The demo's counts as a person meets them: VeltoOne under a private Xvfb against the demo
# back-end, signed in at the keyboard with the demo account's one-time code. Home, the sidebar,
# the chat list, the work tab and the notification centre each show a count of the same records;
# the demo logs every count it answers ("count <what> <n>"), and the walk checks that the screens
# got the same numbers, and show them (the sidebar's and Home's names say them, the centre's
# "Belum dibaca" chip too), before and after the user reads a conversation (opened from Ctrl+K
# search), reads a notification in the centre and approves a request opened from another. Home's
# work card counts what the work tab lists, whose urgent part is the sidebar's "Kerja".
# Home's summary, where the sidebar's "Pesan" comes from, loads when Home is made: the walk starts
# the program again to see it after all that. The user's name and role read the same on Profile
# and the Center hub, the directory counts the people the demo counts, the marketing overview the
# campaigns and leads the boards hold, the work tab's headline is the sum of its parts (its three
# counts: the demo has no work without a day); the user
# also acknowledges an announcement and approves a claim from the work tab, which takes exactly
# those two items off it. Then the super admin signs in on a home of her own: Profile and
# Diradiv name her (her role, her Diradiv code), her work tab holds none of Dewi's letters, her
# ID card and personal data are her own (none of Dewi's documents), and her counts agree screen
# by screen as the user's do. Every control is found by its text or name.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each step is written there.
# Usage: demo_counts_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="demo counts program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

# The colleagues only answer: no message of their own lands between two counts being compared.
export VELTO_DEMO_QUIET=1
# Tall enough for the notification centre's whole list.
screen_size=1280x1000
. "$(dirname "$0")/x_session.sh"
start_demo_program --no-start --find --window 1000 --env VELTO_CHAT_PLAIN_WS=1 \
    --logging 'velto.startup.debug=true;velto.router.debug=true;velto.work.debug=true;velto.home.debug=true'
routed() { grep -q "lokasi $1\$" "$work/program.log"; }
# The last count of that name the demo answered, and how many it has answered.
last_count() { grep "^count $1 " "$work/demo.log" | tail -n1 | cut -d' ' -f3; }
answers() { grep -c "^count $1 " "$work/demo.log" || true; }
answered_since() { [ "$(answers "$1")" -gt "$2" ]; }
# Waits for the next answer of a count after the mark given (its number of answers).
next_count() {
    poll 20 answered_since "$1" "$2" || fail "the program did not ask for $1 again"
    last_count "$1"
}
# Clicks the element named $1 until the router reports location $2 (5 tries).
click_to() {
    for attempt in 1 2 3 4 5; do
        click_element "$1"
        poll 5 routed "$2" && return 0
    done
    return 1
}
# What the sidebar's item (or Home's bell) is called while it counts $2 ($3: "baru" or "belum
# dibaca"); nothing is counted at 0.
counted() { if [ "$2" -gt 0 ]; then echo "$1, $2 $3"; else echo "$1"; fi; }

# Home, the chat list and the sidebar's "Pesan" from the same records; the bell from the
# notification counter the centre's list agrees with.
# Home (the sidebar's "Pesan" and the bell) as it loads (after the answers counted in $2 and $3),
# then the chat list and the notification centre: the same counts, on the screen as well.
compare_counts() {
    local step=$1 homes=${2:-0} bells=${3:-0} home bell chats chat lists list
    poll 30 answered_since home-chat "$homes" || fail "$step: Home did not load its summary"
    poll 30 answered_since bell "$bells" || fail "$step: Home did not ask for the notification counter"
    settle 2
    home=$(last_count home-chat)
    bell=$(last_count bell)
    wait_for_element "$(counted Pesan "$home" baru)" || fail "$step: the sidebar's \"Pesan\" does not count $home"
    wait_for_element "$(counted Notifikasi "$bell" baru)" ||
        fail "$step: the sidebar's \"Notifikasi\" does not count $bell"
    wait_for_element "$(counted Notifikasi "$bell" "belum dibaca")" || fail "$step: Home's bell does not count $bell"
    shot "counts-home-$step"
    chats=$(answers chat-rows)
    click_to Pesan /chat || fail "$step: the sidebar did not open the chat list"
    chat=$(next_count chat-rows "$chats")
    [ "$home" = "$chat" ] || fail "$step: Home and the sidebar say $home unread, the chat list $chat"
    settle 2
    shot "counts-chat-$step"
    lists=$(answers notification-list)
    click_to Notifikasi /notifications || fail "$step: the sidebar did not open the notifications"
    list=$(next_count notification-list "$lists")
    [ "$bell" = "$list" ] || fail "$step: the bell says $bell unread, the notification centre $list"
    wait_for_element "Belum dibaca · $list" || fail "$step: the centre's chip does not count $list unread"
    settle 2
    shot "counts-notifications-$step"
    echo "$step: chat $home, notifications $bell"
}

# The number that starts the name of the element whose name contains $1 ("10 hal perlu
# tindakan"), or nothing.
shown_number() { find_element "$1" --contains --name | sed -n 's/^\([0-9][0-9]*\) .*/\1/p' | grep .; }
# The number after "$1: " in the name of the first element whose name starts so ("Terlambat: 5").
labelled_number() { find_element "$1: " --contains --name | sed -n "s/^$1: \([0-9][0-9]*\).*/\1/p" | grep .; }
# The work tab's urgent items are the sidebar's "Kerja" badge and its "Mendesak" chip, and all
# its items the number Home's work card gives.
badge() { grep '^velto.work: badge [0-9]' "$work/program.log" | tail -n1 | sed 's/.* //'; }
work_agrees() {
    local urgent
    urgent=$(badge)
    find_element "$(counted Kerja "$urgent" baru)" >/dev/null && find_element "Mendesak · $urgent" >/dev/null
}
compare_work() {
    local step=$1 badges home_work
    badges=$(grep -c '^velto.work: badge [0-9]' "$work/program.log" || true)
    click_to Beranda / || fail "$step: the sidebar did not open Home"
    # The card sits below the banners and the day's card: the wheel over the banners brings it up.
    # The number is kept from the look that saw it: a second look can come while Home redraws.
    if ! home_work=$(poll 3 shown_number "hal perlu tindakan"); then
        wheel_element Kelola 3
        settle 1
        home_work=$(poll 20 shown_number "hal perlu tindakan") || fail "$step: Home shows no work count"
    fi
    click_to Kerja /work || fail "$step: the sidebar did not open the work tab"
    poll 20 bash -c "[ \$(grep -c '^velto.work: badge [0-9]' '$work/program.log') -gt $badges ]" ||
        fail "$step: the work badge was not set"
    poll 20 work_agrees || fail "$step: the sidebar's \"Kerja\" and the work tab's \"Mendesak\" differ from the badge $(badge)"
    wait_for_element "$home_work hal" || fail "$step: Home counts $home_work to act on, the work tab does not"
    # The headline is the sum of the counts under it: the demo gives the tab nothing without a
    # day (a pinned checklist still open would count in the headline alone).
    local late today soon
    late=$(poll 10 labelled_number Terlambat) || fail "$step: the work tab shows no overdue count"
    today=$(poll 10 labelled_number "Hari ini") || fail "$step: the work tab shows no count of today"
    soon=$(poll 10 labelled_number "3 hari ke depan") || fail "$step: the work tab shows no count of the next days"
    [ $((late + today + soon)) = "$home_work" ] ||
        fail "$step: the work tab's $home_work hal are not its $late + $today + $soon"
    work_total=$home_work
    settle 2
    shot "counts-work-$step"
    echo "$step: work $home_work ($late + $today + $soon), urgent $(badge)"
}

# The user as Profile and the Center hub name her: the same name and the same role; and her
# supervisor in the organisation structure.
compare_identity() {
    local step=$1
    click_to Profil /profile || fail "$step: the sidebar did not open Profile"
    wait_for_element "Dewi Contoh" --contains || fail "$step: Profile does not name the user"
    wait_for_element "Staf Administrasi" --contains || fail "$step: Profile does not give her role"
    settle 1
    shot "counts-profile-$step"
    click_to "Velto Center" /center-hub || fail "$step: the sidebar did not open the Center"
    wait_for_element "Staf Administrasi" || fail "$step: the Center hub gives the user another role"
    settle 1
    shot "counts-center-$step"
    # Her supervisor as the organisation structure names him, found through Ctrl+K (the leave
    # form's route names the same, as the office requests walk reads).
    local searches
    searches=$(grep -c 'lokasi /search$' "$work/program.log" || true)
    "$xtool" focus "$window" || fail "the window did not take the keyboard focus"
    for attempt in 1 2 3 4 5; do
        "$xtool" key ctrl+k
        poll 5 bash -c "[ \$(grep -c 'lokasi /search\$' '$work/program.log') -gt $searches ]" && break
        [ "$attempt" -lt 5 ] || fail "$step: Ctrl+K did not open the search screen"
    done
    settle 1
    "$xtool" type "struktur jabatan"
    # The hit's title is drawn with the typed words marked; its description reads whole.
    wait_for_element "Bagan unit & jabatan" --contains || fail "$step: search did not find the structure"
    settle 1
    "$xtool" key Down
    "$xtool" key Return
    poll 15 routed /people/structure || fail "$step: the first hit did not open the structure"
    wait_for_element "Atasan langsung: Eka Putri, Kepala SDM" ||
        fail "$step: the structure names another supervisor"
    settle 1
    shot "counts-structure-$step"
    # Its HR summary counts the staff the directory counts.
    click_element_until "Ringkasan SDM" GET /org/hr-summary --contains ||
        fail "$step: \"Ringkasan SDM\" did not open the HR summary"
    wait_for_element "Karyawan aktif: $(last_count people-active)" ||
        fail "$step: the HR summary does not count the $(last_count people-active) people of the directory"
    settle 1
    shot "counts-hr-summary-$step"
    echo "$step: Dewi Contoh, Staf Administrasi on Profile and the Center, reporting to Eka Putri"
}

# The directory counts the people the demo counts as still employed.
compare_people() {
    local step=$1 marks people
    marks=$(answers people-active)
    click_to Karyawan /people || fail "$step: the sidebar did not open the directory"
    people=$(next_count people-active "$marks")
    wait_for_element "$people karyawan" || fail "$step: the directory does not count $people people"
    settle 1
    shot "counts-people-$step"
    # The Center's employee directory holds the same staff.
    click_to "Velto Center" /center-hub || fail "$step: the sidebar did not open the Center"
    wheel_into_window "Direktori karyawan" || fail "$step: the hub shows no employee directory"
    settle 1
    click_element_until "Direktori karyawan" GET /center/api/v1/hris/employees ||
        fail "$step: \"Direktori karyawan\" did not open"
    wait_for_element "Karyawan · $people" || fail "$step: the Center's directory does not count $people"
    settle 1
    shot "counts-center-people-$step"
    click_element Kembali
    settle 1
    echo "$step: $people people in the directory and the Center"
}

# The marketing overview's campaigns and leads, as the campaign and lead records count them, and
# the leads board's total.
compare_marketing() {
    local step=$1 marks campaigns leads shown
    click_to "Velto Center" /center-hub || fail "$step: the sidebar did not open the Center"
    # The marketing section lies below the hub's first sections.
    wheel_into_window "Ringkasan marketing" || fail "$step: the hub shows no marketing overview"
    settle 1
    marks=$(answers campaigns-active)
    click_element_until_exact "Ringkasan marketing" GET /center/api/v1/marketing/overview ||
        fail "$step: \"Ringkasan marketing\" did not open its dashboard"
    campaigns=$(next_count campaigns-active "$marks")
    leads=$(last_count leads)
    wait_for_element "Kampanye aktif: $campaigns" ||
        fail "$step: the overview does not count the $campaigns campaigns still running"
    shown=$(poll 10 labelled_number "Leads · konversi") || fail "$step: the overview shows no leads"
    [ "$shown" = "$leads" ] || fail "$step: the overview counts $shown leads, the records $leads"
    settle 1
    shot "counts-marketing-$step"
    click_element Kembali
    settle 1
    wheel_into_window "Leads" || fail "$step: the hub shows no leads"
    settle 1
    click_element_until "Leads" GET /center/api/v1/marketing/leads/pipeline ||
        fail "$step: \"Leads\" did not open the pipeline"
    wait_for_element "Total leads: $leads" || fail "$step: the leads board does not hold $leads leads"
    settle 1
    shot "counts-leads-$step"
    click_element Kembali
    settle 1
    echo "$step: $campaigns campaigns running, $leads leads"
}

start_program
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
compare_counts start
chat_before=$(last_count chat-rows)
bell_before=$(last_count bell)
compare_work start
work_before=$work_total
compare_people start
compare_identity start
compare_marketing start

# Reading a conversation: Ctrl+K, its name, Enter on the first hit opens it, which reads it.
open_search_screen
"$xtool" type "ayu"
poll 15 requested GET /search || fail "the typed query did not reach the back-end"
settle 2
shot counts-search
"$xtool" key Down
"$xtool" key Return
poll 15 routed /chat/k_ayu || fail "Enter on the first hit did not open Ayu's conversation"
poll 15 requested POST /chat/api/conversations/k_ayu/read || fail "opening it did not read it"
settle 2
shot counts-conversation

# Reading a notification in the centre: a tap shows it beside the list and reads it; the chip
# counts one fewer.
lists=$(answers notification-list)
click_to Notifikasi /notifications || fail "the sidebar did not open the notifications"
unread=$(next_count notification-list "$lists")
settle 2
click_element_until "Tugas baru dari Rina Wulandari" POST /notifications/read ||
    fail "a tap on the task's notification did not read it"
wait_for_element "Belum dibaca · $((unread - 1))" || fail "reading a notification left the centre's count at $unread"
settle 1
shot counts-notification-read

# Approving a request: the approval's notification, its "Buka", the first request waiting,
# "Setujui (atasan)" and the dialog's "Setujui".
click_element_until "Pengajuan menunggu persetujuan Anda" POST /notifications/read ||
    fail "a tap on the approval's notification did not read it"
approvals=$(answers approvals)
click_element Buka
poll 20 answered_since approvals "$approvals" || fail "\"Buka\" did not open the approvals"
waiting=$(last_count approvals)
wait_for_element "$(counted Persetujuan "$waiting" menunggu)" || fail "the approvals tab does not count $waiting waiting"
settle 2
shot counts-approvals
click_element "Agus Pratama"
wait_for_element "Setujui (atasan)" || fail "the waiting request did not open"
settle 1
click_element "Setujui (atasan)"
wait_for_element "Setujui pengajuan" || fail "approving did not ask first"
settle 1
approvals=$(answers approvals)
click_element_until Setujui POST /center/api/v1/office/requests/ --last || fail "\"Setujui\" did not approve"
grep -q '^POST /center/api/v1/office/requests/[^/]*/approve$' "$work/demo.log" ||
    fail "the action sent was not an approval"
# Back on the approvals, one fewer waits, and the tab says so.
settle 1
click_element Kembali
settled() { answered_since approvals "$approvals" && [ "$(last_count approvals)" -lt "$waiting" ]; }
poll 20 settled || fail "the approval left $waiting requests waiting"
wait_for_element "$(counted Persetujuan "$(last_count approvals)" menunggu)" ||
    fail "the approvals tab does not count $(last_count approvals) waiting"
settle 2
shot counts-approved

# Acknowledging an announcement and approving a claim, both from the work tab.
click_to Kerja /work || fail "the sidebar did not open the work tab"
settle 2
click_element_until "Sudah baca" POST /announcements/ || fail "\"Sudah baca\" did not acknowledge the announcement"
grep -q '^POST /announcements/[^/]*/ack$' "$work/demo.log" || fail "the announcement was not acknowledged"
settle 2
click_element Tinjau
wait_for_element Setujui || fail "\"Tinjau\" did not open the claim"
settle 1
click_element Setujui
wait_for_element "Setujui pengajuan" || fail "approving the claim did not ask first"
settle 1
click_element_until Setujui PATCH /center/api/v1/hris/reimbursements/ --last || fail "the claim was not approved"
settle 2
shot counts-claim-approved

# The program again, signed in still: Home, the chat list and the centre agree on fewer.
"$xtool" close "$window" || fail "could not close the window"
poll 20 bash -c "! kill -0 $program_pid 2>/dev/null" || fail "the program did not exit"
homes=$(answers home-chat)
bells=$(answers bell)
start_program
compare_counts read "$homes" "$bells"
compare_work read
# The claim approved and the announcement acknowledged are off the work tab (the office request
# is the approvals tab's, not the work tab's).
[ "$work_total" = $((work_before - 2)) ] ||
    fail "acting on two of its items took the work tab from $work_before to $work_total"
compare_people read
compare_identity read
compare_marketing read
[ "$(last_count chat-rows)" -lt "$chat_before" ] || fail "reading a conversation left the chat count"
# The conversation's, the task's and the approval's notifications are read.
[ "$(last_count bell)" -le $((bell_before - 3)) ] ||
    fail "reading a conversation and a notification and approving left the bell at $(last_count bell) of $bell_before"

"$xtool" close "$window" || fail "could not close the window"
poll 20 bash -c "! kill -0 $program_pid 2>/dev/null" || fail "the program did not exit"

# The super admin on a home of her own: she is herself on every screen (her name, role and
# Diradiv code, none of Dewi's records), and her counts agree as the user's do.
mv "$work/home" "$work/home-user"
mkdir -p "$work/home/.local/share/Velto Duz"
cp "$work/home-user/.local/share/Velto Duz/window.ini" "$work/home/.local/share/Velto Duz/"
homes=$(answers home-chat)
bells=$(answers bell)
start_program
sign_in_with_code rina.admin
compare_counts admin "$homes" "$bells"
compare_work admin
not_showing "Undangan rapat koordinasi" || fail "admin: the work tab asks her to sign Dewi's letter"
click_to Profil /profile || fail "admin: the sidebar did not open Profile"
wait_for_element "Rina Admin" --contains || fail "admin: Profile does not name the super admin"
wait_for_element "Administrator Sistem" --contains || fail "admin: Profile does not give her role"
not_showing "Dewi Contoh" --contains || fail "admin: Profile shows Dewi"
settle 1
shot counts-profile-admin
click_to Beranda / || fail "admin: the sidebar did not open Home"
open_apps_grid_from_home
click_to Diradiv /absensi || fail "admin: the apps grid did not open Diradiv"
wait_for_element "DEMO-0002" --contains || fail "admin: Diradiv does not show her own code"
not_showing "DEMO-0001" --contains || fail "admin: Diradiv shows Dewi's code"
settle 1
shot counts-diradiv-admin
# Her ID card and her personal data are hers: her name and code on the card, and none of Dewi's
# documents among her own.
click_to Profil /profile || fail "admin: the sidebar did not open Profile"
poll 20 find_element "Kartu Identitas (ID Card)" >/dev/null || fail "admin: Profile has no ID card row"
click_element_until_exact "Kartu Identitas (ID Card)" GET /idcard/me ||
    fail "admin: the ID card row did not open her card"
wait_for_element "Rina Admin" --contains || fail "admin: her ID card does not name her"
wait_for_element "DEMO-0002" --contains || fail "admin: her ID card does not carry her code"
not_showing "Dewi Contoh" --contains || fail "admin: her ID card shows Dewi"
settle 2
shot counts-idcard-admin
click_element Kembali
poll 20 find_element "Data Pribadi Saya" >/dev/null || fail "admin: Profile showed no personal data row"
# The ID card row above it leaves the row at the window's lower edge: brought up first.
wheel_element "Ubah profil, foto & kanal login" 2
settle 1
click_element_until "Data Pribadi Saya" GET /personal/me || fail "admin: her personal data was not loaded"
poll 20 find_element "Setuju & lanjutkan" >/dev/null || fail "admin: the privacy notice did not show"
click_element "Saya menyetujui pemrosesan data pribadi"
click_element_until "Setuju & lanjutkan" POST /personal/me/consent || fail "admin: the consent was not sent"
poll 20 find_element "Lengkapi data Anda" >/dev/null || fail "admin: the data tab did not show"
click_element "Dokumen"
poll 10 find_element "Unggah dokumen" >/dev/null || fail "admin: the documents tab did not show"
wait_for_element "Belum ada dokumen" || fail "admin: Dewi's documents are listed as hers"
settle 2
shot counts-personal-admin
"$xtool" close "$window" || fail "could not close the window"
echo "demo counts program test: Home, the sidebar, the chat list, the work tab, the notifications, Profile," \
    "the Center, the directory and the marketing boards agreed before and after reading a conversation" \
    "and a notification, approving a request and a claim and acknowledging an announcement; the super" \
    "admin met her own records (her ID card and personal data too) with counts that agree"
