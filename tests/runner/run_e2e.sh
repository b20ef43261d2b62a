#!/usr/bin/env bash
# Runs the runner's end-to-end test program under a private Xvfb (no window manager).
set -euo pipefail
test_program=$1
shift
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 5 -screen 0 1920x1080x24 -nolisten tcp 5>"$fifo" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -f "$fifo"' EXIT
read -r -t 20 display <"$fifo"
export DISPLAY=":$display"
"$test_program" "$@"
