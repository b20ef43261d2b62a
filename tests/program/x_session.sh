# Shared by the program tests (sourced): a work folder removed at exit with every process started
# through it, polling, failing with the logs, and a private Xvfb.

# The demo's data is stamped relative to the local day: its last stamps of today are at 08:05 (in
# UTC or in local time), and a stamp that still lies ahead of now is moved back by whole hours,
# which reorders a conversation. What a walk checks of "today" (the day's meetings, the greeting,
# what falls due) holds only when no midnight falls within the walk. So the walk, its program and
# its back-end run in a zone where it is day and those stamps are past, whatever the machine's own
# zone: from 23:30 to 06:30 UTC in Phoenix (UTC-7, no summer time), where it is then 16:30 to 23:30
# and the local day's stamps in UTC fall on that day too; from 06:30 to 08:30 UTC in Honolulu
# (UTC-10, no summer time), 20:30 to 22:30 of the day before; else in UTC. They all read TZ, as do
# the walk's own dates.
utc_minute=$(date -u +%H%M)
utc_minute=$((10#$utc_minute))
if [ "$utc_minute" -ge 2330 ] || [ "$utc_minute" -lt 630 ]; then
    export TZ=America/Phoenix
elif [ "$utc_minute" -lt 830 ]; then
    export TZ=Pacific/Honolulu
else
    export TZ=Etc/UTC
fi

work=$(mktemp -d)
pids=()
cleanup() {
    local pid child children deadline=$((SECONDS + 5))
    local -a wrappers=()
    # A wrapper (dbus-run-session) ends its own helpers once its program is gone, but not when it
    # is killed itself: end the wrappers' children first and give the wrappers time to tidy up.
    # The rest (the X server, the demo back-end) never end on their own: they are ended after the
    # wrappers, without waiting for them.
    # Only processes that are still this walk's own children: a process that has ended (the
    # program, once its window was closed) leaves its number free, and with walks side by side
    # another walk's process soon gets it.
    local -a own=()
    for pid in "${pids[@]}"; do
        [ "$(ps -o ppid= -p "$pid" 2>/dev/null | tr -d ' ')" = "$$" ] && own+=("$pid")
    done
    for pid in "${own[@]}"; do
        children=$(ps -o pid= --ppid "$pid" 2>/dev/null || true)
        [ -n "$children" ] && wrappers+=("$pid")
        for child in $children; do kill "$child" 2>/dev/null || true; done
    done
    for pid in "${wrappers[@]}"; do
        while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
    done
    for pid in "${own[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${own[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
# A walk that passed its own checks still fails on a QML fault in the program's log. $1: the
# walk's exit status, where another EXIT trap calls this after steps of its own (default: the
# status the walk exited with).
finish() {
    local status=${1:-$?} faults
    if [ "$status" -eq 0 ]; then
        faults=$(qml_faults)
        if [ -n "$faults" ]; then
            {
                echo "$test_name: QML errors in the program's log:"
                printf '%s\n' "$faults"
                show_logs
                echo "$test_name: failed on the QML errors listed above the logs"
            } >&2
            status=1
        fi
    fi
    cleanup
    exit "$status"
}
trap finish EXIT

# The QML faults of the walk: every QML message of the program's log (the rules' "qml" half of
# tests/support/qml_errors.txt, which the view tests share) and of the errors the program reported
# to the demo back-end ("telemetry ..." lines of its log), the few harmless ones of the "allow"
# half left out. The whole log counts, sign-in and quitting included. Each fault once, in the order
# they came, with the file and line the message names; nothing when there is none.
qml_rules="$(dirname "${BASH_SOURCE[0]}")/../support/qml_errors.txt"
# Writes the rules' two halves to $work/qml-messages.rules and $work/qml-allow.rules (grep -f
# files); false when the rules are missing.
qml_rule_files() {
    [ -s "$qml_rules" ] || return 1
    sed -n 's/^qml //p' "$qml_rules" >"$work/qml-messages.rules"
    sed -n 's/^allow //p' "$qml_rules" >"$work/qml-allow.rules"
    [ -s "$work/qml-messages.rules" ]
}
# The QML messages of a log on standard input, as the view tests' harness tells them apart.
qml_messages() {
    [ -s "$work/qml-messages.rules" ] || qml_rule_files || return 0
    grep -E -f "$work/qml-messages.rules" || true
}
# The QML faults of a log on standard input: its QML messages that no rule allows.
qml_fault_lines() {
    qml_messages | grep -v -E -f "$work/qml-allow.rules" || true
}
qml_faults() {
    if ! qml_rule_files; then
        echo "the QML fault rules $qml_rules are missing"
        return 0
    fi
    {
        for log in "$work/program.log" "$work/window.log"; do
            if [ -f "$log" ]; then qml_fault_lines <"$log"; fi
        done
        { grep '^telemetry ' "$work/demo.log" 2>/dev/null || true; } | qml_fault_lines
    } | sed -E 's/0x[0-9a-f]{6,}/0x.../g' |
        awk '{ if (!seen[$0]++) order[++n] = $0 }
            END { for (i = 1; i <= n; i++) printf "  %s%s\n", order[i],
                      (seen[order[i]] > 1 ? "  [" seen[order[i]] " times]" : "") }' || true
}

# A walk given its time limit (VELTO_WALK_SECONDS, as the test runner has it) fails with its logs
# and the last step it took shortly before the limit, instead of being cut off without a word.
if [ -n "${VELTO_WALK_SECONDS:-}" ] && [ "$VELTO_WALK_SECONDS" -gt 40 ]; then
    trap 'fail "the walk ran out of its $VELTO_WALK_SECONDS s; last click: $(tail -n 1 "$work/steps.log" 2>/dev/null)"' USR1
    # Quiet: at the walk's end its sleep is ended, which the subshell would report.
    (sleep $((VELTO_WALK_SECONDS - 20)) && kill -USR1 $$) 2>/dev/null &
    pids+=($!)
fi

show_logs() {
    for log in "$work"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log")"; cat "$log"; }
    done
    return 0
}

fail() {
    local faults
    echo "$test_name: $*" >&2
    faults=$(qml_faults)
    if [ -n "$faults" ]; then
        echo "$test_name: QML errors in the program's log:" >&2
        printf '%s\n' "$faults" >&2
    fi
    show_logs >&2
    exit 1
}
# A step of the walk itself that fails with no check around it ends the walk under set -e, and
# would end it without a word: it says which step it was (a step inside a function still ends the
# walk unnamed, as bash runs this only for the walk's own lines).
if [[ $- == *e* ]]; then
    trap 'fail "stopped at ${BASH_SOURCE[0]##*/}:$LINENO, where a step failed: $BASH_COMMAND"' ERR
fi

# Polls a command every 0.1 s until it succeeds or the seconds given run out.
poll() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# As poll, for at most $1 tries 50 ms apart: a wait for something that follows within a moment.
poll_tries() {
    local tries=$1
    shift
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.05
    done
}

# Requests of the demo back-end whose logged path starts with $2 (queries included).
count_prefix() { grep -c "^$1 $2" "$work/demo.log" || true; }
# Requests to exactly the path $2.
count_exact() { grep -c "^$1 $2\$" "$work/demo.log" || true; }
# Whether a count ($1: count_prefix or count_exact, of method $2 and path $3) is above $4. Give
# this to poll, which runs it on every try; a count written into poll's arguments is taken once.
count_above() { [ "$("$1" "$2" "$3")" -gt "$4" ]; }
# Whether what a command prints compares so to a value: output_is <test operator> <value>
# <command>... ("poll 15 output_is -eq 0 drafts"). For poll, which runs the command again on every
# try, where a "$(...)" in its arguments would run once, before the first.
output_is() {
    local op=$1 value=$2
    shift 2
    [ "$("$@")" "$op" "$value" ] 2>/dev/null
}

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

# The scene graph a walk's program draws with. Under Xvfb the OpenGL is Mesa's llvmpipe, a
# rasteriser on the processor, and there the program chooses Qt Quick's software renderer itself,
# as on a person's machine without a GPU: a walk sees what that person sees. A walk whose pages
# need OpenGL (a web view, video) sets scene_graph=opengl before make_home, which asks for it as a
# person can (QSG_RHI_BACKEND). Screenshots for a person to look at (VELTO_SCREENSHOT_DIR,
# VELTO_SCREENSHOT) are taken of the program as Mesa's OpenGL draws it, unless VELTO_SCENE_GRAPH
# asks for the software renderer: its pictures are the ones that show what only it draws wrong.
# VELTO_SCENE_GRAPH (chosen, software or opengl) overrides the walk's choice, to take a walk's
# roads under another renderer: each one's timing shows faults another hides.
scene_graph=${VELTO_SCENE_GRAPH:-${scene_graph:-chosen}}

# A throw-away home, so that a program's files never touch the user's; run=(env ...) starts a
# program with it.
make_home() {
    mkdir -p "$work/home" "$work/runtime"
    chmod 700 "$work/runtime"
    local -a drawing=()
    if [ "$scene_graph" = opengl ] ||
        { [ "$scene_graph" = chosen ] && [ -n "${VELTO_SCREENSHOT_DIR:-}${VELTO_SCREENSHOT:-}" ]; }; then
        drawing=(QSG_RHI_BACKEND=opengl)
    elif [ "$scene_graph" = software ]; then
        drawing=(QT_QUICK_BACKEND=software)
    fi
    home_env=(env -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u QT_QUICK_BACKEND
        -u QSG_RHI_BACKEND
        HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
        XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache"
        XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb "${drawing[@]}")
    run=("${home_env[@]}")
}

# How the program chose to draw ("software (llvmpipe …, read in 40 ms)"), from its log, for a bench
# to print beside its figures.
drawn_with() {
    sed -n 's/^velto.render: scene graph: //p' "$work/program.log" | head -n1
}

# The id of the viewable top-level window of that name, or nothing.
window_id() {
    xwininfo -name "$1" 2>/dev/null | grep -q 'Map State: IsViewable' || return 1
    xwininfo -name "$1" | sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p'
}

# Requests the demo back-end logged ("GET /me"): whether one came, and how many.
requested() { grep -q "^$1 $2\$" "$work/demo.log"; }
count() { grep -c "^$1 $2\$" "$work/demo.log" || true; }

# A later launch of the program with these arguments (files to share, an action): it hands them
# to the running one and ends. Outside the program's bus wrapper, so the walk keeps reading the
# first one's tree.
launch_again() {
    "${home_env[@]}" VELTO_API_BASE="$base" "$program" "$@" >>"$work/program.log" 2>&1 || true
}

# Signs in on the login screen with the demo account's identifier (or the one given) and one-time
# code, typed with $xtool into $window: Tab until the identifier reaches its field, then the code.
sign_in_with_code() {
    local identifier=${1:-} code step attempt
    [ -n "$identifier" ] ||
        identifier=$(sed -n 's/.*"identifiers": *\["\([^"]*\)".*/\1/p' "$account_file")
    code=$(sed -n 's/.*"code": *"\([0-9]*\)".*/\1/p' "$account_file")
    poll 60 grep -q '^velto.startup: first frame' "$work/program.log" ||
        fail "the login screen did not show"
    # Counted from here: a walk may sign in a second time, as another account.
    local asked verified tours
    asked=$(count POST /auth/otp/request)
    verified=$(count POST /auth/otp/verify)
    tours=$(tours_shown)
    "$xtool" focus "$window" || fail "the window did not take the keyboard focus"
    for step in $(seq 1 16); do
        # A request that came late for the step before ends the search before another Tab.
        count_above count_exact POST /auth/otp/request "$asked" && break
        "$xtool" key Tab
        "$xtool" type "$identifier"
        "$xtool" key Return
        # The field sends its request as the window takes the Return, and the window has taken
        # the keys once it answers: a step whose Tab did not reach the field (the first few,
        # on the sign-in mode's buttons) is known within a second instead of three.
        "$xtool" sync "$window" || fail "the window did not take the keys"
        poll_tries 20 count_above count_exact POST /auth/otp/request "$asked" && break
        [ "$step" -lt 16 ] || fail "no Tab step reached the identifier field"
    done
    # The code field shows once the request's answer is in, and a complete code is sent as it is
    # typed; typed before the field shows, the code goes nowhere and is typed again.
    for attempt in $(seq 1 20); do
        count_above count_exact POST /auth/otp/verify "$verified" && break
        "$xtool" key ctrl+a
        "$xtool" type "$code"
        "$xtool" sync "$window" || fail "the window did not take the keys"
        poll_tries 20 count_above count_exact POST /auth/otp/verify "$verified" && break
        [ "$attempt" -lt 20 ] || fail "the typed code was not submitted"
    done
    close_first_tour "$tours"
}

# Home opens the introduction tour over the window on a user's first visit; Escape closes it, so
# that the steps after a first sign-in reach the shell.
# Signs in with the demo code and opens the chat list from the sidebar's "Pesan" (found by its
# name with start_demo_program --find, else at 78,183 of a 1280x800 screen). The first clicks can
# land before the shell takes them, so they repeat until the list asks for its conversations.
sign_in_to_chat_list() {
    sign_in_with_code
    poll 15 requested GET /me || fail "the account was not loaded after the code was verified"
    if [ -s "$work/bus" ]; then
        click_element_until Pesan GET /chat/api/conversations ||
            fail "the chat list did not load its conversations"
        settle 1
        return 0
    fi
    for attempt in $(seq 1 10); do
        "$xtool" click-at 78 183 || fail "could not click at 78 183"
        poll 7 requested GET /chat/api/conversations && break
        [ "$attempt" -lt 10 ] || fail "the chat list did not load its conversations"
    done
    settle 1
}

# $1: how many tours the log had before this sign-in (a walk may sign in again on a fresh home).
tours_shown() { grep -c '^velto.home: introduction tour shown' "$work/program.log" || true; }
tour_shown_since() { [ "$(tours_shown)" -gt "$1" ]; }
close_first_tour() {
    if poll 15 tour_shown_since "${1:-0}"; then
        # After its entrance, so that the key is not lost.
        settle 1
        "$xtool" key Escape
        # Under load the key can come before the tour takes keys; it is pressed again until
        # the tour has gone (when the window's elements can be looked up).
        if [ -s "$work/bus" ]; then
            local try
            for try in 1 2 3 4 5; do
                not_showing "Lewati" && break
                settle 1
                "$xtool" key Escape
            done
        fi
    fi
    return 0
}

# The program as a person starts it: a private Xvfb of $screen_size, the demo back-end (its
# process $demo_pid, its address in $base), a throw-away home (make_home) and the program against
# them, waited for until its window "Velto Duz" shows ($window, $program_pid). Options:
#   --window H        the window seeded 1280 wide and H high at the screen's top left
#   --dark            the dark theme, as the profile screen stores it
#   --logging RULES   QT_LOGGING_RULES (the start-up and router categories without it)
#   --env NAME=VALUE  one more variable for the program (may be repeated)
#   --bus KIND        keyring (the default: a session bus with an unlocked throw-away keyring, so
#                     that stored tokens prompt for nothing and outlive a restart of the program),
#                     session (a session bus alone, when dbus-run-session is there) or none
#   --no-start        everything but the program: start_program starts it, also again later
#   --find            the window's elements can be found by their text (find_element,
#                     click_element): the program publishes its accessibility tree on its bus
#   --public-web      the Center web address is the demo's public verification listener
# The session bus a walk's program gets: the desktop's own services, those of the desktop
# portal left out, so that every file chooser the walks meet is the program's own dialog (the
# one their clicks are written for) on a machine with a portal as on one without. Prints the
# bus's configuration file.
walk_bus_config() {
    local services="$work/dbus-services" dir file
    mkdir -p "$services"
    local IFS=:
    for dir in ${XDG_DATA_DIRS:-/usr/local/share:/usr/share} /usr/share; do
        for file in "$dir"/dbus-1/services/*.service; do
            [ -e "$file" ] || continue
            case ${file##*/} in
            org.freedesktop.portal.* | org.freedesktop.impl.portal.Desktop* | \
                org.freedesktop.impl.portal.desktop.*) continue ;;
            esac
            [ -e "$services/${file##*/}" ] || ln -s "$file" "$services/${file##*/}"
        done
    done
    cat >"$work/session-bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <keep_umask/>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    printf '%s\n' "$work/session-bus.conf"
}

