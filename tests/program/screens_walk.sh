#!/usr/bin/env bash
# Every screen of the route table, as a person opens it: VeltoOne under a private Xvfb against the
# demo back-end, beside a desktop's notification service (velto-fake-panel on the program's bus),
# signed in at the keyboard. Each row of core/router/routes.json the account may open (a row with
# a parameter takes a demo record from the table below) is opened the way a tapped notification
# opens a page: the demo pushes a notification with that location, and the panel clicks it. The
# screen is looked at 1280 and 420 wide, light and dark (the window resized, the desktop's colour
# scheme changed, in one running program); at 1280 light and at 420 dark each menu, drop-down and
# filter the screen offers (the "Lainnya" and option buttons, the combo boxes) is opened by one
# click and closed again with Escape, which leaves the screen where it was. Then Escape goes
# back.
# A screen fails on a QML runtime error in the program's log, on an unserved request in the
# demo's log, on the not-available page, on a page that shows nothing, and on a menu button that
# opens nothing; the walk goes on and lists every failure at its end. A screenshot of each screen
# and each opened menu goes to screens-<account>-<part> in $VELTO_SCREENSHOT_DIR, else in the
# folder the walk runs in; screens.txt there lists the screens opened.
# With "crawl" after the part, each screen is instead looked at 1280 light alone and every
# control on it is pressed (screens_crawl.sh says how a press is judged); VELTO_CRAWL_SHARE=n
# crawls n of the part's screens only, a share that turns with the checkout's commit count (or
# VELTO_CRAWL_TURN), and VELTO_CRAWL_SECONDS ends the presses after that many seconds.
# Usage: screens_walk.sh <VeltoOne> <velto-demo-backend> <velto-xtool> <velto-screens>
#            <velto-fake-panel> <account: dewi|admin> <part>/<parts> [crawl]
set -euo pipefail
program=$1
demo=$2
xtool=$3
screens=$4
panel=$5
account=$6
part=${7%/*}
parts=${7#*/}
mode=${8:-look}
case $mode in look | crawl) ;; *) echo "unknown mode $mode (look or crawl)" >&2; exit 2 ;; esac
test_name="screen walk ($account, part $part of $parts)"
[ "$mode" = crawl ] && test_name="screen crawl ($account, part $part of $parts)"
here=$(dirname "$0")
routes_file=$here/../../core/router/routes.json
demo_account=$here/../../tools/demo_backend/data/demo_account.json

screen_size=1280x900
. "$here/x_session.sh"
. "$here/screens_checks.sh"
require_tools Xvfb xwininfo dbus-run-session gnome-keyring-daemon dbus-send import
if [ "$mode" = crawl ]; then
    . "$here/screens_crawl.sh"
    require_tools xclip
fi

# A folder of each part's own: parts run side by side.
shots=${VELTO_SCREENSHOT_DIR:-$PWD}/screens-$account-$part
rm -rf "$shots"
mkdir -p "$shots"
# The logs stay beside the pictures, for whoever reads a failure later; then the walk ends as
# every walk does, failing on a QML fault anywhere in the program's log (sign-in, going back and
# closing included, which no screen's own check reads).
# (The trap runs under set -e: nothing in it may fail before the processes are ended.)
trap 'walk_status=$?; cp "$work"/*.log "$shots/" 2>/dev/null || true; finish "$walk_status"' EXIT

case $account in
dewi) account_file=$demo_account ;;
admin)
    # The super admin signs in with its own identifier and the demo's code.
    account_file=$work/superadmin_account.json
    login=$(tr -d '\n' <"$demo_account" | sed -n 's/.*"logins": *\["\([^"]*\)".*/\1/p')
    code=$(sed -n 's/.*"code": *"\([0-9]*\)".*/\1/p' "$demo_account")
    printf '{"identifiers": ["%s"], "otp": {"code": "%s"}}\n' "$login" "$code" >"$account_file"
    ;;
*) fail "unknown account $account" ;;
esac

# The demo asks for a signed-in user's token, as the server does: the walk's own account's, since
# the super admin's world is one of her own (the user's token comes first in the file, hers last).
tokens=$(grep -o '"access_token": *"[^"]*"' "$demo_account" | sed 's/.*: *"\([^"]*\)"/\1/')
if [ "$account" = admin ]; then token=$(tail -n 1 <<<"$tokens"); else token=$(head -n 1 <<<"$tokens"); fi
[ -n "$token" ] || fail "no access token in $demo_account"

