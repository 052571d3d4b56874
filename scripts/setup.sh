#!/usr/bin/env bash
# Installs what Kvistlogg needs to build, run and test on Debian 12, and
# nothing when everything is there already. Run as root (or through sudo).
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6printsupport6 qt6-qpa-plugins
    qt6-translations-l10n qt6-l10n-tools
    libgl-dev
    fonts-liberation fonts-liberation2 fontconfig
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth
    libhamlib-dev libhamlib-utils
    # kvistlogg-robot: its HTTP library, its store, zlib for the zip it
    # writes; the browser its page is tested in, and unzip, which reads the
    # zip back in its tests.
    libcpp-httplib-dev libsqlite3-dev zlib1g-dev chromium unzip
    # The voice keyer plays WAV files through Qt Multimedia, whose backend on
    # Debian 12 is GStreamer: playbin in -base, the WAV reader in -good.
    qt6-multimedia-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    # The CW keyer daemon the program keys through, run by its tests with
    # its dummy device.
    cwdaemon
    # Tests that drive the real program from outside: a window manager, key
    # events, window properties, the clipboard and the selection to paste
    # from, a syscall trace; the desktop files' validators and what the
    # Debian package is built with.
    xdotool openbox x11-utils xclip strace
    desktop-file-utils appstream dpkg-dev file
    # The screen-reader test reads the running program's accessibility tree
    # over AT-SPI on a D-Bus session of its own.
    at-spi2-core python3-pyatspi dbus dbus-x11
    # The suite's check that every source file is formatted: the tree is
    # formatted with Debian 12's clang-format 14.
    clang-format-14
)

source "$(dirname "$0")/packages.sh"
install_packages "${packages[@]}"

# From the npm registry, run by Node.js and kept in build/npm (fixed
# versions, no install scripts run): the ADIF reader the export is tested
# with, and puppeteer-core, which drives Debian's chromium in the robot's
# browser test (it downloads no browser of its own). Debian's nodejs and npm
# unless a Node.js with npm is there.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    install_packages nodejs npm
fi
npm_dir="$(cd "$(dirname "$0")/.." && pwd)/build/npm"
npm_packages="adif-parser-ts@0.7.7 puppeteer-core@24.10.0"
if [ "$(cat "$npm_dir/installed" 2>/dev/null)" != "$npm_packages" ]; then
    echo "Installing $npm_packages into $npm_dir"
    mkdir -p "$npm_dir"
    # shellcheck disable=SC2086 # one word a package
    npm install --prefix "$npm_dir" --no-save --no-audit --no-fund --ignore-scripts $npm_packages
    echo "$npm_packages" >"$npm_dir/installed"
fi