# Starts the program (its command in run, as start_demo_program --no-start leaves it) beside a
# desktop's notification service, the panel $panel fed from $work/panel.in, on one private bus
# with an unlocked throw-away keyring for the sign-in's tokens. As start_demo_program --find
# does, the bus's address goes to $work/bus for find_element and the accessibility bus starts
# before the program, which publishes its tree on it. Each argument NAME=VALUE goes to the
# program's environment. Keeps fd 5 open to the panel (say), and waits for the window: window.
start_beside_panel() {
    require_tools dbus-run-session gnome-keyring-daemon dbus-send
    mkfifo "$work/panel.in"
    run+=(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@")
    "${run[@]}" dbus-run-session --config-file="$(walk_bus_config)" -- sh -c \
        'printf "%s\n" "$DBUS_SESSION_BUS_ADDRESS" >"$5.part" && mv "$5.part" "$5" &&
         dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
             org.a11y.Bus.GetAddress >/dev/null &&
         printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null &&
         { "$1" <"$2" >"$3" 2>&1 & exec "$4"; }' \
        sh "$panel" "$work/panel.in" "$work/panel.log" "$program" "$work/bus" >"$work/program.log" 2>&1 &
    program_pid=$!
    pids+=("$program_pid")
    exec 5>"$work/panel.in"
    poll 60 window_id "Velto Duz" >/dev/null || fail "the window \"Velto Duz\" did not appear"
    window=$(window_id "Velto Duz")
}
say() { echo "$1" >&5; }

start_demo_program() {
    local height="" dark=false logging='velto.startup.debug=true;velto.router.debug=true'
    local bus=keyring start=true find=false public_web=false
    local -a extra=()
    while [ $# -gt 0 ]; do
        case $1 in
        --find) find=true; shift ;;
        --public-web) public_web=true; shift ;;
        --window) height=$2; shift 2 ;;
        --dark) dark=true; shift ;;
        --logging) logging=$2; shift 2 ;;
        --env) extra+=("$2"); shift 2 ;;
        --bus) bus=$2; shift 2 ;;
        --no-start) start=false; shift ;;
        *) fail "start_demo_program: unknown option $1" ;;
        esac
    done
    require_tools Xvfb xwininfo
    [ "$bus" = keyring ] && require_tools dbus-run-session gnome-keyring-daemon
    $dark && require_tools sqlite3
    start_xvfb

    "$demo" --port 0 >"$work/demo.out" 2>"$work/demo.log" &
    pids+=($!)
    # For a walk that ends the back-end to go offline.
    demo_pid=$!
    poll 20 grep -q '^http://127.0.0.1:' "$work/demo.out" || fail "the demo back-end did not start"
    base=$(head -n1 "$work/demo.out")
    if $public_web; then
        poll 20 grep -q '^web http://127.0.0.1:' "$work/demo.out" ||
            fail "the demo's public service did not start"
        extra+=("VELTO_CENTER_WEB=$(sed -n 's/^web //p' "$work/demo.out" | head -n1)")
    fi

    make_home
    local data="$work/home/.local/share/Velto Duz"
    mkdir -p "$data"
    if [ -n "$height" ]; then
        printf '[window]\nx=0\ny=0\nw=1280\nh=%d\nmax=0\n' "$height" >"$data/window.ini"
    fi
    if $dark; then
        sqlite3 "$data/prefs.sqlite" "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL,
            kind INTEGER NOT NULL, value TEXT NOT NULL);
            INSERT OR REPLACE INTO prefs VALUES('ui_theme_mode', 1, 'dark');"
        chmod 600 "$data/prefs.sqlite"
    fi
    # The sign-in host's badges and the map tiles come from the demo, as in scripts/run: a walk
    # asks nothing of a host outside the machine.
    run+=(VELTO_API_BASE="$base" VELTO_SSO_BASE="$base/sso" VELTO_MAP_TILES="$base/tiles"
        "${extra[@]}" QT_MESSAGE_PATTERN='%{category}: %{message}' QT_LOGGING_RULES="$logging")
    # With --find, the bus's address goes to $work/bus for velto-find, and the accessibility bus
    # is started before the program, which publishes its tree only on a bus that is already there.
    local publish=""
    if $find; then
        [ "$bus" = none ] && fail "start_demo_program: --find needs a session bus"
        require_tools dbus-send
        run+=(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
        # One finder for the walk's lookups, a few hundred of them (find_element).
        "${xtool%/*}/velto-find" --serve "$work/bus" "$work/finder" \
            >/dev/null 2>>"$work/finder.log" &
        pids+=($!)
        poll 20 test -s "$work/finder" || fail "the finder did not start"
        read -r finder_port finder_token <"$work/finder"
        publish='printf "%s\n" "$DBUS_SESSION_BUS_ADDRESS" >"$0.part" && mv "$0.part" "$0" &&
            dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
                org.a11y.Bus.GetAddress >/dev/null && '
    fi
    local bus_config=""
    [ "$bus" != none ] && bus_config=$(walk_bus_config)
    case $bus in
    keyring)
        run+=(dbus-run-session --config-file="$bus_config" -- sh -c "$publish"'printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null && exec "$@"' "$work/bus")
        ;;
    session)
        if command -v dbus-run-session >/dev/null; then
            if $find; then
                run+=(dbus-run-session --config-file="$bus_config" -- sh -c "$publish"'exec "$@"' "$work/bus")
            else
                run+=(dbus-run-session --config-file="$bus_config" --)
            fi
        fi
        ;;
    none) ;;
    *) fail "start_demo_program: unknown bus $bus" ;;
    esac
    if $start; then start_program; fi
    return 0
}

