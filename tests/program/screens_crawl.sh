# The crawl of the screen walk (sourced by screens_walk.sh with "crawl"): on each screen, at 1280
# light, every enabled control the accessibility tree offers is pressed with the mouse, each from
# the screen as it opened, and then every control of what that press opened (a sheet, a dialog, a
# menu), one level deep, each from that surface freshly opened. The rows of a list also get a
# right click, and what their context menu offers is pressed the same way.
#
# A press has acted when it changed the route, showed named elements the screen did not show (a
# surface, a toast), sent a request to the demo, changed a state the tree shows (checked,
# selected, expanded, a value or a field's text), wrote the clipboard, wrote a file into the home,
# or handed a link to the desktop (the walk's own xdg-open). A file chooser that opens is answered
# with a fixture of the type it asks for (the chooser lists only those), and the pick must then
# act the same way. A press that does none of these fails; so does a QML message of ours in the
# log, as everywhere in the walk.
#
# What a screen's presses send to the demo changes its world: a screen whose presses sent a
# change is followed by a fresh demo (the same port, its world as it starts), so that the next
# screen meets what a person meets.

# Controls that are not pressed, each with the reason ("role|name" patterns, extended regular
# expressions matched against the whole of "role|name").
crawl_excluded=(
    # End the session the crawl runs in (the account menu's and the profile page's own); the
    # sign-out walks press them.
    'push button\|Keluar akun'
    'menu item\|Keluar akun'
    'push button\|Keluar dari Velto Duz'
)
# Requests that come on their own, whatever is pressed: the live stream and its reconnects, the
# counts and presence the shell refreshes, the program's reports about itself, and the walk's own
# hand on the demo.
crawl_background='^(GET /notifications/stream|GET /notifications/unread-count|GET /engage/polls/pinned|GET /chat/api/calls/history|GET /chat/api/presence|POST /chat/api/presence|POST /telemetry/|POST /analytics/events|POST /demo/walk/open|POST /chat/ws-ticket|GET /center/api/v1/notifications/unread-count|GET /me/features|POST /auth/refresh)'
# The roles a person presses; any other element that offers an action (a list's row) as well.
crawl_roles='^(push button|toggle button|check box|radio button|menu item|check menu item|radio menu item|page tab|link|combo box|switch|toggle switch|list item|table cell|tree item)$'
# Of controls alike (one role, one size, one column: the rows of a list), the first few are
# pressed; the rest do what they do on other data.
crawl_alike=3

crawl_pressed=0
crawl_acted=0
crawl_failed=0
crawl_skipped=0

# The showing elements with their states, actions and values (velto-screens state).
crawl_state() { XDG_RUNTIME_DIR=$work/runtime "$screens" state "$(cat "$work/bus")"; }

# The state once what shows stands still (a sheet that slides in, a list that still lays out):
# two readings alike, 10 at most. A click aimed by a reading of a moving surface lands beside.
crawl_still_state() {
    local last now tries
    last=$(crawl_state) || return 1
    for tries in 1 2 3 4 5 6 7 8 9 10; do
        sleep 0.05
        now=$(crawl_state) || return 1
        [ "$now" != "$last" ] || break
        last=$now
    done
    printf '%s\n' "$now"
}

# What the crawl compares to know a screen as it opened: each element's role, name and states
# (the keyboard focus left out), not where it stands.
crawl_signature() {
    awk -F'\t' '$1 != "tool tip" { s = $4; gsub(/F/, "", s); print $1 "\t" $3 "\t" s }' "$1" |
        sort | md5sum | cut -d' ' -f1
}

# The sidebar's right edge at a wide window (0 at a narrow one): what lies left of it is the
# shell's, pressed on the first screen alone.
crawl_left_of() {
    awk -F'\t' '$3 == "Pesan" || $3 ~ /^Pesan, / { split($2, r, " "); print r[1] + r[3]; found = 1; exit }
        END { if (!found) print 0 }' "$1"
}

# The controls of a state ($1) to press: enabled, showing inside the window, right of $2, of a
# pressed role or offering an action, none excluded, at most $crawl_alike alike. A line each:
# <role>\t<name>\t<occurrence of role and name in the state>\t<x y w h>\t<"row" or nothing>.
crawl_controls() {
    local state=$1 left=$2 excluded
    excluded=$(printf '%s\n' "${crawl_excluded[@]}" | paste -sd '|')
    awk -F'\t' -v left="$left" -v roles="$crawl_roles" -v excluded="^($excluded)\$" \
        -v alike="$crawl_alike" -v x0="$crawl_x0" -v y0="$crawl_y0" -v x1="$crawl_x1" -v y1="$crawl_y1" '
        { k = ++seen[$1 "\t" $3] }
        $4 !~ /E/ { next }
        $1 !~ roles { next }
        # A row is pressed when it offers a press (a row that only takes the focus shows).
        $1 ~ /^(list item|table cell|tree item)$/ && $5 !~ /(^|,)(Press|press|Toggle|toggle)(,|$)/ { next }
        # Fields take the keyboard: typing is no press.
        $1 ~ /^(entry|text|password text|spin button|slider|scroll bar|terminal)$/ { next }
        ($1 "|" $3) ~ excluded { next }
        {
            split($2, r, " ")
            cx = r[1] + r[3] / 2; cy = r[2] + r[4] / 2
            if (cx < left || cx < x0 || cx >= x1 || cy < y0 || cy >= y1) next
            shape = $1 " " r[1] " " r[3] " " r[4]
            if (++shapes[shape] > alike) next
            line[++lines] = $1 "\t" $3 "\t" k "\t" $2
            shape_of[lines] = shape
            wide[lines] = r[3] >= 300
        }
        # The last column: whether it is a row of a list (a list item, or one of several wide
        # controls alike), which is also asked for its context menu.
        END {
            for (i = 1; i <= lines; i++)
                print line[i] "\t" (line[i] ~ /^(list item|table cell|tree item)\t/ || (wide[i] && shapes[shape_of[i]] >= 2) ? "row" : "")
        }' "$state"
}

