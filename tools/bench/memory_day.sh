#!/usr/bin/env bash
# Memory through a working day: VeltoOne under a private Xvfb against the demo back-end, signed in
# with the demo account, walked through the areas as a person's day would: every area of the
# sidebar (work, chat and a conversation with photos, people, drive, mail, meetings, calendar,
# Velto AI, the PDF tools, the Velto Center hub, games) and the apps grid's social feed,
# engagement hub, assessments, forms, activities, mobility and business trips; each area opened
# once a round, back on Home between two areas. After every step, once the window has settled,
# the process's Private_Dirty (/proc/PID/smaps_rollup) and its thread count are printed.
# The first Home and the Home at the end of every round are read after the same rest (DAY_IDLE
# seconds without input), so that all have had the idle trims: a Home read before them stands
# 7-11 MB higher, by as much as the trims happened to land, and would make any comparison with it
# say nothing.
# What to read: the first Home figure, each area's growth on its first visit, what Home holds
# more after the area is left, each round's rested Home against the round before (a leak shows
# there), and the last Home figure against the first; the table after round 1 lists the areas'
# first visits, the last line sums the day up.
#   tools/bench/memory_day.sh [rounds (5)] [build folder]
# DAY_AREAS="chat drive" walks those areas alone, DAY_AREAS=day7 the seven of the first day
# (chat center drive ai pdf feed engage); by default the eighteen above.
# DAY_CPUS="2-14" runs the program on those cpus only; DAY_IDLE=seconds the rest before the first
# Home figure and at the end of every round (45); DAY_LOG=path keeps the program's log;
# DAY_ENV="NAME=VALUE" one more variable for the program; DAY_REST=seconds rests on Home before each of its figures
# between two areas (with 12 or more the idle trim comes every time, and the table's "left" is
# what the area really leaves behind); DAY_WRAP="heaptrack -o FILE" runs the program
# under a heap profiler, which is ended at the walk's end (what it held then shows as leaked).
# DAY_CRASH_DIR=folder keeps, however the walk ends, the program's log and any crash report the
# program's crash capture wrote (crash-native.log, crash-*.dmp) there: for runs repeated in a loop
# to catch a program that ends without a word. DAY_SMAPS_DIR=folder keeps the process's memory
# map (/proc/PID/smaps) of every figure there, to tell which mappings grew between two.
# DAY_MALLOC=1 adds to the first Home and to each rested Home how much the C library's allocator
# has in use (its malloc_stats, asked for through gdb, which it needs): a rested Home that grows
# while the part in use stays is freed memory the allocator could not give back (pages that a few
# live blocks still pin), not something kept.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
rounds=${1:-5}
build=$(realpath -m "${2:-$root/build}")
test_name="memory_day"
program="$build/VeltoOne"
demo="$build/bin/velto-demo-backend"
xtool="$build/bin/velto-xtool"
account_file="$root/tools/demo_backend/data/demo_account.json"
. "$root/tests/program/x_session.sh"
. "$root/tests/program/engage_walk.sh"
[ -n "${DAY_SMAPS_DIR:-}" ] && mkdir -p "$DAY_SMAPS_DIR"
if [ -n "${DAY_CRASH_DIR:-}" ]; then
    mkdir -p "$DAY_CRASH_DIR"
    trap 'find "$work/home" -name "crash*" -exec cp {} "$DAY_CRASH_DIR/" \; 2>/dev/null
          cp "$work/program.log" "$DAY_CRASH_DIR/program-$$.log" 2>/dev/null; cleanup' EXIT