# Starts the program prepared by start_demo_program and waits for its window. Arguments, if
# any, go before the program (a cpu pin, a wrapper).
start_program() {
    "${run[@]}" "$@" "$program" >>"$work/program.log" 2>&1 &
    program_pid=$!
    pids+=("$program_pid")
    poll 60 window_id "Velto Duz" >/dev/null || fail "the window \"Velto Duz\" did not appear"
    window=$(window_id "Velto Duz")
}

# The process of the program started by start_program: the started one or, behind the bus
# wrapper (and any other wrapper), its descendant.
program_process() {
    ps -e -o pid=,ppid=,comm= | awk -v root="$program_pid" '
        { parent[$1] = $2; name[$1] = $3 }
        END { for (p in name) if (name[p] == "VeltoOne") {
                  for (q = p; q != "" && q != 1; q = parent[q]) if (q == root) { print p; exit 0 } }
              exit 1 }'
}

# The memory map (/proc/PID/maps) of the program started by start_program.
program_maps() {
    cat "/proc/$(program_process)/maps"
}

# With VELTO_SCREENSHOT_DIR set, a screenshot of the whole screen named $1.
shot() {
    if [ -n "${VELTO_SCREENSHOT_DIR:-}" ] && command -v import >/dev/null; then
        sleep 1
        import -window root "$VELTO_SCREENSHOT_DIR/$1.png"
    fi
    return 0
}