# Where the control ($1 role, $2 name, $3 occurrence) shows in the window in the state $4: the
# part of its place inside the window ("x y w h"), nothing when its middle lies outside.
crawl_place() {
    awk -F'\t' -v role="$1" -v name="$2" -v k="$3" \
        -v x0="$crawl_x0" -v y0="$crawl_y0" -v x1="$crawl_x1" -v y1="$crawl_y1" '
        $1 == role && $3 == name && ++n == k {
            split($2, r, " ")
            cx = r[1] + r[3] / 2; cy = r[2] + r[4] / 2
            if (cx < x0 || cx >= x1 || cy < y0 || cy >= y1) exit
            a = r[1] > x0 ? r[1] : x0; b = r[2] > y0 ? r[2] : y0
            c = r[1] + r[3] < x1 ? r[1] + r[3] : x1; d = r[2] + r[4] < y1 ? r[2] + r[4] : y1
            print a, b, c - a, d - b
            exit
        }' "$4"
}

# What changed between two states ($1 before, $2 after), for the record; nothing when nothing
# did. New names (a surface, a toast) first, then states, values and texts of the same element,
# then names that went (two at least: one alone can be a toast of a press before that faded).
crawl_tree_change() {
    awk -F'\t' '
        function key() { return $1 "\t" $3 "\t" (++n[FILENAME "\t" $1 "\t" $3]) }
        $1 == "tool tip" { next }
        NR == FNR { if ($3 != "") { had[$3] = 1; once[$1 "\t" $3]++ } s = $4; gsub(/F/, "", s); st[key()] = s "\t" $6; next }
        $3 != "" && !($3 in had) && !shown[$3]++ { if (added < 4) names = names (added ? "|" : "") $3; added++ }
        {
            k = key(); s = $4; gsub(/F/, "", s)
            if ((k in st) && st[k] != s "\t" $6 && !changed) {
                split(st[k], o, "\t")
                changed = "\"" $3 "\" " (o[1] != s ? o[1] "->" s : "value \"" o[2] "\"->\"" $6 "\"")
            }
        }
        $3 != "" { now[$3] = 1 }
        # A surface whose texts all show on the page already (the sheet of a person the chart
        # names) shows the same names once more.
        $3 != "" { twice[$1 "\t" $3]++ }
        END {
            # What went: a surface that closed (its "Batal"), a row taken away.
            for (name in had) if (!(name in now)) { gone++; if (gone <= 3) went = went (gone > 1 ? "|" : "") name }
            for (element in twice) if ((element in once) && twice[element] > once[element]) {
                split(element, e, "\t"); if (more < 3) mores = mores (more ? "|" : "") e[2]; more++
            }
            if (added) print "shows " added " new: " names
            else if (changed) print "changed " changed
            else if (more >= 2) print "shows " more " again: " mores
            else if (gone >= 2) print "took away " gone ": " went
        }' "$1" "$2"
}

# Whether the press moved what lies around the control ($1 role, $2 name, $3 occurrence) while
# the control stayed where it was, between the states $4 and $5: a scroller's list, a pager's
# page. (A control that moves itself only came into view.)
crawl_moved_around() {
    awk -F'\t' -v role="$1" -v name="$2" -v k="$3" '
        { key = $1 "\t" $3 "\t" (++n[FILENAME "\t" $1 "\t" $3]) }
        NR == FNR { at[key] = $2; if ($1 == role && $3 == name && n[FILENAME "\t" $1 "\t" $3] == k) own = $2; next }
        $1 == role && $3 == name && n[FILENAME "\t" $1 "\t" $3] == k && $2 != own { exit 1 }
        (key in at) && at[key] != $2 && $3 != "" { moved++ }
        END { exit !(moved >= 3) }' "$4" "$5"
}

# The signs of a press outside the window since the marks: a route, a request, a link, the
# clipboard, a file; the first one found, nothing when there is none.
crawl_outside_signs() {
    local line
    if routings_above "$crawl_routes"; then
        echo "went to $(last_location)"
        return 0
    fi
    line=$(tail -n +"$((crawl_demo_mark + 1))" "$work/demo.log" |
        grep -E '^(GET|POST|PUT|PATCH|DELETE) ' | grep -v -E "$crawl_background" | head -n 1 || true)
    if [ -n "$line" ]; then
        echo "sent $line"
        return 0
    fi
    if [ "$(wc -l <"$work/opened.log")" -gt "$crawl_links_mark" ]; then
        echo "handed $(tail -n 1 "$work/opened.log") to the desktop"
        return 0
    fi
    if [ "$(crawl_clipboard)" != "$crawl_clip_mark" ]; then
        echo "wrote the clipboard"
        return 0
    fi
    line=$(find "$work/home" -path "$work/home/.*" -prune -o -type f -newer "$work/crawl-mark" -print |
        head -n 1)
    if [ -n "$line" ]; then
        echo "wrote ${line#"$work/home/"}"
        return 0
    fi
    return 1
}