fi
screen_size=1280x800
pin=()
[ -n "${DAY_CPUS:-}" ] && pin=(taskset -c "$DAY_CPUS")
# A library the build has just written stays dirty in the page cache until the kernel writes it
# back (half a minute or so), and its mapped pages count as Private_Dirty until then: right after
# a build the first Home would read up to 20 MB high and every ratio to it low.
sync "$program" "$build"/data/*.so 2>/dev/null || sync
start_demo_program --find --no-start ${DAY_ENV:+--env "$DAY_ENV"}
start_program "${pin[@]}" ${DAY_WRAP:-}
sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
poll 10 program_process >/dev/null || fail "no program process"
pid=$(program_process)

moves() { grep -c "lokasi " "$work/program.log" || true; }
moved_since() { [ "$(moves)" -gt "$1" ]; }
at() { [ "$(grep "lokasi " "$work/program.log" | tail -n1 | sed 's/.*lokasi //')" = "$1" ]; }
# Clicks the element named $1 (options after it are velto-find's) until the router moves.
go() {
    local before attempt
    before=$(moves)
    for attempt in 1 2 3 4 5; do
        find_element "Lewati" >/dev/null && { "$xtool" key Escape; settle 1; }
        click_element "$@"
        poll 8 moved_since "$before" && return 0
    done
    fail "\"$1\" opened nothing"
}
# Home from the sidebar, unless Home shows already.
home() {
    local attempt
    for attempt in 1 2 3 4 5; do
        at / && return 0
        # A page outside the shell (no sidebar) goes back through its own back arrow.
        if find_element "Beranda" >/dev/null; then go "Beranda"; else go "Kembali" --last; fi
        poll 5 at / && return 0
    done
    fail "Home did not come back"
}
# With DAY_DETAIL=1, where the dirty pages lie: the main heap, the other threads' malloc arenas
# (anonymous mappings on 64 MiB boundaries; the render thread's, with the software GL driver's,
# is the largest), other anonymous mappings (large allocations, pictures) and mapped files or
# shared memory (the JavaScript heap). Also the threads by name.
detail() {
    [ -n "${DAY_DETAIL:-}" ] || return 0
    awk '/^[0-9a-f]+-[0-9a-f]+ / {
            if (NF < 6) kind = $1 ~ /^[0-9a-f]*[048c]000000-/ ? "arenas" : "anon"
            else kind = $6 == "[heap]" ? "heap" : "other"
        }
        /^Private_Dirty:/ { kb[kind] += $2 }
        END { printf "  (heap %.1f, arenas %.1f, anon %.1f, other %.1f MB)", kb["heap"] / 1024,
                  kb["arenas"] / 1024, kb["anon"] / 1024, kb["other"] / 1024 }' \
        "/proc/$pid/smaps"
    # The threads by name, "name×count" (Linux keeps 15 characters of a name).
    printf '\n  threads:'
    cat /proc/"$pid"/task/*/comm 2>/dev/null | sort | uniq -c | sort -rn |
        awk '{ n = $1; $1 = ""; sub(/^ /, ""); printf " %s×%d", $0, n }'
}
# With DAY_MALLOC, the allocator's own account: what is in use, and what it has mapped (all its
# arenas, pages given back by a trim included, and the blocks mapped on their own).
allocator() {
    [ -n "${DAY_MALLOC:-}" ] || return 0
    local dumps
    dumps=$(grep -c "^Total (incl. mmap):" "$work/program.log" || true)
    gdb -p "$pid" -batch -nx -ex 'call (void)malloc_stats()' >/dev/null 2>&1 || return 0
    poll 10 output_is -gt "$dumps" dumps_written || return 0
    awk '/^Total \(incl\. mmap\):/ { total = 1; next }
        total && /^system bytes/ { mapped = $4 }
        total && /^in use bytes/ { used = $5; total = 0 }
        END { printf "  (malloc: %.1f MB in use, %.1f MB mapped)", used / 1048576, mapped / 1048576 }' \
        "$work/program.log"
}
dumps_written() { grep -c "^Total (incl. mmap):" "$work/program.log" || true; }
# Private_Dirty in kB and the thread count, after the window has settled.
first_kb=""
first_threads=""
last_kb=""
last_threads=""
figures=0
figure() {
    local step=$1 kb threads held
    settle 2
    kb=$(awk '/^Private_Dirty:/ { print $2 }' "/proc/$pid/smaps_rollup")
    threads=$(awk '/^Threads:/ { print $2 }' "/proc/$pid/status")
    [ -n "$first_kb" ] || { first_kb=$kb; first_threads=$threads; }
    last_kb=$kb
    last_threads=$threads
    [ "$kb" -gt "${peak_kb:-0}" ] && peak_kb=$kb
    if [ -n "${DAY_SMAPS_DIR:-}" ]; then
        figures=$((figures + 1))
        cp "/proc/$pid/smaps" "$DAY_SMAPS_DIR/$(printf %02d "$figures")-${step// /-}.smaps"
    fi
    case $step in home | *rested) held=$(allocator) ;; *) held="" ;; esac
    printf 'memory_day: %-22s Private_Dirty %7.1f MB (%5.2fx Home) threads %d%s%s\n' "$step" \
        "$(echo "$kb / 1024" | bc -l)" "$(echo "$kb / $first_kb" | bc -l)" "$threads" "$held" \
        "$(detail)"
}

