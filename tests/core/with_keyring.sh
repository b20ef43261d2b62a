#!/bin/sh
# Runs a test program on a private session bus with an unlocked, throw-away keyring.
set -eu
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The bus starts none of the machine's installed services: the keyring is the test's own.
exec dbus-run-session --config-file="$(dirname "$0")/../support/test-session-bus.conf" -- sh -c 'printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null && exec "$@"' sh "$@"
