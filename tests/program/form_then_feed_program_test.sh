#!/usr/bin/env bash
# A form left open while the person goes on elsewhere, drawn with OpenGL (Mesa under Xvfb) as on
# a desktop: Ctrl+K "Formulir", the canteen survey opens for filling, then Ctrl+K "sosial" and the
# feed opens above it for the first time in the session. The program must live on, the required
# question's " *" must stand in the bad colour right after the last word of its title, which
# wraps in a narrow window, and closing the window must end the program with 0 and nothing but
# clean lines in its log (x_session.sh reads the whole log once the walk is done).
# With VELTO_SCREENSHOT_DIR set, pictures are written there; VELTO_WALK_DARK=1 for the dark
# palette.
# Usage: form_then_feed_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="form then feed program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

# The fault this walk guards against showed only with OpenGL drawing.
scene_graph=opengl
. "$(dirname "$0")/x_session.sh"
. "$(dirname "$0")/form_walk.sh"
require_tools import
dark=()
bad_colour=C0341F
if [ -n "${VELTO_WALK_DARK:-}" ]; then
    dark=(--dark)
    bad_colour=F5826F
fi
start_demo_program "${dark[@]}" --no-start --find \
    --logging 'velto.startup.debug=true;velto.router.debug=true'
start_program
# Narrow enough for the question's title to take two lines.
"$xtool" resize "$window" 360 900 || fail "could not narrow the window"
alive() { program_process >/dev/null; }

open_survey_being_filled
title=$form_question
settle 2
shot form-feed-question

# The pixels of a box on the screen ($1: x y w h) that are the mark's ($2 = mark: near the bad
# colour) or the text's ($2 = text: as dark as the text in the light palette, as light in the dark
# one; the edges of letters are tinted, the mark's are not dark), as "count left right top bottom"
# in the box's own places (count 0 and no places when there are none).
pixels_of() {
    local x y w h
    read -r x y w h <<<"$1"
    import -window root -crop "${w}x${h}+${x}+${y}" -depth 8 txt:- 2>/dev/null |
        awk -v kind="$2" -v want="$bad_colour" -v dark="${VELTO_WALK_DARK:-}" '
            function hex(s) { return index("0123456789ABCDEF", toupper(s)) - 1 }
            function channel(s, i) { return hex(substr(s, i, 1)) * 16 + hex(substr(s, i + 1, 1)) }
            function far(a, b) { d = a - b; return d < 0 ? -d : d }
            function wanted(c,    r, g, b) {
                r = channel(c, 1); g = channel(c, 3); b = channel(c, 5)
                if (kind == "mark")
                    return far(r, channel(want, 1)) <= 24 && far(g, channel(want, 3)) <= 24 &&
                           far(b, channel(want, 5)) <= 24
                if (dark != "")
                    return r > 176 && g > 176 && b > 176
                return r < 128 && g < 128 && b < 128
            }
            BEGIN { n = 0 }
            match($0, /^[0-9]+,[0-9]+:/) {
                split(substr($0, 1, RLENGTH - 1), at, ",")
                if (!match($0, /#[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]/)) next
                if (!wanted(substr($0, RSTART + 1, 6))) next
                px = at[1] + 0; py = at[2] + 0
                if (n++ == 0) { left = right = px; top = bottom = py }
                if (px < left) left = px
                if (px > right) right = px
                if (py < top) top = py
                if (py > bottom) bottom = py
            }
            END { print n, left, right, top, bottom }'
}
# The mark: its pixels in the bad colour inside the title's box, on the title's last line (no text
# below it; the box holds two lines at least) and just after the text's last letters on that line.
mark_placed() {
    local box box_x box_y box_w box_h count left right top bottom text_count text_right
    box=$(find_element "$title wajib") || return 1
    read -r box_x box_y box_w box_h <<<"$box"
    read -r count left right top bottom <<<"$(pixels_of "$box" mark)"
    echo "mark in the title's box ($box): $count pixels, x $left-$right, y $top-$bottom" >"$work/mark.log"
    [ "$count" -gt 3 ] && [ "$top" -gt $((box_h / 2)) ] || return 1
    # The last line: from a little above the mark's top (the star stands high) to the box's foot.
    read -r text_count _ text_right _ _ <<<"$(pixels_of "$box_x $((box_y + box_h / 2)) $box_w $((box_h - box_h / 2))" text)"
    echo "text on the mark's line: $text_count pixels, right end $text_right" >>"$work/mark.log"
    [ "$text_count" -gt 3 ] && [ "$text_right" -lt "$left" ] && [ $((left - text_right)) -lt 20 ]
}
poll 10 mark_placed || fail "the required mark does not follow the title's last word: $(cat "$work/mark.log")"

# The feed, opened for the first time with the form still beneath it: the search's first answer
# to "sosial" is the community, which opens on its feed.
open_by_search "sosial"
poll 20 route_shown /social || fail "the search did not open the community"
feed_or_gone() { ! alive || find_element "Ayu Lestari" >/dev/null; }
poll 40 feed_or_gone || fail "the feed showed no post"
alive || fail "the program ended when the feed opened above the form"
settle 2
alive || fail "the program ended after the feed opened above the form"
shot form-feed-feed

# Back to the form, which still shows its title with the mark.
# The search the feed was opened from lies between them.
for step in 1 2 3; do
    "$xtool" key alt+Left
    settle 1
    poll 5 find_element "$title wajib" >/dev/null && break
    [ "$step" -lt 3 ] || fail "the form did not show again"
done
poll 10 mark_placed || fail "the required mark moved after the feed: $(cat "$work/mark.log")"
alive || fail "the program ended on the way back to the form"

# Closing the window ends the program, and the log (read in full by the walk's end) holds no
# script error of the views going down.
"$xtool" close "$window" || fail "could not close the window"
gone() { ! kill -0 "$program_pid" 2>/dev/null; }
poll 30 gone || fail "the program did not end after its window was closed"
status=0
wait "$program_pid" || status=$?
[ "$status" -eq 0 ] || fail "the program exited with $status"
echo "form then feed walk passed"
