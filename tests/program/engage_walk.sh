# Steps the engagement walks share; sourced after x_session.sh, with the router's log on.

# A tall screen and a window as tall, so that most of what a walk clicks shows without
# scrolling; VELTO_SCREEN_SIZE ("420x860") asks for another screen, which the window then fills
# at the program's own first size.
screen_size=${VELTO_SCREEN_SIZE:-1280x2240}
window_size=(--window 2200)
[ -n "${VELTO_SCREEN_SIZE:-}" ] && window_size=()

# Home to the engagement hub through the apps grid's "Vivu Vuzida". The grid's section of that
# name stands above its tile, and in a narrow window the tile is not made until it scrolls near:
# the grid is narrowed to the hub first, which brings the tile under its heading at the top.
open_engage_hub() {
    poll 15 requested GET /me/features || fail "the feature set was not loaded"
    poll 20 requested GET /engage/me || fail "Home did not load the engagement card"
    open_apps_grid_from_home
    click_element "Cari fitur"
    "$xtool" type "Vivu Vuzida" || fail "could not type into the grid's search"
    settle 1
    wheel_into_window "Vivu Vuzida" --last || fail "\"Vivu Vuzida\" did not come into the window"
    click_element_until "Vivu Vuzida" GET /engage/context --last ||
        fail "the apps grid did not open the hub"
    poll 15 grep -q 'lokasi /engage$' "$work/program.log" || fail "the hub did not open"
}

# The hub's celebration of the badges not seen yet, passed through to its end.
pass_badge_celebration() {
    poll 20 find_element "Berikutnya" >/dev/null || fail "the new badges were not celebrated"
    click_element "Berikutnya"
    click_element_until "Keren!" POST /engage/badges/seen || fail "the celebration did not close"
    settle 1
}

# Clicks the element named $1 once it stands inside the window, until a request $2 to a path
# starting with $3 arrives; the options after $3 are velto-find's.
click_in_window_until() {
    local name=$1 method=$2 path=$3
    shift 3
    wheel_into_window "$name" "$@" || fail "\"$name\" did not come into the window"
    click_element_until "$name" "$method" "$path" "$@"
}

# Whether the element named $1 (options as find_element) stands whole inside the window now: a
# bar slid out below the window is still found.
shows_in_window() {
    local rect top height
    rect=$(find_element "$@") || return 1
    set -- $rect
    top=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
    height=$(xwininfo -id "$window" | sed -n 's/.*-geometry [0-9]*x\([0-9]*\).*/\1/p')
    [ "$2" -ge "$top" ] && [ $(($2 + $4)) -le $((top + height)) ]
}

# Goes back page by page to the navigation: a narrow window shows its bottom bar only on a
# branch's first page and hides it while that page is scrolled down, and a click while a page
# still slides may not take.
back_to_navigation() {
    local attempt size
    for attempt in $(seq 1 12); do
        # The bar comes back with the branch's first page, a moment after the page.
        poll 3 shows_in_window "Beranda" && return 0
        if find_element "Kembali" --last >/dev/null; then
            click_element "Kembali" --last
        else
            size=$(xwininfo -id "$window" | sed -n 's/.*-geometry \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
            set -- $size
            "$xtool" wheel "$window" $(($1 / 2)) $(($2 / 2)) -3 || fail "could not turn the wheel"
        fi
        settle 1
    done
    fail "the navigation did not show"
}

# Opens the chat list through the navigation's "Pesan", which is named with its unread count
# ("Pesan, 20 baru") where it shows one.
open_chat_list() {
    local -a entry=(Pesan)
    back_to_navigation
    find_element "Pesan" >/dev/null || entry=("Pesan, " --contains)
    click_element_until "${entry[0]}" GET /chat/api/conversations "${entry[@]:1}" ||
        fail "the chat list did not open"
}

# Clicks the element named $1 (the options after $1 are velto-find's) once it stands inside the
# window.
click_in_window() {
    wheel_into_window "$@" || fail "\"$1\" did not come into the window"
    click_element "$@"
}
