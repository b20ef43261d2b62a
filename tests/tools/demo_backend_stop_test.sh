#!/usr/bin/env bash
# The demo back-end stopped by a signal, as the walks and scripts/run stop it, ends cleanly and
# leaves no data folder of its own behind in the temporary folder.
#   demo_backend_stop_test.sh <velto-demo-backend>
set -euo pipefail
backend=$1
tmp=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT
# The back-end's own folders: those that hold its data files as links.
own_folders() { find "$tmp" -mindepth 2 -maxdepth 2 -name demo_account.json -printf '%h\n'; }
for signal in TERM INT HUP; do
    TMPDIR=$tmp QT_QPA_PLATFORM=offscreen "$backend" --port 0 >"$tmp/address" 2>"$tmp/log" &
    pid=$!
    for _ in $(seq 600); do
        grep -q '^web http://' "$tmp/address" 2>/dev/null && break
        kill -0 "$pid" 2>/dev/null || { cat "$tmp/log" >&2; echo "the back-end did not start" >&2; exit 1; }
        sleep 0.1
    done
    grep -q '^web http://' "$tmp/address" || { echo "the back-end did not answer in time" >&2; exit 1; }
    [ -n "$(own_folders)" ] || { echo "the back-end made no data folder in $tmp" >&2; exit 1; }
    kill -"$signal" "$pid"
    status=0
    wait "$pid" || status=$?
    pid=""
    [ "$status" -eq 0 ] || { cat "$tmp/log" >&2; echo "SIG$signal: the back-end ended with $status" >&2; exit 1; }
    left=$(own_folders)
    [ -z "$left" ] || { echo "SIG$signal: left behind: $left" >&2; exit 1; }
done