# Waits until the program has taken what was sent to it and its window has stopped changing,
# for at most the seconds given: a step's pause ends as soon as what it opened has shown, and
# lasts the whole time only while something keeps moving.
settle() {
    "$xtool" settle "$window" "${1:-1}" || fail "could not watch the window"
}

# A click at x y of the program's window, and a moment for what it opens.
click() {
    "$xtool" click "$window" "$1" "$2" || fail "could not click at $1,$2"
    settle 1
}

# Where the element a person reads as $1 shows on the screen ("x y w h"), found through the
# program's accessibility tree (start_demo_program --find); the options after $1 are velto-find's
# (--contains, --last, --below y, --role r). Fails at once when it does not show now. Asked of
# the walk's finder over 127.0.0.1, which starts no process; the tool is started for the lookup
# where there is no finder or it does not answer.
find_element() {
    [ -s "$work/bus" ] || return 1
    if [ -n "${finder_port:-}" ]; then
        local fd request=$finder_token arg status line
        for arg in "$@"; do request+=$'\x1f'$arg; done
        if { exec {fd}<>"/dev/tcp/127.0.0.1/$finder_port"; } 2>/dev/null; then
            printf '%s\n' "$request" >&"$fd"
            if read -r -t 120 -u "$fd" status && IFS= read -r -t 5 -u "$fd" line; then
                exec {fd}>&-
                [ -n "$line" ] && printf '%s\n' "${line//$'\x1e'/$'\n'}"
                return "$status"
            fi
            exec {fd}>&-
        fi
    fi
    "${xtool%/*}/velto-find" "$(<"$work/bus")" "$@"
}

