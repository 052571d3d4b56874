#!/usr/bin/env bash
# Builds the program and its Debian package: build/release/kvistlogg_*.deb.
# Install it with: apt install ./build/release/kvistlogg_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target kvistlogg kvistlogg-check kvistlogg-robot
cd build/release
cpack -G DEB
