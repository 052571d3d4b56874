#!/usr/bin/env bash
# Sets up what is missing, builds Kvistlogg with its tests and runs them all.
# "--preset asan" does the same with AddressSanitizer and
# UndefinedBehaviorSanitizer; other arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=release
if [ "${1:-}" = "--preset" ]; then
    preset=$2
    shift 2
fi
scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" "$@"
