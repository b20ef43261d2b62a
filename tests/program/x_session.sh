# Shared by the program tests (sourced): a work folder removed at exit with every process started
# through it, polling, failing with the logs, and a private Xvfb.

work=$(mktemp -d)
pids=()
cleanup() {
    local pid child deadline=$((SECONDS + 5))
    # A wrapper (dbus-run-session) ends its own helpers once its program is gone, but not when it
    # is killed itself: end the wrappers' children first and give the wrappers time to tidy up.
    for pid in "${pids[@]}"; do
        for child in $(ps -o pid= --ppid "$pid" 2>/dev/null); do kill "$child" 2>/dev/null || true; done
    done
    for pid in "${pids[@]}"; do
        while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

show_logs() {
    for log in "$work"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log")"; cat "$log"; }
    done
    return 0
}

fail() {
    echo "$test_name: $*" >&2
    show_logs >&2
    exit 1
}

# Polls a command every 0.1 s until it succeeds or the seconds given run out.
poll() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# Requests of the demo back-end whose logged path starts with $2 (queries included).
count_prefix() { grep -c "^$1 $2" "$work/demo.log" || true; }
# Requests to exactly the path $2.
count_exact() { grep -c "^$1 $2\$" "$work/demo.log" || true; }
# Whether a count ($1: count_prefix or count_exact, of method $2 and path $3) is above $4. Give
# this to poll, which runs it on every try; a count written into poll's arguments is taken once.
count_above() { [ "$("$1" "$2" "$3")" -gt "$4" ]; }

require_tools() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "$test_name: $tool is missing (run scripts/setup)" >&2
            exit 1
        fi
    done
}

# A private X server on a display number it picks itself; exports DISPLAY.
start_xvfb() {
    # screen_size: a test that clicks at measured places asks for the size it measured them at.
    # -noreset: a test that starts the program again must not meet the server while it resets
    # after the previous program, the last client, went away.
    Xvfb -displayfd 3 -noreset -screen 0 "${screen_size:-1280x1024}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    poll 20 test -s "$work/display" || fail "Xvfb did not start"
    DISPLAY=":$(head -n1 "$work/display")"
    export DISPLAY
    # The server must take connections before a program is pointed at it.
    poll 20 xwininfo -root >/dev/null 2>&1 || fail "Xvfb on $DISPLAY takes no connections"
}

# A throw-away home, so that a program's files never touch the user's; run=(env ...) starts a
# program with it.
make_home() {
    mkdir -p "$work/home" "$work/runtime"
    chmod 700 "$work/runtime"
    run=(env -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS
        HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
        XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache"
        XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb)
}

# The id of the viewable top-level window of that name, or nothing.
window_id() {
    xwininfo -name "$1" 2>/dev/null | grep -q 'Map State: IsViewable' || return 1
    xwininfo -name "$1" | sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p'
}

# Requests the demo back-end logged ("GET /me"): whether one came, and how many.
requested() { grep -q "^$1 $2\$" "$work/demo.log"; }
count() { grep -c "^$1 $2\$" "$work/demo.log" || true; }

# Signs in on the login screen with the demo account's identifier and one-time code, typed with
# $xtool into $window: Tab until the identifier reaches its field, then the code.
sign_in_with_code() {
    local identifier code step attempt
    identifier=$(sed -n 's/.*"identifiers": *\["\([^"]*\)".*/\1/p' "$account_file")
    code=$(sed -n 's/.*"code": *"\([0-9]*\)".*/\1/p' "$account_file")
    poll 60 grep -q '^velto.startup: first frame' "$work/program.log" ||
        fail "the login screen did not show"
    "$xtool" focus "$window" || fail "the window did not take the keyboard focus"
    for step in $(seq 1 16); do
        "$xtool" key Tab
        "$xtool" type "$identifier"
        "$xtool" key Return
        poll 3 requested POST /auth/otp/request && break
        [ "$step" -lt 16 ] || fail "no Tab step reached the identifier field"
    done
    for attempt in $(seq 1 10); do
        "$xtool" key ctrl+a
        "$xtool" type "$code"
        poll 3 requested POST /auth/otp/verify && break
        [ "$attempt" -lt 10 ] || fail "the typed code was not submitted"
    done
    close_first_tour
}

# Home opens the introduction tour over the window on a user's first visit; Escape closes it, so
# that the steps after a first sign-in reach the shell.
close_first_tour() {
    if poll 15 grep -q '^velto.home: introduction tour shown' "$work/program.log"; then
        # After its entrance, so that the key is not lost.
        sleep 1
        "$xtool" key Escape
    fi
    return 0
}