# The clipboard's text and the time its owner took it (a copy of the same text again is a copy).
crawl_clipboard() {
    {
        timeout 5 xclip -o -selection clipboard -t TIMESTAMP 2>/dev/null || true
        timeout 5 xclip -o -selection clipboard 2>/dev/null || true
    } | md5sum | cut -d' ' -f1
}

# Marks the logs, the clipboard and the home before a press, once the demo has had no request
# for half a second (what the page's opening asked is answered), 4 s at most.
crawl_mark() {
    local lines quiet=0 tries=0
    lines=$(screens_mark "$work/demo.log")
    while [ "$quiet" -lt 5 ] && [ "$tries" -lt 40 ]; do
        sleep 0.1
        tries=$((tries + 1))
        if [ "$(screens_mark "$work/demo.log")" = "$lines" ]; then
            quiet=$((quiet + 1))
        else
            lines=$(screens_mark "$work/demo.log")
            quiet=0
        fi
    done
    crawl_routes=$(routings)
    crawl_demo_mark=$(screens_mark "$work/demo.log")
    crawl_links_mark=$(wc -l <"$work/opened.log")
    crawl_clip_mark=$(crawl_clipboard)
    touch "$work/crawl-mark"
    # A file written in the second of the mark would not be newer.
    touch -d '-1 second' "$work/crawl-mark"
}