# Whether the element named $1 (options as find_element) does not show now.
not_showing() { ! find_element "$@" >/dev/null; }

# Waits until the element named $1 (options as find_element) shows, up to $find_wait seconds.
wait_for_element() { poll "${find_wait:-30}" find_element "$@" >/dev/null; }

# As wait_for_element, for the first of several elements to show: each name with its options,
# the next after "--or" ("Split per km" --or "Komentar (0)"). A page that shows one or the other
# is known as soon as either shows, not after the first one's whole wait.
wait_for_any() { poll "${find_wait:-30}" any_showing "$@"; }
any_showing() {
    local arg
    local -a one=()
    for arg in "$@" --or; do
        if [ "$arg" = --or ]; then
            find_element "${one[@]}" >/dev/null && return 0
            one=()
        else
            one+=("$arg")
        fi
    done
    return 1
}

# Waits until the element named $1 shows (up to $find_wait seconds, 30 by default) and clicks its
# middle, wherever data or a slow start has put it.
click_element() {
    local rect
    rect=$(aim_element "$@") || exit 1
    # The time and the element go to the steps' log: a walk that runs out of time says where it
    # was.
    printf '%(%T)T click "%s"\n' -1 "$1" >>"$work/steps.log"
    set -- $rect
    "$xtool" click-at $(($1 + $3 / 2)) $(($2 + $4 / 2)) || fail "could not click at $1,$2"
}

