#!/usr/bin/env bash
# Vivu Vuzida as a person reaches it: VeltoOne under a private Xvfb against the demo back-end,
# signed in with the demo account's one-time code. Home shows the engagement card of the day;
# "Semua fitur" opens the apps grid, whose "Vivu Vuzida" opens the hub, which celebrates the two
# badges the user has not seen yet and reports them seen after the overlay closes. "Beri Kudos"
# sends kudos to two colleagues picked by name; the wall lists kudos; the badges screen shows the
# shelf with the competency badges, reporting the new one seen; a colleague celebrating today is
# greeted;
# a privacy switch is saved; the profile's shelf opens the badges, and a colleague's profile
# shows their badges and the way to give them kudos, which opens the composer for them. Every control is found by its
# name, and every step waits for the request or text that shows it landed. (The badges screen's
# pull is a touch and wheel-less drag the tool cannot make; its refusal text is tested beside the
# screen state.)
# With VELTO_SCREENSHOT_DIR set, pictures are written there.
# Usage: engagement_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="engagement program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
. "$(dirname "$0")/engage_walk.sh"
start_demo_program "${window_size[@]}" --find --logging 'velto.startup.debug=true;velto.router.debug=true'
shown() { grep -q "lokasi $1\$" "$work/program.log"; }
moves() { grep -c "lokasi " "$work/program.log" || true; }
moved_since() { [ "$(moves)" -gt "$1" ]; }
# Back to the page before: "Kembali" again while the router has not moved (a click on a page that
# is still coming in can be lost).
back() {
    local before attempt
    before=$(moves)
    for attempt in 1 2 3; do
        click_element "Kembali" --last
        poll 5 moved_since "$before" && break
    done
    settle 1
}

sign_in_with_code
poll 20 find_element "Hari ini" >/dev/null || fail "Home shows no engagement card"
shot engage-home

# The apps grid's "Vivu Vuzida" opens the hub, which celebrates the unseen badges once.
open_engage_hub
poll 20 find_element "LENCANA BARU · 1/2" >/dev/null || fail "the new badges were not celebrated"
shot engage-celebration
click_element "Berikutnya"
poll 10 find_element "LENCANA BARU · 2/2" >/dev/null || fail "the second badge did not follow"
requested POST /engage/badges/seen && fail "the badges were marked seen before the overlay closed"
click_element_until "Keren!" POST /engage/badges/seen || fail "the celebrated badges were not reported seen"
settle 1
shot engage-hub

# Kudos for two colleagues, picked by name.
# The composer has the hub's context already and asks for nothing: its page shows the click.
for attempt in 1 2 3; do
    click_element "Beri Kudos"
    poll 10 shown /engage/kudos/new && break
done
shown /engage/kudos/new || fail "the kudos composer did not open"
for name in "Ayu Lestari" "Budi Santoso"; do
    click_element "Tambah rekan"
    poll 15 requested GET /engage/people || fail "the colleague search did not run"
    click_element "$name" --last
    settle 1
done
# Seen by one chat group, chosen in the VeChat sheet.
click_in_window "Grup VeChat…"
poll 15 requested GET /chat/api/conversations || fail "the group sheet did not list the chats"
shot engage-group-picker
click_element "Tim Proyek Gudang" --last
poll 10 find_element "Tim Proyek Gudang" >/dev/null || fail "the group was not chosen"
click_in_window "Pesan apresiasi"
"$xtool" type "Terima kasih atas bantuannya minggu ini!"
settle 1
shot engage-composer
click_in_window_until "Kirim Kudos" POST /engage/kudos || fail "the kudos was not sent"
poll 15 shown /engage/kudos/kd_new_1 || fail "the composer did not give way to the new kudos"
# The composer's "sent" is read on the page that took its place.
poll 10 find_element "Kudos terkirim! 🎉" >/dev/null || fail "the kudos' sent toast was lost with its page"
poll 15 find_element "Tim Proyek Gudang" >/dev/null || fail "the kudos is not seen by the group"
poll 5 find_element "Lencana Ayu Lestari" >/dev/null || fail "a recipient's row shows no medal for their badges"
shot engage-kudos-detail

# The wall, paged from the demo.
back
poll 15 shown /engage || fail "back did not return to the hub"
click_in_window "Kudos. Apresiasi rekan"
poll 15 requested GET /engage/kudos || fail "the wall did not load"
poll 15 find_element "Dinding" >/dev/null || fail "the wall's tabs did not show"
shot engage-wall
back

