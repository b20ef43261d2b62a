#!/usr/bin/env bash
# Makes the desk characters' reference pictures again from the current drawing, for the golden
# tests of tests/features/assistant/avatar_golden_test.cpp. Look at every picture it writes
# (tests/features/assistant/golden/*.png) before committing them.
#   tests/features/assistant/make_golden.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=$(realpath -m "${1:-$root/build}")
VELTO_WRITE_GOLDEN=1 QT_QPA_PLATFORM=offscreen "$build/bin/assistant_test" \
    --gtest_filter='AvatarGolden.*'
echo "written: $root/tests/features/assistant/golden/"