# Where to click the element named $1 (options as find_element), once it shows, stands still and
# no popup stands over it: "x y w h".
aim_element() {
    local rect again tries=0 status waited=false
    rect=$(poll "${find_wait:-30}" find_element "$@") || fail "\"$1\" did not show"
    # An element of a sheet or page still sliding in moves between two looks: aim once it stands
    # still (a look takes a round trip through the accessibility bus), else a click meant for it
    # lands on its neighbour.
    while [ $tries -lt 20 ]; do
        status=0
        # Two looks a few frames apart: a look can take less than a frame, and two looks at the
        # same frame would find a sliding element standing still.
        sleep 0.05
        again=$(find_element "$@" --clear) || status=$?
        # A popup over it: most often one answered a moment ago that still fades out, and until
        # it has gone its modal overlay takes every press, so the click would do nothing. Waited
        # for once; a popup that stays (a walk closing a menu by a click beside it) gets the
        # click as before.
        if [ "$status" -eq 3 ] && ! $waited; then
            waited=true
            poll 10 element_clear "$@" && continue
            echo "$test_name: \"$1\" clicked while a popup still stands over it" >&2
        fi
        [ "$status" -eq 0 ] && [ "$again" != "$rect" ] || break
        rect=$again
        tries=$((tries + 1))
    done
    printf '%s\n' "$rect"
}
# Whether no popup stands over the element named $1 (options as find_element), or it has gone.
element_clear() {
    local status=0
    find_element "$@" --clear >/dev/null || status=$?
    [ "$status" -ne 3 ]
}