# A demo record for each parameter of a route row: the row's path with its ":id" replaced.
declare -A record=(
    [/chat/stickers/:id]=/chat/stickers/pk_semangat
    [/chat/:id]=/chat/k_ayu
    [/chat/:id/info]=/chat/g_proyek/info
    [/people/:id]=/people/usr_ayu
    [/mail/messages/:id]=/mail/messages/m-312
    [/engage/kudos/:id]=/engage/kudos/kd_100
    [/engage/polls/:id]=/engage/polls/poll_demo
    [/engage/events/:id]=/engage/events/ev_townhall
    [/engage/events/:id/edit]=/engage/events/ev_townhall/edit
    [/engage/tournaments/:id]=/engage/tournaments/t-suit
    [/office/timesheet/weeks/:id]=/office/timesheet/weeks/w-201
    [/office/requests/:id]=/office/requests/r-101
    [/center/letters/:id]=/center/letters/501
    [/center/reimbursements/:id]=/center/reimbursements/rb-35
    [/center/projects/:id]=/center/projects/41
    [/center/assets/:id]=/center/assets/ast-01
    [/center/crm/clients/:id]=/center/crm/clients/c-1
    [/notes/:id]=/notes/note_demo00000000000000000001
    [/travel/:id]=/travel/4
)
# Rows the walk does not open, with the reason: each is an action, not a screen to look at.
declare -A not_opened=(
    [/login]="the sign-in screen, which a signed-in user is never sent to"
    [/chat/:id/call]="places a call to the colleague"
    [/meet/now]="starts a meeting"
)
# Pages of a feature's route group beyond its root (the group's view decides what its sub-paths
# show), opened after the rows.
group_pages=(/activity/act-100 /activity/settings /calendar/holidays /calendar/subscribe
    /insights/projects/41 "/mobility?tab=review")
# The super admin's console: its other tabs, a colleague's features and a role.
admin_pages=(/superadmin?tab=1 /superadmin?tab=2 /superadmin?tab=3 /superadmin?tab=4
    /superadmin/preview/demo-user-0002 /superadmin/roles/7)
# The sheets and dialogs of a screen that a button of its own opens (its name), beyond the menus
# every screen is searched for; "name>text" types text into what opened and presses Return, and
# "a;b" takes the first of the names that shows.
declare -A sheets=(
    [/calendar/holidays]="Libur perusahaan"
    [/games]="Gabung kode;Gabung dengan kode>AB12CD"
)
# The presses that open a page of another feature ("location|name": the page), each as its
# screen's layout has it; a press that opens a page of its own feature (below the location's first
# part) is a look as well, and any other press that leaves the page fails.
declare -A press_pages=(
    ["/|Kelola"]=/banners/admin
    ["/work|Tambah pengingat"]=/reminders
    ["/work|Tambah catatan"]=/notes/new
)
# The presses that change their page in place instead of opening a surface over it
# ("location|name"), where one new element is enough and the same button again ends what it began:
# the note's "Sunting" turns the note into its editor and "Selesai" in its place ends the editing
# (Escape there leaves the note, as its back arrow does, having saved it); "tab": the press shows
# another tab of the page, which stays as it is (a tab is no layer that Escape closes).
declare -A press_in_place=(
    ["/notes/note_demo00000000000000000001|Sunting"]=again
    ["/center/projects/41|Kelola"]=tab
)
# Rows that only the super admin may open, and that the walk opens as the super admin alone.
admin_only='^/(superadmin|widgets/android|feature-off)$'

# The locations of this account and part: every row of the table in its order, dealt round the
# parts in turn.
locations=()
declare -A seen_location=()
index=0
while IFS=$'\t' read -r path kind screen; do
    [ "$kind" = redirect ] && continue
    [ -n "${not_opened[$path]:-}" ] && continue
    if [[ $path =~ $admin_only ]]; then
        [ "$account" = admin ] || continue
    else
        [ "$account" = dewi ] || continue
    fi
    location=$path
    if [[ $path == *:* ]]; then
        location=${record[$path]:-}
        [ -n "$location" ] || fail "no demo record for the route $path (add one to the table)"
    fi
    # Two rows of one path (a page and the feature group behind it) open one screen.
    [ -z "${seen_location[$location]:-}" ] || continue
    seen_location[$location]=1
    index=$((index + 1))
    [ $(((index - 1) % parts + 1)) -eq "$part" ] || continue
    # VELTO_SCREENS_ONLY (a pattern of locations) narrows a run down while a screen is mended.
    [ -z "${VELTO_SCREENS_ONLY:-}" ] || [[ $location =~ $VELTO_SCREENS_ONLY ]] || continue
    locations+=("$location")
done < <("$screens" routes "$routes_file")
if [ "$account" = dewi ]; then extra_pages=("${group_pages[@]}"); else extra_pages=("${admin_pages[@]}"); fi
for location in "${extra_pages[@]}"; do
    index=$((index + 1))
    [ $(((index - 1) % parts + 1)) -eq "$part" ] || continue
    [ -z "${VELTO_SCREENS_ONLY:-}" ] || [[ $location =~ $VELTO_SCREENS_ONLY ]] || continue
    locations+=("$location")
done
[ "${#locations[@]}" -gt 0 ] || fail "no route to open"
# A share of the crawl: n screens, from a place that moves on with every commit, so that runs
# after one another press every screen in turn.
# It turns through the screens whose whole crawl is clean (crawl_share.txt), so that a share
# fails on a press that stopped acting, not on one that never did.
if [ "$mode" = crawl ] && [ -n "${VELTO_CRAWL_SHARE:-}" ]; then
    clean=()
    for location in "${locations[@]}"; do
        grep -qxF -- "$location" "$here/crawl_share.txt" && clean+=("$location")
    done
    [ "${#clean[@]}" -gt 0 ] || fail "no screen of crawl_share.txt among the routes"
    locations=("${clean[@]}")
    turn=${VELTO_CRAWL_TURN:-$(git -C "$here" rev-list --count HEAD 2>/dev/null || echo 0)}
    turn_of_share=$turn
    share=()
    for index in $(seq 0 $((VELTO_CRAWL_SHARE - 1))); do
        [ "$index" -lt "${#locations[@]}" ] || break
        share+=("${locations[$(((turn * VELTO_CRAWL_SHARE + index) % ${#locations[@]}))]}")
    done
    locations=("${share[@]}")