idle=${DAY_IDLE:-45}
settle 3
find_element "Lewati" >/dev/null && { "$xtool" key Escape; settle 1; }
# The first Home after the same rest as the last one: past the idle trims and the pools' 30 s.
sleep "$idle"
figure "home"

# The apps grid's tile named $1, found through the grid's search.
app_tile() {
    open_apps_grid_from_home
    click_element "Cari fitur"
    "$xtool" type "$1"
    settle 1
    go "$1" --last
}
# Requests of the demo back-end so far.
requests() { wc -l <"$work/demo.log"; }
# Whether the back-end has been asked for nothing new in the last second: an area whose first
# screen has no one landmark to wait for has loaded once that holds (for at most $1 seconds).
quiet_since() {
    local deadline=$((SECONDS + $1)) count
    count=$(requests)
    while [ "$SECONDS" -lt "$deadline" ]; do
        sleep 1
        [ "$(requests)" = "$count" ] && return 0
        count=$(requests)
    done
}
# Waits (up to $1 seconds) for a request to the path starting with $3 (method $2), then for the
# back-end to go quiet.
loaded() {
    poll "$1" requested_prefix "$2" "$3" || true
    quiet_since 10
}
requested_prefix() { grep -q "^$1 $2" "$work/demo.log"; }

visit_chat() {
    go "Pesan"
    poll 20 find_element "Ayu Lestari" >/dev/null || fail "the chat list showed no conversations"
    figure "$1 chat list"
    local before
    before=$(count_prefix GET /chat/api/conversations/k_ayu/messages)
    click_element "Ayu Lestari"
    poll 10 count_above count_prefix GET /chat/api/conversations/k_ayu/messages "$before" ||
        poll 5 find_element "Foto dari Ayu Lestari" >/dev/null ||
        fail "the conversation did not open"
    poll 15 find_element "Foto dari Ayu Lestari" >/dev/null || true
    figure "$1 conversation"
}
visit_center() { go "Velto Center"; poll 20 find_element "Ringkasan operasional" >/dev/null || true; figure "$1 center hub"; }
visit_drive() { go "Drive"; poll 20 find_element "Notulen Rapat Tim.txt" >/dev/null || true; figure "$1 drive"; }
visit_ai() { go "Velto AI"; poll 20 find_element "Pertanyaan untuk Velto AI" >/dev/null || true; figure "$1 ai"; }
visit_pdf() { go "Alat PDF"; poll 20 find_element "Scan Dokumen. Kamera ke PDF dengan OCR" >/dev/null || true; figure "$1 pdf tools"; }
visit_feed() { app_tile "Feed"; poll 30 find_element "Suka, 4" >/dev/null || true; figure "$1 feed"; }
visit_engage() {
    app_tile "Vivu Vuzida"
    # The first visit celebrates the unseen badges: Escape closes the celebration, as a person
    # would.
    if poll 10 find_element "LENCANA BARU" --contains >/dev/null; then
        local try
        for try in 1 2 3 4 5; do
            settle 1
            "$xtool" key Escape
            poll 3 not_showing "LENCANA BARU" --contains && break
        done
    fi
    figure "$1 engagement"
}
visit_work() { go "Kerja"; quiet_since 10; figure "$1 work"; }
visit_people() { go "Karyawan"; poll 20 find_element "Cari karyawan" >/dev/null || true; quiet_since 10; figure "$1 people"; }
visit_mail() { go "Email"; loaded 20 GET /mail/; figure "$1 mail"; }
visit_meet() { go "Meeting"; loaded 20 GET /meet/; figure "$1 meetings"; }
visit_calendar() { go "Kalender"; loaded 20 GET /calendar/events; figure "$1 calendar"; }
visit_games() { go "Game"; loaded 20 GET /games/modules; figure "$1 games"; }
visit_assessment() { app_tile "Asesmen Kearsipan"; loaded 20 GET /assessment/hub; figure "$1 assessments"; }
visit_forms() { app_tile "Formulir"; loaded 20 GET /forms/inbox; figure "$1 forms"; }
visit_activity() { app_tile "Aktivitas"; loaded 20 GET /activity/; figure "$1 activities"; }
visit_mobility() { app_tile "Mobilisasi"; loaded 20 GET /mobility/overview; figure "$1 mobility"; }
visit_travel() { app_tile "Perjalanan Dinas"; loaded 20 GET /center/api/v1/hris/business-trips; figure "$1 travel"; }