# Clicks the element named $1 until the element named $2 shows (3 tries of 5 s): a click that
# lands while the dialog or sheet before it still fades out is taken by that dialog's overlay.
# The options after $2 are find_element's for $1 (--last, --below y).
click_element_until_shown() {
    local name=$1 shown=$2 attempt
    shift 2
    for attempt in 1 2 3; do
        click_element "$name" "$@"
        poll 5 find_element "$shown" >/dev/null && return 0
    done
    return 1
}

# Clicks the field named $1 until it has the keyboard (3 tries of 5 s): a click that lands while
# a dialog before it still fades out is taken by that dialog's overlay, and what is typed next
# would go nowhere.
click_field() {
    local attempt
    for attempt in 1 2 3; do
        click_element "$@"
        poll 5 find_element "$@" --focused >/dev/null && return 0
    done
    fail "the field \"$1\" did not take the keyboard"
}

# Picks the file named $1 in the program's own file dialog: a click on its row, then Return,
# and the dialog's "Buka" where the key only selected the file.
pick_file() {
    click_element "$1"
    settle 1
    "$xtool" key Return
    if ! poll 5 not_showing "$1"; then
        click_element "Buka" --last
    fi
}

# Clicks the element named $1 until a request $2 to a path starting with $3 arrives (5 tries);
# the options after $3 are velto-find's.
click_element_until() {
    local name=$1 method=$2 path=$3 before
    shift 3
    before=$(count_prefix "$method" "$path")
    for attempt in 1 2 3 4 5; do
        click_element "$name" "$@"
        poll 10 count_above count_prefix "$method" "$path" "$before" && return 0
        # Gone with the click: it landed and the request is late; clicking again would hit
        # whatever lies beneath.
        find_element "$name" "$@" >/dev/null ||
            { poll 30 count_above count_prefix "$method" "$path" "$before"; return; }
    done
    return 1
}

# As click_element_until, for a request $2 to the path $3 exactly (a path that is the start of
# others, "/notifications" beside "/notifications/unread-count").
click_element_until_exact() {
    local name=$1 method=$2 path=$3 before
    shift 3
    before=$(count_exact "$method" "$path")
    for attempt in 1 2 3 4 5; do
        click_element "$name" "$@"
        poll 10 count_above count_exact "$method" "$path" "$before" && return 0
        # Gone with the click: it landed and the request is late; clicking again would hit
        # whatever lies beneath.
        find_element "$name" "$@" >/dev/null ||
            { poll 30 count_above count_exact "$method" "$path" "$before"; return; }
    done
    return 1
}

# Clicks at x y of the window until a request $3 to a path starting with $4 arrives (5 tries).
click_until() {
    local x=$1 y=$2 method=$3 path=$4 before
    before=$(count_prefix "$method" "$path")
    for attempt in 1 2 3 4 5; do
        "$xtool" click "$window" "$x" "$y" || fail "could not click at $x,$y"
        poll 5 count_above count_prefix "$method" "$path" "$before" && return 0
    done
    return 1
}

# As click_element, with the right button: the menu or sheet of what is clicked.
right_click_element() {
    local rect
    rect=$(aim_element "$@") || exit 1
    set -- $rect
    "$xtool" click-at $(($1 + $3 / 2)) $(($2 + $4 / 2)) 3 || fail "could not click at $1,$2"
}

# Turns the mouse wheel $2 steps (down when above 0) over the middle of the element named $1
# (the options after $2 are velto-find's), once it shows.
wheel_element() {
    local name=$1 steps=$2 rect left top
    shift 2
    rect=$(poll "${find_wait:-30}" find_element "$name" "$@") || fail "\"$name\" did not show"
    set -- $rect
    # velto-find gives screen places, the wheel takes places in the window.
    left=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *//p')
    top=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
    "$xtool" wheel "$window" $(($1 + $3 / 2 - left)) $(($2 + $4 / 2 - top)) "$steps" ||
        fail "could not turn the wheel over \"$name\""
}

