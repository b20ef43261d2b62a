# Sourced by walks after x_session.sh: how the window's toast is drawn.

# How many pixels of the toast that reads $1 lie near the colour $2 (six hex digits), read off
# the screen; fails when no such toast shows. The toast's box comes first in the tree, before its
# text.
toast_pixels_near() {
    local rect x y w h
    rect=$(find_element "$1") || return 1
    read -r x y w h <<<"$rect"
    import -window root -crop "${w}x${h}+${x}+${y}" -depth 8 txt:- 2>/dev/null |
        awk -v want="$2" '
            function hex(s) { return index("0123456789ABCDEF", toupper(s)) - 1 }
            function channel(s, i) { return hex(substr(s, i, 1)) * 16 + hex(substr(s, i + 1, 1)) }
            function far(a, b) { d = a - b; return d < 0 ? -d : d }
            BEGIN { r = channel(want, 1); g = channel(want, 3); b = channel(want, 5); n = 0 }
            match($0, /#[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]/) {
                c = substr($0, RSTART + 1, 6)
                if (far(channel(c, 1), r) <= 12 && far(channel(c, 3), g) <= 12 &&
                    far(channel(c, 5), b) <= 12)
                    n++
            }
            END { print n }'
}

# Whether the toast that reads $1 shows as a failure: its icon is drawn in the warning tint
# (#F3A08C), and no success check (#7FD3AD) is in it.
toast_marked_bad() {
    local warning success
    warning=$(toast_pixels_near "$1" F3A08C) || return 1
    success=$(toast_pixels_near "$1" 7FD3AD) || return 1
    echo "toast \"$1\": $warning warning and $success success pixels" >>"$work/toast.log"
    [ "$warning" -gt 10 ] && [ "$success" -lt 5 ]
}