day7="chat center drive ai pdf feed engage"
day18="work chat people drive mail meet calendar ai pdf center games feed engage assessment forms activity mobility travel"
areas_given=${DAY_AREAS:-$day18}
[ "$areas_given" = day7 ] && areas_given=$day7
areas=($areas_given)
# Round 1's table: an area's growth over the Home before it at the area's highest figure, and
# what Home holds more after it.
table=()
# Each round's Home after the same rest as the first Home (rested[1] is round 1's).
rested=()
for round in $(seq 1 "$rounds"); do
    for area in "${areas[@]}"; do
        before_kb=$last_kb
        peak_kb=0
        "visit_$area" "r$round"
        area_kb=$peak_kb
        home
        # A person's pause on Home (DAY_REST seconds): long enough, the idle trim comes.
        [ -n "${DAY_REST:-}" ] && sleep "$DAY_REST"
        figure "r$round home"
        [ "$round" = 1 ] && table+=("$(printf '%-12s %+7.1f %+7.1f' "$area" \
            "$(echo "($area_kb - $before_kb) / 1024" | bc -l)" \
            "$(echo "($last_kb - $before_kb) / 1024" | bc -l)")")
    done
    # The round ends on Home after the same rest as before the first Home: the idle trims have
    # come and the pools' threads ended, so that two rounds compare without what a rest returns
    # (a figure read straight after the last area stands a few MB higher, by how busy it was).
    sleep "$idle"
    figure "r$round rested"
    rested[round]=$last_kb
done
printf 'memory_day: drawn with %s\n' "$(drawn_with)"
printf 'memory_day: first visits (MB against the Home before: at the area, on Home after)\n'
printf 'memory_day:   %s\n' "${table[@]}"
# The day in figures: the last Home against the first, what each round from the second on added
# to the rested Home of the round before (a leak shows there; its share of the round before and
# a visit's share), and the threads of the first and the last Home.
if [ "$rounds" -ge 2 ]; then
    summary=""
    for round in $(seq 2 "$rounds"); do
        summary+=$(printf '; r%d %+.1f MB (%+.2f %%, %+.2f MB a visit)' "$round" \
            "$(echo "(${rested[round]} - ${rested[round - 1]}) / 1024" | bc -l)" \
            "$(echo "(${rested[round]} - ${rested[round - 1]}) * 100 / ${rested[round - 1]}" | bc -l)" \
            "$(echo "(${rested[round]} - ${rested[round - 1]}) / 1024 / ${#areas[@]}" | bc -l)")
    done
    printf 'memory_day: day %.2fx Home; rounds 2-%d %+.1f MB%s; threads %d -> %d\n' \
        "$(echo "$last_kb / $first_kb" | bc -l)" "$rounds" \
        "$(echo "(${rested[rounds]} - ${rested[1]}) / 1024" | bc -l)" "$summary" \
        "$first_threads" "$last_threads"
fi
[ -n "${DAY_LOG:-}" ] && cp "$work/program.log" "$DAY_LOG"
# A heap profiler wrapped around the program (DAY_WRAP) counts what is still held now as leaked.
[ -n "${DAY_WRAP:-}" ] && { kill -KILL "$pid"; sleep 5; }
exit 0