# The badges screen: the own shelf with its statistics and the road to the next badges.
click_in_window "Lencana. Koleksi & progres"
poll 15 shown /engage/badges || fail "the badges screen did not open"
# The competency badges stand near the top, the shelf further down.
poll 15 find_element "Asesmen Kearsipan" >/dev/null || fail "the competency badges did not show"
wheel_into_window "Rak lencana" || fail "the shelf did not show"
poll 15 requested POST /assessment/badges/seen || fail "the new competency badge was not reported seen"
shot engage-badges
back

# A colleague celebrating today is greeted with a card.
click_in_window "Hari Spesial. Ulang tahun & masa kerja"
poll 15 requested GET /engage/celebrations || fail "the celebrations did not load"
click_element "Ucapkan" --last
poll 10 find_element "Kirim kartu" >/dev/null || fail "the greeting sheet did not open"
# The message field is labelled and counts its characters against the 300 allowed.
find_element "Ucapan" >/dev/null || fail "the greeting's field has no label"
find_element "/300" --contains >/dev/null || fail "the greeting's field shows no counter"
settle 1
shot engage-greeting
click_element_until "Kirim kartu" POST /engage/celebrations/greet || fail "the greeting was not sent"
poll 10 find_element "Terkirim" >/dev/null || fail "the greeted colleague was not marked"
shot engage-celebrations
back

# A privacy switch is saved at once.
click_in_window "Pengaturan. Privasi & ulang tahun"
poll 15 requested GET /engage/prefs || fail "the settings did not load"
click_in_window_until "Rayakan hari spesialku" PUT /engage/prefs || fail "the privacy switch was not saved"
shot engage-settings
back

# Not celebrated now, the special days say so; their "Ubah" opens the settings, where the switch
# goes back on, and the special days are read again once the settings close: the note is gone.
opted_out="Kamu memilih tidak ikut dirayakan — hari spesialmu tidak ditampilkan ke rekan."
click_in_window "Hari Spesial. Ulang tahun & masa kerja"
wait_for_element "$opted_out" || fail "the special days do not say the user is not celebrated"
click_element "Ubah"
poll 15 shown /engage/settings || fail "\"Ubah\" did not open the settings"
click_in_window_until "Rayakan hari spesialku" PUT /engage/prefs || fail "the switch was not saved again"
celebration_loads=$(count_exact GET /engage/celebrations)
back
poll 15 count_above count_exact GET /engage/celebrations "$celebration_loads" ||
    fail "the special days were not read again once the settings closed"
poll 15 not_showing "$opted_out" || fail "the special days still say the user is not celebrated"
shot engage-celebrations-back
back

# The profile's badge shelf opens the badges screen.
back_to_navigation
click_element "Profil" --last
wheel_into_window "Lencana & Streak" || fail "the profile shows no badge shelf"
shot engage-profile-shelf
click_in_window "Lencana & Streak"
poll 15 shown /engage/badges || fail "the shelf did not open the badges screen"
back

# A colleague's profile shows their badges and the way to give them kudos.
click_element_until "Karyawan" GET /people || fail "the directory was not loaded"
click_element "Cari karyawan"
"$xtool" type "ayu lestari"
poll 10 find_element "1 hasil" >/dev/null || fail "the search did not find the colleague"
badge_loads=$(count GET /engage/badges)
click_element "Ayu Lestari" --last
poll 20 count_above count GET /engage/badges "$badge_loads" || fail "the person's badges were not asked for"
poll 20 find_element "Lencana" >/dev/null || fail "the person shows no badges"
shot engage-person
poll 10 find_element "Beri Kudos" >/dev/null || fail "the person shows no kudos button"
# A second composer, on the context the first one cached, starts with her.
composers() { grep -c "lokasi /engage/kudos/new\$" "$work/program.log" || true; }
more_composers() { [ "$(composers)" -gt "$1" ]; }
composers_before=$(composers)
click_element "Beri Kudos" --last
poll 15 more_composers "$composers_before" ||
    fail "the person's kudos button did not open the composer"
poll 10 find_element "Hapus Ayu Lestari" >/dev/null || fail "the second composer did not start with the person"

"$xtool" close "$window" || fail "could not close the window"
echo "engagement program test: the hub celebrated the unseen badges once, kudos went to two" \
    "colleagues, the wall, the badge shelf, a greeting, a privacy switch and the home card" \
    "all showed"
