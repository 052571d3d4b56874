#!/usr/bin/env bash
# The operator's page in a real browser: Debian's chromium, headless, driven
# by puppeteer-core (both installed by scripts/setup.sh). It fills in the
# real form with a log file, sends it, reads the receipt and finds the call
# on "Mottagna loggar"; then the committee signs in with its token, runs the
# check and publishes the results.
#   browser_test.sh ROBOT NODE_MODULES LOG CALL [sanitizer]
set -euo pipefail
robot=$1
modules=$2
log=$3
call=$4
sanitizer=${5:-}
here=$(dirname "$0")
command -v node >/dev/null || { echo "FAIL: node is missing; run scripts/setup.sh"; exit 1; }
[ -d "$modules/puppeteer-core" ] ||
    { echo "FAIL: puppeteer-core is missing in $modules; run scripts/setup.sh"; exit 1; }
chromium=$(command -v chromium) || { echo "FAIL: chromium is missing; run scripts/setup.sh"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kvist-robot-browser.XXXXXX")
pid=
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
token=$(head -c 24 /dev/urandom | base64 | tr -d '/+=')
printf 'listen = 127.0.0.1:0\ndata = %s/data\ntoken = %s\n' "$work" "$token" >"$work/robot.conf"
chmod 600 "$work/robot.conf"
"$robot" --config "$work/robot.conf" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
url=
for _ in $(seq 100); do
    url=$(sed -n 's/^kvistlogg-robot lyssnar på \(http[^ ]*\)\/$/\1/p' "$work/out.txt")
    [ -n "$url" ] && break
    kill -0 "$pid" 2>/dev/null || { cat "$work/err.txt"; echo "FAIL: the robot did not start"; exit 1; }
    sleep 0.1
done
[ -n "$url" ] || { echo "FAIL: the robot never said where it listens"; exit 1; }
echo "robot at $url"

mkdir -p "$work/profile"
status=0
# The token in the environment, not on a command line anyone can list.
KVIST_ROBOT_TOKEN=$token node "$here/browser_test.js" "$modules" "$url" "$log" "$call" "$chromium" "$work/profile" \
    "${KVIST_ROBOT_SHOT:-}" || status=$?
if [ "$status" -eq 3 ] && [ -n "$sanitizer" ]; then
    echo "SKIP: chromium cannot start beside the sanitizer build here"
    exit 77
fi
[ "$status" -eq 0 ] || { echo "--- the robot's log:"; cat "$work/err.txt"; echo "FAIL"; exit 1; }
if grep -qF "$token" "$work/err.txt"; then echo "FAIL: the token is in the robot's log"; exit 1; fi
echo "PASS"
