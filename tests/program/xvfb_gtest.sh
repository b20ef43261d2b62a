#!/usr/bin/env bash
# Test cases run on a private Xvfb instead of the offscreen platform: the real web engine (the
# offscreen platform gives it no GL context to share) and views whose look the offscreen platform
# does not show as a real display draws it (its fonts and its scene graph).
# Usage: xvfb_gtest.sh <test program> <gtest filter> <what the cases show>
set -euo pipefail
test_binary=$1
filter=$2
shows=$3
test_name="${filter%%.*} on a real display"
. "$(dirname "$0")/x_session.sh"
require_tools Xvfb xwininfo
start_xvfb
# The web engine refuses its sandbox as root, which the test machines are.
QT_QPA_PLATFORM=xcb QTWEBENGINE_DISABLE_SANDBOX=1 XDG_RUNTIME_DIR="$work" \
    "$test_binary" --gtest_filter="$filter" >"$work/test.log" 2>&1 ||
    fail "the cases failed"
# A case that skipped itself (its display lacked what it needs) has shown nothing.
if grep -q '\[  SKIPPED \]' "$work/test.log" || ! grep -q '\[  PASSED  \] [1-9]' "$work/test.log"; then
    fail "the cases did not run"
fi
echo "$test_name: $shows"