# Turns the wheel over the middle of the window, one step at a time, until the element named $1
# (the options after $1 are velto-find's) stands whole inside it: down while it is below or not
# yet made, up while it is above. One step at a time, because a step of a long list can carry a
# whole card past the window, and what lies outside the window is not found.
wheel_into_window() {
    local size width height top bottom turn rect steps last=
    size=$(xwininfo -id "$window" | sed -n 's/.*-geometry \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
    read -r width height <<<"$size"
    top=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
    bottom=$((top + height))
    for turn in $(seq 1 30); do
        steps=1
        if rect=$(find_element "$@"); then
            set -- $rect "$@"
            if [ "$2" -ge "$top" ] && [ $(($2 + $4)) -le $((bottom - 10)) ]; then
                # A page's foot can be a band that takes no click (Home's, under the assistant's
                # button): the element goes above the window's lowest quarter, unless the page
                # has no further to turn.
                [ $(($2 + $4)) -le $((bottom - height / 4)) ] && return 0
                [ "$rect" = "$last" ] && return 0
            fi
            last=$rect
            [ "$2" -lt "$top" ] && steps=-1
            shift 4
        fi
        "$xtool" wheel "$window" $((width / 2)) $((height * 2 / 3)) $steps ||
            fail "could not turn the wheel over the window"
        settle 1
    done
    return 1
}

# Opens a feature through the search: a query that only that feature answers, then Enter on its
# one result.
route_shown() { grep -q "lokasi $1\$" "$work/program.log"; }
# Ctrl+K until the search screen shows (a key pressed while the window still settles is lost).
open_search_screen() {
    local attempt
    "$xtool" focus "$window" || fail "the window did not take the keyboard focus"
    for attempt in 1 2 3 4 5; do
        "$xtool" key ctrl+k
        poll 5 route_shown /search && break
        [ "$attempt" -lt 5 ] || fail "Ctrl+K did not open the search screen"
    done
    settle 1
}
open_by_search() {
    open_search_screen
    "$xtool" type "$1"
    settle 2
    "$xtool" key Down
    "$xtool" key Return
}

# From Home, opens the apps grid through "Semua fitur", which lies below the fold: the wheel over
# the page brings it until it stands whole inside the window (down while it is below or not yet
# made, up when cards arriving late carried it past the top), and a click that opened nothing
# tries again.
open_apps_grid_from_home() {
    local size home_width home_height home_top home_bottom attempt turn rect steps opened
    size=$(xwininfo -id "$window" | sed -n 's/.*-geometry \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
    read -r home_width home_height <<<"$size"
    home_top=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
    # Home's foot is a band of the assistant's button, over which the page is cut off although
    # what lies under it is still found: the entry is brought above a quarter of the window's
    # height from its foot (the band is 155 high in a 420x800 window).
    home_bottom=$((home_top + home_height - home_height / 4))
    for attempt in 1 2 3; do
        # One wheel step a turn: a larger turn can fling Home past the entry (cards still
        # arriving move it too), and what lies well outside the window is not found.
        for turn in $(seq 1 45); do
            steps=1
            # The introduction tour can come up late on a loaded machine, over Home: it goes.
            if find_element "Lewati" >/dev/null; then
                "$xtool" key Escape
                settle 1
            fi
            # An entry in the window or below it is looked for first: another element of that
            # name can stand above the window (outside the page) and would hold the turning.
            if rect=$(find_element "Semua fitur" --below $((home_top - 1))); then
                set -- $rect
                [ $(($2 + $4)) -le "$home_bottom" ] && break
            elif rect=$(find_element "Semua fitur"); then
                steps=-1
            fi
            [ "$turn" -lt 45 ] || fail "\"Semua fitur\" did not come into the window"
            "$xtool" wheel "$window" $((home_width * 3 / 5)) $((home_height / 2)) $steps ||
                fail "could not turn the wheel over Home"
            settle 1
        done
        find_element "Lewati" >/dev/null && { "$xtool" key Escape; settle 1; }
        # A walk can come here twice: the grid opened by this click is a new line in the log.
        opened=$(apps_grid_openings)
        click_element "Semua fitur" --below $((home_top - 1))
        poll 10 apps_grid_opened_since "$opened" && return 0
    done
    fail "the apps grid did not open"
}
apps_grid_openings() { grep -c '^velto.router: \[router\] lokasi /apps' "$work/program.log" || true; }
apps_grid_opened_since() { [ "$(apps_grid_openings)" -gt "$1" ]; }
