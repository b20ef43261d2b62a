#!/usr/bin/env bash
# The game host's web view with the real web engine: the offscreen platform gives the engine no
# GL context to share, so the view's test runs here on a private Xvfb instead.
# Usage: game_web_view_test.sh <game_web_view_test>
set -euo pipefail
test_name="game web view test"
test_binary=$1
. "$(dirname "$0")/x_session.sh"
require_tools Xvfb xwininfo
start_xvfb
# The web engine refuses its sandbox as root, which the test machines are.
QT_QPA_PLATFORM=xcb QTWEBENGINE_DISABLE_SANDBOX=1 XDG_RUNTIME_DIR="$work" \
    "$test_binary" --gtest_filter='GameWebViewTest.*' >"$work/test.log" 2>&1 ||
    fail "the web view test failed"
grep -q '\[  PASSED  \] 1 test' "$work/test.log" || fail "the web view test did not run"
echo "game web view test: the real web view served the game and kept it on its origin"