fi

# The part's screens, for the crawl's summary to name those a part stopped early had not reached.
printf '%s\n' "${locations[@]}" >"$shots/locations.txt"

start_demo_program --no-start --bus none --logging 'velto.startup.debug=true;velto.router.debug=true'
if [ "$mode" = crawl ]; then
    crawl_fixtures
    # The walk's own xdg-open takes the links the program hands to the desktop.
    run+=(PATH="$work/bin:$PATH")
fi
# The panel and the program share one private bus with an unlocked throw-away keyring; the bus's
# address goes to $work/bus for the element lookups, and the accessibility bus starts first.
mkfifo "$work/panel.in"
run+=(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
# Starts the program beside the panel (the crawl starts it again after a press ended it); its
# log goes on in program.log.
launch_program() {
    "${run[@]}" dbus-run-session --config-file="$(walk_bus_config)" -- sh -c \
        'printf "%s\n" "$DBUS_SESSION_BUS_ADDRESS" >"$5.part" && mv "$5.part" "$5" &&
         dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
             org.a11y.Bus.GetAddress >/dev/null &&
         printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null &&
         { "$1" <"$2" >"$3" 2>&1 & echo $! >"$5.panel" && exec "$4"; }' \
        sh "$panel" "$work/panel.in" "$work/panel.log" "$program" "$work/bus" >>"$work/program.log" 2>&1 &
    program_pid=$!
    pids+=("$program_pid")
    exec 5>"$work/panel.in"
    poll 60 window_id "Velto Duz" >/dev/null || fail "the window \"Velto Duz\" did not appear"
    window=$(window_id "Velto Duz")
}
launch_program

sign_in_with_code
poll 20 requested GET /me/features || fail "the feature set was not loaded"
poll 20 requested GET /notifications/stream || fail "the program did not listen to its live stream"
settle 2

routed() { grep -c "lokasi $1\$" "$work/program.log" || true; }
routed_above() { [ "$(routed "$1")" -gt "$2" ]; }
routings() { grep -c '\[router\] lokasi ' "$work/program.log" || true; }
routings_above() { [ "$(routings)" -gt "$1" ]; }
notified() { grep -q "^notify [0-9]*: $1 |" "$work/panel.log"; }

# The desktop's colour scheme, as its settings portal announces a change (1 dark, 2 light).
scheme() {
    DBUS_SESSION_BUS_ADDRESS=$(cat "$work/bus") dbus-send --session --type=signal \
        /org/freedesktop/portal/desktop org.freedesktop.portal.Settings.SettingChanged \
        string:org.freedesktop.appearance string:color-scheme "variant:uint32:$1"
}
# The window at a width and light or dark; it starts light, whatever the palette says.
width=1280
theme=light
scheme 2
set_variant() {
    local changed=false
    if [ "$1" != "$width" ]; then
        "$xtool" resize "$window" "$1" 900 || fail "could not resize the window to $1"
        width=$1
        changed=true
    fi
    if [ "$2" != "$theme" ]; then
        if [ "$2" = dark ]; then scheme 1; else scheme 2; fi
        theme=$2
        changed=true
    fi
    # A screen's first look is at the width and theme the one before it ended with, where the
    # window has settled already since the screen opened.
    if $changed; then settle 2; fi
}

# POSTs the JSON $2 to the demo's path $1 with the user's token, through bash's own socket (the
# demo listens on 127.0.0.1); succeeds on a 200.
demo_post() {
    local rest=${base#http://} hostport answer
    hostport=${rest%%/*}
    exec 6<>"/dev/tcp/${hostport%:*}/${hostport#*:}" || return 1
    printf 'POST /%s%s HTTP/1.1\r\nHost: %s\r\nAuthorization: Bearer %s\r\nContent-Type: application/json\r\nContent-Length: %d\r\nConnection: close\r\n\r\n%s' \
        "${rest#*/}" "$1" "$hostport" "$token" "${#2}" "$2" >&6
    IFS= read -r answer <&6 || true
    exec 6>&-
    [[ $answer == "HTTP/1."?" 200"* ]]
}

# Opens a location as a tapped notification does: the demo pushes it, the panel clicks it. A
# click the program has not taken within its time (one in a few hundred, when another
# notification comes at the same moment) is made again on a new notification.
opened=0
open_location() {
    local location=$1 path=${1%%\?*} before title try
    # A notification of the page that shows already opens nothing new.
    if [ "$(grep '\[router\] lokasi ' "$work/program.log" | tail -n 1)" = "velto.router: [router] lokasi $path" ]; then
        echo "$(date +%T) already on $location" >>"$work/steps.log"
        return 0
    fi
    before=$(routed "$path")
    # A click on the notification is now and then lost while the machine is loaded (two cores,
    # a walk beside): a third notification, then a longer wait.
    for try in 1 2 3; do
        opened=$((opened + 1))
        title="Layar $opened"
        demo_post /demo/walk/open "{\"route\": \"$location\", \"title\": \"$title\"}" ||
            fail "the demo did not take the location $location"
        if ! poll 15 notified "$title"; then
            screens_fail "$location: its notification did not show"
            return 1
        fi
        echo "open $title" >&5
        if poll $((try < 3 ? 10 : 20)) routed_above "$path" "$before"; then
            echo "$(date +%T) opened $location" >>"$work/steps.log"
            return 0
        fi
        # A page the crawl left with changes beneath asks before the way there removes it.
        if [ "$mode" = crawl ] && crawl_answer_leave_question &&
            poll 10 routed_above "$path" "$before"; then
            echo "$(date +%T) opened $location" >>"$work/steps.log"
            return 0
        fi
    done
    screens_fail "$location: did not open"
    return 1
}

# The showing elements of the window (role, place, name; tab-separated).
tree() { "$screens" tree "$(cat "$work/bus")"; }

# Whether what shows is the not-available page or a page with nothing on it.
check_page() {
    local step=$1 page=$2
    if grep -q $'\tBelum tersedia$' "$page"; then
        screens_fail "$step: shows the not-available page"
        return 0
    fi
    # A load that failed shows its error with a way to try again: the demo lacks what the
    # screen asks for.
    local error
    error=$(awk -F'\t' '$3 == "Coba lagi" { print last; exit } $1 == "label" && $3 != "" { last = $3 }' "$page")
    if grep -q $'\tCoba lagi$' "$page"; then
        screens_fail "$step: shows a load error (\"$error\")"
    fi
    # Elements of the page itself: named, and right of the sidebar when there is one.
    local left=0 named
    if [ "$width" -ge 900 ]; then
        left=$(awk -F'\t' '$3 == "Pesan" || $3 ~ /^Pesan, / { split($2, r, " "); print r[1] + r[3]; exit }' "$page")
        [ -n "$left" ] || left=0
    fi
    named=$(awk -F'\t' -v left="$left" '$3 != "" { split($2, r, " "); if (r[1] >= left) n++ } END { print n + 0 }' "$page")
    [ "$named" -ge 3 ] || screens_fail "$step: the page shows nothing ($named named elements)"
    return 0
}

# The menu buttons of a page: the "Lainnya" and option icon buttons, filters and sorting, and
# the combo boxes, the first of each name ("x y w h<TAB>name" a line). A button that shows its
# name as text is a choice ("Lainnya" among the kinds of a form) unless it filters or sorts;
# "Lainnya di bawah" scrolls the sidebar on and opens nothing.
openers() {
    awk -F'\t' '
        NR == FNR {
            if ($1 == "label") labels[$3] = labels[$3] "|" $2
            next
        }
        function labelled(name, rect,    parts, n, i, r, b) {
            split(rect, b, " ")
            n = split(labels[name], parts, "|")
            for (i = 2; i <= n; i++) {
                split(parts[i], r, " ")
                if (r[1] >= b[1] && r[2] >= b[2] && r[1] + r[3] <= b[1] + b[3] && r[2] + r[4] <= b[2] + b[4])
                    return 1
            }
            return 0
        }
        ($1 == "push button" || $1 == "toggle button") &&
            $3 ~ /^(Lainnya|Menu lainnya|Menu |Opsi( |$)|Aksi |Kelola (polling|acara))/ &&
            $3 != "Lainnya di bawah" && !labelled($3, $2) ||
        ($1 == "push button" || $1 == "toggle button") && $3 ~ /^(Filter|Saring|Urutkan)/ ||
        ($1 == "push button" || $1 == "list item") && $3 ~ /^Pilih (tanggal|waktu|jam)/ ||
        $1 == "combo box" {
            if (!seen[$3]++) print $2 "\t" $3
        }' "$1" "$1"
}

# Whether the window shows a name now that the page ($1, its elements) did not, or more named
# elements than it: what a click opened (a menu's entries, a dialog's title, the one entry of a
# drop-down that repeats what it shows), not the page merely moved.
opened_something() {
    tree | awk -F'\t' '
        NR == FNR { if ($3 != "") { had[$3] = 1; before++ } next }
        $3 != "" { now++; if (!($3 in had)) found = 1 }
        END { exit !(found || now > before) }' "$1" -
}

# Opens each menu of the page once and closes it: Escape closes what opened, and the page stays.
walk_menus() {
    local step=$1 page=$2 slug=$3 rect name x y w h moved count=0 routes
    while IFS=$'\t' read -r rect name; do
        [ -n "$rect" ] || continue
        read -r x y w h <<<"$rect"
        count=$((count + 1))
        routes=$(routings)
        echo "$(date +%T) click \"$name\" on $step" >>"$work/steps.log"
        "$xtool" click-at $((x + w / 2)) $((y + h / 2)) || fail "could not click at $x,$y"
        settle 2
        if routings_above "$routes"; then
            screens_fail "$step: \"$name\" left the page instead of opening a menu"
            "$xtool" key Escape
            settle 2
            continue
        fi
        # A first click can only bring the button into view (a row of chips scrolls to it): once
        # more where it stands now.
        moved=$(tree | awk -F'\t' -v name="$name" '$3 == name && $1 != "label" && !found { print $2; found = 1 }')
        if [ -n "$moved" ] && [ "$moved" != "$rect" ]; then
            read -r x y w h <<<"$moved"
            "$xtool" click-at $((x + w / 2)) $((y + h / 2)) || fail "could not click at $x,$y"
            settle 2
        fi
        if ! opened_something "$page"; then
            screens_fail "$step: \"$name\" opened nothing"
            continue
        fi
        import -window "$window" "$shots/$slug-menu-$count.png"
        "$xtool" key Escape
        settle 2
        if routings_above "$routes"; then
            screens_fail "$step: Escape after \"$name\" left the page instead of closing the menu"
            return 0
        fi
    done < <(openers "$page")
    return 0
}

# Opens the screen's own sheets of the table above, each by its button, and closes each again:
# what was typed is submitted with Return, and a page that opens then is left with Escape.
walk_sheets() {
    local step=$1 page=$2 slug=$3 location=$4 entry name text rect x y w h routes count=0
    local IFS='|'
    for entry in ${sheets[$location]:-}; do
        IFS=' '
        name=${entry%%>*}
        text=""
        [[ $entry == *">"* ]] && text=${entry#*>}
        count=$((count + 1))
        # The first of the names ("a;b") that shows: a narrow window can offer the same sheet
        # through a button of its own.
        rect=$(awk -F'\t' -v names="$name" 'BEGIN { n = split(names, want, ";") }
            $1 != "label" { for (i = 1; i <= n; i++) if ($3 == want[i] && !(i in at)) at[i] = $2 }
            END { for (i = 1; i <= n; i++) if (i in at) { print at[i]; exit } }' "$page")
        if [ -z "$rect" ]; then
            screens_fail "$step: no \"$name\" to open its sheet with"
            continue
        fi
        read -r x y w h <<<"$rect"
        routes=$(routings)
        echo "$(date +%T) click \"$name\" on $step" >>"$work/steps.log"
        "$xtool" click-at $((x + w / 2)) $((y + h / 2)) || fail "could not click at $x,$y"
        settle 2
        if ! opened_something "$page"; then
            screens_fail "$step: \"$name\" opened nothing"
            continue
        fi
        import -window "$window" "$shots/$slug-sheet-$count.png"
        if [ -n "$text" ]; then
            "$xtool" type "$text"
            "$xtool" key Return
            settle 2
            import -window "$window" "$shots/$slug-sheet-$count-typed.png"
            # The answer opened a page (a typed code's room): Escape leaves it again. A sheet
            # that closed with the answer needs nothing more.
            if routings_above "$routes"; then
                routes=$(routings)
                "$xtool" key Escape
                poll 5 routings_above "$routes" || true
                settle 2
                continue
            fi
            opened_something "$page" || continue
        fi
        "$xtool" key Escape
        settle 2
    done
    return 0
}

# The buttons of a page that start a new thing or open a sheet, a form or a dialog: named with
# one of the verbs the screens give them, or "+" ("x y w h<TAB>name" a line, the first of each
# name, or the last with $4 = 1, right of the sidebar, and none of the names in $3,
# "|"-separated, pressed already). Left out: what acts at once instead of opening ("Atur ulang"
# resets, "Buat ulang" and "Buat laporan sekarang" run a job, "Tambah 15 menit" moves a time,
# "Tambah ke memori" adds what was typed, "Buat tautan langganan" makes the link on the page,
# "Tambah zona di lokasi saya sekarang" takes the place where the machine is, a stepper's "Tambah"
# counts up; "Tambahkan" names the submit of what was typed), what opens the web browser ("Atur di
# Center web"), a tab that counts what is new ("Baru 6"), and the menus walk_menus opens already.
openers_of_new() {
    awk -F'\t' -v left="$2" -v done="$3" -v last="${4:-0}" '
        BEGIN { k = split(done, d, "|"); for (i = 1; i <= k; i++) pressed[d[i]] = 1 }
        # A stepper: "Tambah X" beside "Kurangi X" counts up at once.
        NR == FNR { if ($3 ~ /^Kurangi /) stepper["Tambah " substr($3, 9)] = 1; next }
        ($3 in stepper) { next }
        ($1 == "push button" || $1 == "toggle button") &&
            $3 ~ /^(Tambah|Buat|Baru|Tulis|Unggah|Atur|Pengaturan|Kelola|Ubah|Sunting|Edit|Undang|Ajukan|Impor|Tautkan)( |$)|^\+( |$)/ &&
            $3 !~ /^(Atur ulang|Buat ulang|Buat lagi|Buat laporan sekarang|Tambah [0-9]+ menit|Tambah ke |Tambah zona di lokasi|Buat tautan|Baru [0-9]+$|Kelola (polling|acara))|di Center web$/ {
            split($2, r, " ")
            if (r[1] < left || ($3 in pressed)) next
            if (!($3 in at)) order[++n] = $3
            # The last of a name where the page stands under a surface: the elements of the
            # surface come after those of the page in the tree.
            if (!($3 in at) || last) at[$3] = $2
        }
        END { for (i = 1; i <= n; i++) print at[order[i]] "\t" order[i] }' "$1" "$1"
}

# The named elements of the window now that the page ($1, its elements) did not show, one a line.
new_names() {
    tree | awk -F'\t' 'NR == FNR { if ($3 != "") had[$3] = 1; next }
        $3 != "" && !($3 in had) && !seen[$3]++ { print $3 }' "$1" -
}

# Whether half or more of the names on standard input (what a press opened) show now: the surface
# is still open. The page under it may have changed meanwhile (a list that reloaded, a count the
# surface showed as well), so the page's own names say nothing, and one name is not enough.
still_shown() {
    cat >"$work/press-names.txt"
    tree | awk -F'\t' 'NR == FNR { if ($0 != "" && !($0 in want)) { want[$0] = 1; n++ } next }
        ($3 in want) && !seen[$3]++ { found++ }
        END { exit !(n > 0 && 2 * found >= n) }' "$work/press-names.txt" -
}

# Checks the logs since the marks of the screen and moves the marks on, naming what was done.
screens_check_since_marks() {
    screens_check_logs "$1" "$program_mark" "$demo_mark"
    program_mark=$(screens_mark "$work/program.log")
    demo_mark=$(screens_mark "$work/demo.log")
}

# The location the router went to last.
last_location() { grep '\[router\] lokasi ' "$work/program.log" | tail -n 1 | sed 's/.*lokasi //'; }

# Presses one opener (its place $5, its name $6) of the page ($2, its elements) once: it must open
# a surface with at least 3 named elements of its own (a form's title, its fields and buttons) on
# the page, or a page of the screen's feature (its new thing, its settings) or one press_pages
# names; Escape, or the surface's own close where the key did not close it, takes the page back.
# What a press writes in the logs is that press's. The press and what it opened go to presses.txt.
press_opener() {
    local step=$1 page=$2 shot=$3 location=$4 rect=$5 name=$6 x y w h routes names shown went close
    read -r x y w h <<<"$rect"
    routes=$(routings)
    echo "$(date +%T) press \"$name\" on $step" >>"$work/steps.log"
    "$xtool" click-at $((x + w / 2)) $((y + h / 2)) || fail "could not click at $x,$y"
    settle 2
    if routings_above "$routes"; then
        went=$(last_location)
        names=$(tree | awk -F'\t' '$3 != "" { n++ } END { print n + 0 }')
        # A page of the same feature (its new thing, its settings), or one the table names.
        local area=${location#/}
        area=/${area%%[/?]*}
        if { [[ $went == "$area/"* ]] || [ "${press_pages[${location%%\?*}|$name]:-}" = "$went" ]; } &&
            [ "$names" -ge 3 ]; then
            printf '%s\t%s\t%s\n' "$location" "$name" "the page $went" >>"$shots/presses.txt"
            import -window "$window" "$shot.png"
        else
            printf '%s\t%s\t%s\n' "$location" "$name" "left the page for $went" >>"$shots/presses.txt"
            screens_fail "$step: \"$name\" left the page for $went instead of opening on it"
        fi
        # Escape closes what the page opened on its own first (a new thing's editor), then
        # goes back.
        local tries
        for tries in 1 2 3; do
            routes=$(routings)
            "$xtool" key Escape
            poll 5 routings_above "$routes" || true
            settle 2
            [ "$(last_location)" != "${location%%\?*}" ] || break
        done
        screens_check_since_marks "$step: \"$name\""
        if [ "$(last_location)" != "${location%%\?*}" ]; then
            screens_fail "$step: Escape after \"$name\" did not come back to the page"
            press_lost=true
        fi
        return 0
    fi
    names=$(new_names "$page")
    shown=$(grep -c . <<<"$names" || true)
    # What opens after a request or a file chooser's first listing comes a moment later.
    local wait
    for wait in 1 2 3 4 5; do
        [ "$shown" -eq 0 ] || break
        sleep 1
        names=$(new_names "$page")
        shown=$(grep -c . <<<"$names" || true)
    done
    printf '%s\t%s\t%s\n' "$location" "$name" \
        "$shown new: $(head -n 4 <<<"$names" | paste -sd '|')" >>"$shots/presses.txt"
    if [ "$shown" -eq 0 ]; then
        screens_fail "$step: \"$name\" opened nothing"
    elif [ "$shown" -lt 3 ] && [ -z "${press_in_place[${location%%\?*}|$name]:-}" ]; then
        screens_fail "$step: \"$name\" opened an empty surface ($shown named elements: $(paste -sd '|' <<<"$names"))"
    fi
    import -window "$window" "$shot.png"
    # The openers of what opened (a sheet's "Tambah"), once each, one level deep.
    if [ "$shown" -gt 0 ] && [ "${press_depth:-0}" -eq 0 ]; then
        # What opened: the elements the page did not show, by role, place and name (a sheet's
        # "Tambah" beside the page's own).
        local surface="$work/press-surface.tsv" inner=0 inner_rect inner_name
        tree | awk 'NR == FNR { had[$0] = 1; next } !($0 in had)' "$page" - >"$surface" || true
        press_depth=1
        while IFS=$'\t' read -r inner_rect inner_name; do
            [ -n "$inner_rect" ] || continue
            # Inside a form, "Buat" and "Ajukan" name its submit and "Tambah opsi" adds a row to
            # it: only a sheet's own "Tambah" opens again.
            [[ $inner_name =~ ^(Tambah|\+)$ ]] || continue
            inner=$((inner + 1))
            tree >"$work/press-under.tsv" || true
            press_opener "$step: \"$name\"" "$work/press-under.tsv" "$shot-$inner" "$location" \
                "$inner_rect" "$inner_name"
        done < <(openers_of_new "$surface" 0 "$name" 1)
        press_depth=0
    fi
    case "$shown:${press_in_place[${location%%\?*}|$name]:-}" in
    0:*) ;;
    *:again)
        "$xtool" click-at $((x + w / 2)) $((y + h / 2)) || fail "could not click at $x,$y"
        settle 2
        ! still_shown <<<"$names" ||
            screens_fail "$step: \"$name\" again did not end what it began"
        shown=0
        ;;
    # The page shows another tab now: the places of its openers are gone.
    *:tab) shown=0 press_lost=true ;;
    esac
    if [ "$shown" -gt 0 ]; then
        "$xtool" key Escape
        settle 2
        # A field of a form that has the keyboard takes the first Escape; a surface that keeps
        # Escape for itself closes with its own button.
        for close in Escape Tutup Batal; do
            still_shown <<<"$names" || break
            if [ "$close" = Escape ]; then
                "$xtool" key Escape
            else
                find_element "$close" --last >/dev/null || continue
                click_element "$close" --last
            fi
            settle 2
        done
        if still_shown <<<"$names"; then
            import -window "$window" "$shot-open.png"
            screens_fail "$step: what \"$name\" opened did not close with Escape"
            "$xtool" key Escape
            settle 2
        fi
        if routings_above "$routes"; then
            screens_fail "$step: Escape after \"$name\" left the page"
            press_lost=true
            routes=$(routings)
            "$xtool" key Escape
            poll 5 routings_above "$routes" || true
            settle 2
        fi
    fi
    screens_check_since_marks "$step: \"$name\""
}

# Presses each opener of the page once, the page's lower screenfuls included: the wheel brings
# them into the window a few steps at a time until the page shows nothing new, and takes the page
# back to its top at the end.
walk_presses() {
    local step=$1 page=$2 slug=$3 location=$4 rect name count=0 left=0 pressed="" turn turned=0
    local view="$work/press-page.tsv" before
    if [ "$width" -ge 900 ]; then
        left=$(awk -F'\t' '$3 == "Pesan" || $3 ~ /^Pesan, / { split($2, r, " "); print r[1] + r[3]; exit }' "$page")
        [ -n "$left" ] || left=0
    fi
    # A screen that is a form itself names its submit "Buat ..." or "Ajukan": nothing to press.
    [[ ${location%%\?*} =~ /(new|edit)$ ]] && return 0
    # The collage asks for its photos as it opens: its page stands under the picker, whose
    # modal dim takes any press on the page ("Tambah foto" among them) until a choice is made.
    [ "${location%%\?*}" = /editor/collage ] && return 0
    screens_check_since_marks "$step"
    cp "$page" "$view"
    press_lost=false
    for turn in $(seq 1 12); do
        while IFS=$'\t' read -r rect name; do
            [ -n "$rect" ] || continue
            count=$((count + 1))
            pressed+="|$name"
            press_opener "$step" "$view" "$shots/$slug-press-$count" "$location" "$rect" "$name"
            # Off its page, the places of the openers left mean nothing.
            $press_lost && return 0
            # What the press changed on the page (a new row) counts as the page's.
            tree >"$view" || return 0
        done < <(openers_of_new "$view" "$left" "$pressed")
        # The next screenful: the page has more below when the wheel moves what shows.
        before=$(cut -f3 "$view" | sort | md5sum)
        "$xtool" wheel "$window" $(((left + width) / 2)) 600 3 || break
        settle 1
        tree >"$view" || return 0
        [ "$(cut -f3 "$view" | sort | md5sum)" != "$before" ] || break
        turned=$((turned + 1))
    done
    if [ "$turned" -gt 0 ]; then
        "$xtool" wheel "$window" $(((left + width) / 2)) 600 $((-3 * turned - 3)) || true
        settle 1
    fi
    return 0
}

# Looks at the screen in the window as it stands: a screenshot, the page check, the menus.
look() {
    local location=$1 slug=$2 menus=$3 presses=$4 step page
    step="$location ($width $theme)"
    page="$work/page.tsv"
    tree >"$page" || { screens_fail "$step: the window's elements could not be read"; return 0; }
    import -window "$window" "$shots/$slug-$width-$theme.png"
    cp "$page" "$shots/$slug-$width-$theme.tsv"
    check_page "$step" "$page"
    if $menus; then
        walk_menus "$step" "$page" "$slug-$width-$theme"
        walk_sheets "$step" "$page" "$slug-$width-$theme" "$location"
    fi
    if $presses; then walk_presses "$step" "$page" "$slug-$width-$theme" "$location"; fi
    return 0
}

# The four looks in an order that changes one thing at a time, turned round on every other
# screen; menus are opened at 1280 light and at 420 dark.
forward=("1280 light" "1280 dark" "420 dark" "420 light")
backward=("420 light" "420 dark" "1280 dark" "1280 light")

started=$SECONDS
: >"$shots/screens.txt"
: >"$shots/presses.txt"
number=0
# The crawl: each screen at 1280 light, every control pressed; a screen whose presses changed the
# demo's world is followed by a fresh demo.
if [ "$mode" = crawl ]; then
    : >"$shots/crawl.tsv"
    [ -z "${VELTO_CRAWL_SECONDS:-}" ] || VELTO_CRAWL_DEADLINE=$((SECONDS + VELTO_CRAWL_SECONDS))
    first=true
    for location in "${locations[@]}"; do
        [ -n "${VELTO_CRAWL_DEADLINE:-}" ] && [ "$SECONDS" -ge "$VELTO_CRAWL_DEADLINE" ] && break
        number=$((number + 1))
        program_mark=$(screens_mark "$work/program.log")
        demo_mark=$(screens_mark "$work/demo.log")
        world_mark=$demo_mark
        if open_location "$location"; then
            echo "$location" >>"$shots/screens.txt"
            settle 3
            page="$work/page.tsv"
            tree >"$page" || true
            check_page "$location (1280 light)" "$page"
            import -window "$window" "$shots/$(printf '%03d' "$number")-crawl.png"
            crawl_screen "$location" "$first"
            first=false
            if ! $crawl_crashed && ! kill -0 "$program_pid" 2>/dev/null; then
                screens_fail "$location: the program ended while its screen was crawled"
                crawl_crashed=true
            fi
            if ! $crawl_crashed; then
                back_routes=$(routings)
                "$xtool" key Escape
                "$xtool" sync "$window" || fail "the window did not take the key"
                poll_tries 20 routings_above "$back_routes" || true
                settle 1
                # A screen its presses left with changes asks before it goes.
                if ! routings_above "$back_routes" && crawl_answer_leave_question; then
                    poll_tries 20 routings_above "$back_routes" || true
                    settle 1
                fi
            fi
        elif ! kill -0 "$program_pid" 2>/dev/null; then
            screens_fail "$location: the program ended as the screen opened"
            crawl_crashed=true
        fi
        screens_check_logs "$location" "$program_mark" "$demo_mark"
        if crawl_changed_world "$world_mark"; then crawl_restart_demo; fi
        # A screen that ended the program failed; the crawl goes on with the next one in a
        # program started again.
        if $crawl_crashed; then
            crawl_restart_program
            crawl_crashed=false
        fi
    done
    locations=("${locations[@]:0:$number}")
fi
[ "$mode" = crawl ] && locations_to_look=() || locations_to_look=("${locations[@]}")
for location in "${locations_to_look[@]}"; do
    number=$((number + 1))
    slug=$(printf '%03d-%s' "$number" "$(echo "${location#/}" | tr -c 'A-Za-z0-9_-' '-' | sed 's/-*$//')")
    [ "$slug" = "$(printf '%03d-' "$number")" ] && slug="${slug}home"
    program_mark=$(screens_mark "$work/program.log")
    demo_mark=$(screens_mark "$work/demo.log")
    back_routes=$(routings)
    if open_location "$location"; then
        echo "$location" >>"$shots/screens.txt"
        settle 3
        if [ $((number % 2)) -eq 1 ]; then order=("${forward[@]}"); else order=("${backward[@]}"); fi
        for variant in "${order[@]}"; do
            set_variant $variant
            menus=false presses=false
            [ "$variant" = "1280 light" ] || [ "$variant" = "420 dark" ] && menus=true
            [ "$variant" = "1280 light" ] && presses=true
            look "$location" "$slug" $menus $presses
        done
        screens_check_logs "$location" "$program_mark" "$demo_mark"
        # Back to where the screen was opened from, so that the pages do not pile up.
        back_routes=$(routings)
        "$xtool" key Escape
        # The router logs where it went as it takes the key: once the window has taken it, a
        # second tells a page that went back from one that has nowhere to go (an area's own
        # first page).
        "$xtool" sync "$window" || fail "the window did not take the key"
        poll_tries 20 routings_above "$back_routes" || true
        settle 1
    else
        screens_check_logs "$location" "$program_mark" "$demo_mark"
    fi
done
echo "$test_name: ${#locations[@]} screens in $((SECONDS - started)) s" >>"$shots/screens.txt"

"$xtool" close "$window" || fail "could not close the window"
if [ "$mode" = crawl ]; then crawl_summary | tee -a "$shots/screens.txt"; fi
screens_finish
[ "$mode" = crawl ] || echo "$test_name: ${#locations[@]} screens opened, each at 1280 and 420, light and dark"