# Waits up to 5 s for a press's sign, the state before it being $1; prints the sign, fails
# without one. The state after goes to $work/crawl-after.tsv.
crawl_sign() {
    local before=$1 deadline=$((SECONDS + 5)) sign
    shift
    while :; do
        settle 1
        if sign=$(crawl_outside_signs); then
            crawl_state >"$work/crawl-after.tsv" || true
            echo "$sign"
            return 0
        fi
        crawl_state >"$work/crawl-after.tsv" || true
        sign=$(crawl_tree_change "$before" "$work/crawl-after.tsv")
        if [ -n "$sign" ]; then
            echo "$sign"
            return 0
        fi
        if [ $# -eq 3 ] && crawl_moved_around "$@" "$before" "$work/crawl-after.tsv"; then
            echo "moved what lies around it"
            return 0
        fi
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.3
    done
}

# Whether the state $1 shows the program's file chooser.
crawl_chooser_open() {
    grep -q -E $'^push button\t[^\t]*\t(Folder di atasnya|Pilih folder ini)\t' "$1"
}

# Answers the file chooser of the state $1 with the first fixture it lists (only files of the
# types asked show), or the folder it shows when it asks for a folder. Prints what was picked;
# fails when it lists nothing to pick (no fixture of the type asked), after cancelling it.
crawl_answer_chooser() {
    local state=$1 rect x y w h file
    rect=$(awk -F'\t' '$1 == "push button" && $3 == "Pilih folder ini" { print $2; exit }' "$state")
    if [ -n "$rect" ]; then
        read -r x y w h <<<"$rect"
        "$xtool" click-at $((x + w / 2)) $((y + h / 2))
        echo "the folder shown"
        return 0
    fi
    file=$(awk -F'\t' '$1 == "list item" && $3 ~ /^contoh\./ { print $2 "\t" $3; exit }' "$state")
    if [ -z "$file" ]; then
        find_element Batal --last >/dev/null && click_element Batal --last
        settle 1
        return 1
    fi
    read -r x y w h <<<"${file%%$'\t'*}"
    "$xtool" click-at $((x + w / 2)) $((y + h / 2))
    settle 1
    # A chooser of several files keeps the pick for "Buka", and takes every fixture it lists (a
    # collage wants two photos at least).
    if find_element Buka --last >/dev/null; then
        local more
        awk -F'\t' '$1 == "list item" && $3 ~ /^contoh\./ { print $2 "\t" $3 }' "$state" | tail -n +2 >"$work/crawl-more-fixtures.tsv"
        while IFS=$'\t' read -r rect more; do
            read -r x y w h <<<"$rect"
            "$xtool" click-at $((x + w / 2)) $((y + h / 2))
            file="$file, $more"
        done <"$work/crawl-more-fixtures.tsv"
        settle 1
        click_element Buka --last
    fi
    echo "${file#*$'\t'}"
}

# A screen that asks for its files as it opens shows the file chooser over itself at once: it is
# answered as after a press, and the screen then crawled as it stands with those files. The state
# file $1 is read again.
crawl_answer_opening_chooser() {
    crawl_chooser_open "$1" || return 0
    local picked
    if picked=$(crawl_answer_chooser "$1"); then
        echo "$crawl_location: its file chooser at opening, answered with $picked" >>"$work/steps.log"
    fi
    settle 2
    crawl_state >"$1" || true
}

# A page that a press left with changes not yet saved asks, as the crawl leaves it, whether they
# are to be thrown away: the crawl leaves every screen it pressed, so it answers that they are.
# The questions ("title pattern|the answer that leaves"):
crawl_leave_questions=(
    '^Buang .*\?$|Buang'
    '^Tutup editor\?$|Tutup'
)
# Answers the question that shows; fails when none does.
crawl_answer_leave_question() {
    local state question rect x y w h
    state=$(crawl_state 2>/dev/null) || return 1
    for question in "${crawl_leave_questions[@]}"; do
        rect=$(awk -F'\t' -v title="${question%|*}" -v answer="${question##*|}" '
            $1 == "dialog" && $3 ~ title { asked = 1; next }
            asked && $1 == "push button" && $3 == answer { print $2; exit }' <<<"$state")
        [ -n "$rect" ] || continue
        read -r x y w h <<<"$rect"
        echo "$(date +%T) crawl: its leave question answered with \"${question##*|}\"" >>"$work/steps.log"
        "$xtool" click-at $((x + w / 2)) $((y + h / 2)) || return 1
        settle 1
        return 0
    done
    return 1
}

# Opens the location ($1) as it opens for a person, from another page, so that what a press left
# on it is gone; then turns the wheel $2 times 3 steps. Fails when it does not open.
crawl_reopen() {
    local location=$1 turns=$2 away=/apps
    [ "${location%%\?*}" = /apps ] && away=/
    # A popup of the window's own outlives a change of page: Escape closes it first. On a page
    # with nothing open, Escape goes back (to the page opened before, often the one the crawl
    # goes away to): the way it went is let settle first, so that the page the walk finds
    # itself on is the one it stands on.
    "$xtool" key Escape
    settle 1
    # Escape on a page with changes asks first.
    crawl_answer_leave_question || true
    open_location "$away" || return 1
    settle 2
    open_location "$location" || return 1
    settle 3
    crawl_state >"$work/crawl-opened.tsv" && crawl_answer_opening_chooser "$work/crawl-opened.tsv"
    crawl_shell_to_top
    crawl_wheel "$turns"
    crawl_fresh_location=$location
    crawl_turn_now=$turns
    # What the page shows now is the page as it opens (a press may have added a row to it).
    crawl_state >"$work/crawl-turn-$turns.tsv" || true
}

# The sidebar a press scrolled down ("Lainnya di bawah") stays so from page to page, and the tree
# still places its entries scrolled out of sight where they stood: its "Kembali ke atas" takes it
# back up, so that a click lands on the entry the tree names.
crawl_shell_to_top() {
    local rect x y w h
    rect=$(crawl_state | awk -F'\t' -v left="${crawl_left:-0}" '
        $1 == "push button" && $3 == "Kembali ke atas" { split($2, r, " "); if (r[1] < left) { print $2; exit } }')
    [ -n "$rect" ] || return 0
    read -r x y w h <<<"$rect"
    "$xtool" click-at $((x + w / 2)) $((y + h / 2)) || true
    settle 1
}

crawl_wheel() {
    [ "$1" -gt 0 ] || return 0
    "$xtool" wheel "$window" $(((crawl_left + width) / 2)) 600 $((3 * $1)) || true
    settle 1
}

# Closes what a press left open over the page: Escape, when the route is still the location's and
# the page does not show as it opened (a layer over it). A press that went elsewhere is left to
# crawl_reopen.
crawl_close() {
    local page="$work/crawl-turn-${crawl_turn_now:-0}.tsv" routes
    [ "$(last_location)" = "${crawl_location%%\?*}" ] || return 0
    if [ -s "$page" ] && [ "$(crawl_signature <(crawl_state))" != "$(crawl_signature "$page")" ]; then
        routes=$(routings)
        "$xtool" key Escape
        settle 1
        if routings_above "$routes"; then crawl_fresh_location=""; fi
    fi
    return 0
}

# Makes the page the location as it opened, scrolled by $1 turns: the same elements in the same
# states, else opened again. Fails when it cannot be had.
crawl_ensure_fresh() {
    local turns=$1 now
    if [ "$crawl_fresh_location" = "$crawl_location" ] && [ "$crawl_turn_now" -eq "$turns" ] &&
        [ "$(last_location)" = "${crawl_location%%\?*}" ]; then
        now=$(crawl_state) || now=""
        [ "$(crawl_signature <(printf '%s\n' "$now"))" = "$(crawl_signature "$work/crawl-turn-$turns.tsv")" ] &&
            return 0
    fi
    crawl_reopen "$crawl_location" "$turns" || return 1
    return 0
}

# Records a press: where, what, and what it did or that it did nothing.
crawl_record() {
    local step=$1 role=$2 name=$3 result=$4
    printf '%s\t%s\t%s\t%s\n' "$step" "$role" "${name:-(no name)}" "$result" >>"$shots/crawl.tsv"
}

# Brings the control ($1 role, $2 name, $3 occurrence, at $5 in the state $4) clear of the page's
# header: the wheel turns the page back a step at a time, up to four, while the control's middle
# lies near the window's top; the state is read again after each. Prints where it is then
# (nothing when it went); a caller whose control moved has the page turned from how it opened.
# What is the header's does not move, and stays where it is.
crawl_clear_of_header() {
    local role=$1 name=$2 k=$3 state=$4 rect=$5 lower was x y w h
    for lower in 1 2 3 4; do
        read -r x y w h <<<"$rect"
        [ $((y + h / 2)) -lt $((crawl_y0 + 150)) ] && [ "$x" -ge "$crawl_left" ] || break
        "$xtool" wheel "$window" $(((crawl_left + width) / 2)) 600 -1 || break
        settle 1
        crawl_still_state >"$state" || break
        was=$rect
        rect=$(crawl_place "$role" "$name" "$k" "$state")
        [ -n "$rect" ] && [ "$rect" != "$was" ] || break
    done
    printf '%s\n' "$rect"
}

# Whether the middle of the control ($1 role, $2 name, $3 occurrence, at $5) lies under another
# control that the tree lists after it and that reaches beyond it, in the state $4: a bar along
# the window's foot over the page's last row (a control inside this one moves with it, and is no
# cover).
crawl_covered() {
    awk -F'\t' -v role="$1" -v name="$2" -v k="$3" -v rect="$5" -v roles="$crawl_roles" '
        BEGIN { split(rect, c, " "); cx = c[1] + c[3] / 2; cy = c[2] + c[4] / 2 }
        $1 == role && $3 == name && ++n == k { mine = 1; next }
        mine && $1 ~ roles && $4 ~ /E/ {
            split($2, r, " ")
            if (cx < r[1] || cx >= r[1] + r[3] || cy < r[2] || cy >= r[2] + r[4]) next
            if (r[1] >= c[1] && r[2] >= c[2] && r[1] + r[3] <= c[1] + c[3] && r[2] + r[4] <= c[2] + c[4]) next
            found = 1; exit
        }
        END { exit !found }' "$4"
}

# Brings the control ($1 role, $2 name, $3 occurrence, at $5 in the state $4) out from under a
# control over it (crawl_covered): the wheel turns what holds it on a step at a time, up to four,
# over the control's own top edge (its list, where a bar cuts the list's last row) or else over
# the page; the state is read again after each. Prints where it is then (nothing when it went).
crawl_clear_of_cover() {
    local role=$1 name=$2 k=$3 state=$4 rect=$5 step was at x y w h
    for step in 1 2 3 4; do
        crawl_covered "$role" "$name" "$k" "$state" "$rect" || break
        read -r x y w h <<<"$rect"
        was=$rect
        for at in "$((x + w / 2 - crawl_x0)) $((y + 2 - crawl_y0))" "$(((crawl_left + width) / 2)) 600"; do
            # shellcheck disable=SC2086
            "$xtool" wheel "$window" $at 1 || break
            settle 1
            crawl_still_state >"$state" || break 2
            rect=$(crawl_place "$role" "$name" "$k" "$state")
            [ "$rect" = "$was" ] || break
        done
        [ -n "$rect" ] && [ "$rect" != "$was" ] || break
    done
    printf '%s\n' "$rect"
}

# Whether the page as it opened has a control of the role $1 and the name $2 in one of its
# screenfuls.
crawl_page_own() {
    cat "$work"/crawl-turn-*.tsv 2>/dev/null |
        awk -F'\t' -v role="$1" -v name="$2" '$1 == role && $3 == name { found = 1; exit } END { exit !found }'
}

# Whether the control ($1 role, $2 name, $3 occurrence) is the chosen option of its group in the
# state $4, which a press leaves chosen: a chip or a segment shown selected, a radio button or a
# tab checked, or a control checked beside others alike on its row that are not (the track of a
# switcher). A switch or a check box that is on is no option: its press turns it off, which the
# tree shows.
crawl_chosen_option() {
    awk -F'\t' -v role="$1" -v name="$2" -v k="$3" '
        { line[NR] = $0 }
        $1 == role && $3 == name && ++n == k { mine = NR; states = $4; split($2, r, " "); y = r[2]; h = r[4] }
        END {
            if (!mine) exit 1
            if (states ~ /S/ || (states ~ /C/ && role ~ /^(page tab|radio button|radio menu item)$/)) exit 0
            if (states !~ /C/) exit 1
            for (i = 1; i <= NR; i++) {
                if (i == mine) continue
                split(line[i], f, "\t"); split(f[2], q, " ")
                if (f[1] == role && f[4] ~ /E/ && f[4] !~ /C/ && q[2] == y && q[4] == h) exit 0
            }
            exit 1
        }' "$4"
}

# Presses the control ($2 role, $3 name, $4 occurrence) in the state $1 and judges it; the step
# ($5) names where it was pressed from. Prints "opened" when the press showed a surface to go
# into (crawl_opened). $6: the mouse button (1, or 3 for a row's context menu, which need not act).
crawl_press_one() {
    crawl_opened=false
    local state=$1 role=$2 name=$3 k=$4 step=$5 button=${6:-1} rect x y w h sign picked label
    label="\"${name:-(no name)}\" ($role)"
    [ "$button" = 3 ] && label="the context menu of $label"
    rect=$(crawl_place "$role" "$name" "$k" "$state")
    # A page whose parts come in another order when it opens again (cards that load one by one)
    # has the control elsewhere: the wheel looks for it a step at a time.
    local steps
    for steps in 1 2 3 4 5 6 7 8 9 10 11 12; do
        [ -z "$rect" ] || break
        "$xtool" wheel "$window" $(((crawl_left + width) / 2)) 600 1 || break
        settle 1
        crawl_fresh_location=""
        crawl_still_state >"$state" || break
        rect=$(crawl_place "$role" "$name" "$k" "$state")
    done
    # On a page turned down (or opened again where it was left), a control near the window's top
    # can stand under the page's header (a list scrolled beneath a tab bar still shows in the
    # tree): the wheel brings it down a step at a time, up to four, until it is clear of the top;
    # what is the header's does not move, and is pressed where it is.
    # So can a control of the page's own that a press brought back into view (a list that grew
    # shorter turns the page up): pressed from what the press showed, it is the page's still.
    if [ -n "$rect" ] && [ "$button" = 1 ] &&
        { [[ $step != *" > "* ]] || crawl_page_own "$role" "$name"; }; then
        local cleared
        cleared=$(crawl_clear_of_header "$role" "$name" "$k" "$state" "$rect")
        [ "$cleared" = "$rect" ] || crawl_fresh_location=""
        rect=$cleared
    fi
    # A control under a bar at the window's foot would have the bar take its click.
    if [ -n "$rect" ] && [ "$button" = 1 ]; then
        local uncovered
        uncovered=$(crawl_clear_of_cover "$role" "$name" "$k" "$state" "$rect")
        [ "$uncovered" = "$rect" ] || crawl_fresh_location=""
        rect=$uncovered
    fi
    if [ -z "$rect" ]; then
        crawl_skipped=$((crawl_skipped + 1))
        crawl_record "$step" "$role" "$name" "not there on the page opened again"
        return 0
    fi
    read -r x y w h <<<"$rect"
    crawl_mark
    [ "$button" = 3 ] || crawl_pressed=$((crawl_pressed + 1))
    echo "$(date +%T) crawl: press $label on $step" >>"$work/steps.log"
    "$xtool" click-at $((x + w / 2)) $((y + h / 2)) "$button" || fail "could not click at $x,$y"
    # A tab or an option that is the chosen one already has nothing to do.
    if [ "$button" = 1 ] && [[ $role =~ ^(page tab|radio button|radio menu item)$ ]] &&
        awk -F'\t' -v role="$role" -v name="$name" -v k="$k" \
            '$1 == role && $3 == name && ++n == k { exit !($4 ~ /[CS]/) }' "$state"; then
        crawl_skipped=$((crawl_skipped + 1))
        crawl_record "$step" "$role" "$name" "the chosen one already"
        return 0
    fi
    if ! sign=$(crawl_sign "$state" "$role" "$name" "$k"); then
        if [ "$button" = 3 ]; then
            crawl_record "$step" "$role" "$name" "right click: no context menu"
            return 0
        fi
        if crawl_chosen_option "$role" "$name" "$k" "$state"; then
            crawl_skipped=$((crawl_skipped + 1))
            crawl_record "$step" "$role" "$name" "the chosen one already: pressing it changed nothing"
            return 0
        fi
        crawl_failed=$((crawl_failed + 1))
        crawl_in_a_row=$((crawl_in_a_row + 1))
        crawl_record "$step" "$role" "$name" "FAIL did nothing"
        cp "$state" "$shots/crawl-$crawl_pressed-before.tsv"
        cp "$work/crawl-after.tsv" "$shots/crawl-$crawl_pressed-after.tsv" 2>/dev/null || true
        screens_fail "$step: $label did nothing"
        import -window "$window" "$shots/crawl-$crawl_pressed-nothing.png"
        return 0
    fi
    if crawl_chooser_open "$work/crawl-after.tsv"; then
        if picked=$(crawl_answer_chooser "$work/crawl-after.tsv"); then
            if sign=$(crawl_sign "$state"); then
                sign="a file chooser, then $picked: $sign"
            else
                crawl_failed=$((crawl_failed + 1))
                crawl_record "$step" "$role" "$name" "FAIL picked $picked in its file chooser, which did nothing"
                screens_fail "$step: $label opened a file chooser, and the picked $picked did nothing"
                import -window "$window" "$shots/crawl-$crawl_pressed-pick.png"
                screens_check_since_marks "$step: $label"
                return 0
            fi
        else
            crawl_skipped=$((crawl_skipped + 1))
            crawl_record "$step" "$role" "$name" "a file chooser with no fixture of its type ($(awk -F'\t' '$3 == "Jenis berkas" { print $6 }' "$work/crawl-after.tsv"))"
            screens_check_since_marks "$step: $label"
            return 0
        fi
    fi
    [ "$button" = 3 ] || crawl_acted=$((crawl_acted + 1))
    crawl_in_a_row=0
    crawl_record "$step" "$role" "$name" "$sign"
    # VELTO_CRAWL_SHOTS: a picture after every press, to see what the record says.
    [ -z "${VELTO_CRAWL_SHOTS:-}" ] || import -window "$window" "$shots/crawl-$crawl_pressed-$button.png"
    screens_check_since_marks "$step: $label"
    case $sign in
    "shows "*) crawl_opened=true ;;
    # A surface that asks for its data as it opens has sent that first: what it shows a moment
    # later (three names at least) is gone into as well.
    "sent "*)
        local shown
        settle 1
        crawl_state >"$work/crawl-after.tsv" || true
        shown=$(crawl_tree_change "$state" "$work/crawl-after.tsv")
        if [[ $shown =~ ^shows\ ([0-9]+)\ new ]] && [ "${BASH_REMATCH[1]}" -ge 3 ]; then
            crawl_opened=true
        fi
        ;;
    esac
    return 0
}

# The controls of what a press opened: those of the state after it ($2) whose role and name the
# state before it ($1) did not have, inside the window. Lines as crawl_controls.
crawl_new_controls() {
    crawl_controls "$2" 0 | awk -F'\t' 'NR == FNR { had[$1 "\t" $3] = 1; next }
        !(($1 "\t" $2) in had)' "$1" -
}

# Presses every control of the screen at $crawl_location, and one level into what each opens.
crawl_screen() {
    local step=$1 first=$2 turn=0 before line role name k rect inner_file="$work/crawl-inner.tsv"
    local controls="$work/crawl-controls.tsv" left
    crawl_location=$location
    crawl_fresh_location=$location
    # Where the window stands on the screen: the tree's places are the screen's.
    read -r crawl_x0 crawl_y0 crawl_x1 crawl_y1 < <(xwininfo -id "$window" | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, x + w, y + h }')
    crawl_turn_now=0
    # The screenfuls of the screen before are not this one's.
    rm -f "$work"/crawl-turn-*.tsv
    crawl_state >"$work/crawl-fresh.tsv" || { screens_fail "$step: the tree could not be read"; return 0; }
    crawl_answer_opening_chooser "$work/crawl-fresh.tsv"
    cp "$work/crawl-fresh.tsv" "$work/crawl-turn-0.tsv"
    crawl_left=$(crawl_left_of "$work/crawl-fresh.tsv")
    left=$crawl_left
    $first && left=0
    # The screenfuls of the page: each turn of the wheel that shows something new adds its
    # controls, pressed from that turn.
    : >"$controls"
    crawl_controls "$work/crawl-turn-0.tsv" "$left" | sed 's/^/0\t/' >>"$controls"
    for turn in 1 2 3 4 5; do
        crawl_wheel 1
        crawl_state >"$work/crawl-turn-$turn.tsv" || break
        [ "$(cut -f3 "$work/crawl-turn-$turn.tsv" | sort | md5sum)" != \
            "$(cut -f3 "$work/crawl-turn-$((turn - 1)).tsv" | sort | md5sum)" ] || break
        crawl_turn_now=$turn
        crawl_controls "$work/crawl-turn-$turn.tsv" "$left" |
            awk -F'\t' 'NR == FNR { had[$2 "\t" $3] = 1; next } !(($1 "\t" $2) in had)' \
                "$controls" - | sed "s/^/$turn\t/" >>"$controls"
    done
    echo "$step: $(wc -l <"$controls") controls" >>"$work/steps.log"
    # A share (VELTO_CRAWL_SHARE) that ends before the screen's last press starts at a control
    # of its turn's, so that the shares after it reach the others.
    if [ -n "${VELTO_CRAWL_SHARE:-}" ] && [ -s "$controls" ]; then
        local from=$(((${turn_of_share:-0} * 7) % $(wc -l <"$controls")))
        { tail -n +"$((from + 1))" "$controls"; head -n "$from" "$controls"; } >"$controls.turned"
        mv "$controls.turned" "$controls"
    fi
    crawl_in_a_row=0
    while IFS=$'\t' read -r turn role name k rect row; do
        [ -n "$role" ] || continue
        # Presses that one after another do nothing, on the page opened again each time: what
        # stands over the window (a surface that outlived its page) takes them; the rest of the
        # screen would say the same.
        if [ "$crawl_in_a_row" -ge 4 ]; then
            screens_fail "$step: four presses in a row did nothing; the rest of the screen is left (something stands over the page: see the last picture)"
            crawl_record "$step" "" "" "the rest of the screen left: four presses in a row did nothing"
            break
        fi
        [ -n "${VELTO_CRAWL_DEADLINE:-}" ] && [ "$SECONDS" -ge "$VELTO_CRAWL_DEADLINE" ] && break
        crawl_ensure_fresh "$turn" || { screens_fail "$step: could not open it again"; return 0; }
        crawl_still_state >"$work/crawl-before.tsv" || continue
        local buttons=1
        # A row of a list is also asked for its context menu (the actions its swipe offers).
        [ "$row" = row ] && buttons="1 3"
        local button
        for button in $buttons; do
            [ "$button" = 1 ] || { crawl_ensure_fresh "$turn" || return 0; crawl_still_state >"$work/crawl-before.tsv" || continue; }
            crawl_press_one "$work/crawl-before.tsv" "$role" "$name" "$k" "$step" "$button"
            crawl_after_press
            ! $crawl_crashed || return 0
            $crawl_opened || continue
            # One level deep: each control of what opened, from it opened afresh.
            crawl_new_controls "$work/crawl-before.tsv" "$work/crawl-after.tsv" >"$inner_file"
            local iline inner_role inner_name inner_k inner_rect
            while IFS=$'\t' read -r inner_role inner_name inner_k inner_rect _; do
                [ -n "$inner_role" ] || continue
                [ -n "${VELTO_CRAWL_DEADLINE:-}" ] && [ "$SECONDS" -ge "$VELTO_CRAWL_DEADLINE" ] && break
                crawl_ensure_fresh "$turn" || return 0
                crawl_still_state >"$work/crawl-before.tsv" || continue
                local rect_outer
                rect_outer=$(crawl_place "$role" "$name" "$k" "$work/crawl-before.tsv")
                [ -n "$rect_outer" ] || continue
                [ "$button" != 1 ] ||
                    rect_outer=$(crawl_clear_of_header "$role" "$name" "$k" "$work/crawl-before.tsv" "$rect_outer")
                [ -n "$rect_outer" ] || continue
                read -r x y w h <<<"$rect_outer"
                "$xtool" click-at $((x + w / 2)) $((y + h / 2)) "$button"
                crawl_fresh_location=""
                if ! poll 5 crawl_shows "$inner_role" "$inner_name" "$inner_k"; then
                    crawl_skipped=$((crawl_skipped + 1))
                    crawl_record "$step > \"${name:-(no name)}\"" "$inner_role" "$inner_name" "not there when it opened again"
                    continue
                fi
                settle 1
                crawl_still_state >"$work/crawl-surface.tsv" || continue
                crawl_press_one "$work/crawl-surface.tsv" "$inner_role" "$inner_name" "$inner_k" \
                    "$step > \"${name:-(no name)}\""
                crawl_after_press
                ! $crawl_crashed || return 0
            done <"$inner_file"
        done
    done <"$controls"
    crawl_close
    return 0
}

crawl_shows() {
    crawl_state >"$work/crawl-poll.tsv" 2>/dev/null || return 1
    [ -n "$(crawl_place "$1" "$2" "$3" "$work/crawl-poll.tsv")" ]
}

# After a press: a sign-out is signed in again (the crawl goes on), and the page counts as
# changed until it is seen as it opened.
crawl_after_press() {
    # A press that ended the program ends the crawl of its screen, naming the press; the walk
    # starts the program again for the next screen.
    if ! kill -0 "$program_pid" 2>/dev/null; then
        screens_fail "$(tail -n 1 "$shots/crawl.tsv" | cut -f1-3 | tr '\t' ' '): the program ended after this press"
        crawl_record "$crawl_location" "" "" "FAIL the program ended"
        crawl_crashed=true
        return 0
    fi
    if [ "$(last_location)" = /login ]; then
        screens_fail "$crawl_location: a press signed the walk out"
        sign_in_with_code
        poll 20 requested GET /me/features || true
        settle 2
        crawl_fresh_location=""
    fi
    [ "$(last_location)" = "${crawl_location%%\?*}" ] || crawl_fresh_location=""
    return 0
}

# Whether the screen's presses sent a change to the demo (since line $1 of its log).
crawl_changed_world() {
    tail -n +"$(($1 + 1))" "$work/demo.log" | grep -E '^(POST|PUT|PATCH|DELETE) ' |
        grep -v -E "$crawl_background" | grep -q .
}

# A fresh demo on the same port, its world as it starts; waits until the program listens to its
# live stream again (its reconnect comes after a second or two).
crawl_restart_demo() {
    local rest=${base#http://} port mark
    port=${rest%%/*}
    port=${port#*:}
    kill "$demo_pid" 2>/dev/null || true
    wait "$demo_pid" 2>/dev/null || true
    mark=$(screens_mark "$work/demo.log")
    : >"$work/demo-again.out"
    "$demo" --port "$port" >"$work/demo-again.out" 2>>"$work/demo.log" &
    demo_pid=$!
    pids+=("$demo_pid")
    poll 20 grep -q '^http://127.0.0.1:' "$work/demo-again.out" || fail "the demo did not start again on port $port"
    poll 60 sh -c "tail -n +$((mark + 1)) '$work/demo.log' | grep -q '^GET /notifications/stream'" ||
        fail "the program did not listen to the fresh demo's live stream"
    echo "$(date +%T) crawl: a fresh demo" >>"$work/steps.log"
    crawl_restarts=$((crawl_restarts + 1))
}
crawl_restarts=0
crawl_crashed=false
crawl_program_restarts=0

crawl_signed_in() { [ "$(last_location)" != /login ]; }

# The program started again after a screen ended it, signed in when it shows the sign-in (its
# session may come back from the keyring by itself); the crawl goes on from the next screen.
crawl_restart_program() {
    local lines routes
    lines=$(screens_mark "$work/program.log")
    routes=$(routings)
    [ ! -s "$work/bus.panel" ] || kill "$(cat "$work/bus.panel")" 2>/dev/null || true
    echo "$(date +%T) crawl: the program starts again" >>"$work/steps.log"
    launch_program
    poll 60 sh -c "tail -n +$((lines + 1)) '$work/program.log' | grep -q '^velto.startup: first frame'" ||
        fail "the program started again showed no first frame"
    poll 30 routings_above "$routes" || fail "the program started again opened no page"
    # The session the keyring kept comes back a moment after the sign-in shows.
    if ! poll 10 crawl_signed_in; then
        sign_in_with_code
        poll 20 requested GET /me/features || true
    fi
    settle 2
    crawl_fresh_location=""
    crawl_program_restarts=$((crawl_program_restarts + 1))
}

# The fixtures a file chooser is answered with, in the home it opens on: one of each type the
# screens ask for.
crawl_fixtures() {
    local data=$here/../../tools/demo_backend/data
    cp "$data/chat_denah.jpg" "$work/home/contoh.jpg"
    cp "$data/chat_photo.png" "$work/home/contoh.png"
    cp "$data/chat_rekap.pdf" "$work/home/contoh.pdf"
    cp "$data/chat_video.webm" "$work/home/contoh.webm"
    printf 'nama,jumlah\nDewi,3\n' >"$work/home/contoh.csv"
    printf 'Catatan contoh\n' >"$work/home/contoh.txt"
    printf '{"contoh": true}\n' >"$work/home/contoh.json"
    # A link handed to the desktop is written down instead of opening a browser.
    mkdir -p "$work/bin"
    printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s/opened.log"\n' "$work" >"$work/bin/xdg-open"
    chmod +x "$work/bin/xdg-open"
    : >"$work/opened.log"
}

# The crawl's figures, for the walk's end.
crawl_summary() {
    echo "$test_name: crawled ${#locations[@]} screens: $crawl_pressed presses, $crawl_acted acted, $crawl_failed did nothing, $crawl_skipped not pressed (listed in crawl.tsv), $crawl_restarts fresh demos, $crawl_program_restarts program restarts, $((SECONDS - started)) s"
}
