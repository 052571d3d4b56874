#!/usr/bin/env bash
# Sets up what is missing, builds Kvistlogg and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target kvistlogg
exec build/release/kvistlogg "$@"
