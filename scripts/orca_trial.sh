#!/usr/bin/env bash
# Runs the built program with Debian's Orca as a blind operator would use
# it, at a person's pace: a new log, Tab through the whole entry row, a QSO
# in real-time mode with a locator from the call history, the same call
# again (a duplicate), the "Kontroll" suggestions stepped through and one
# taken, and an Enter that is refused. Orca speaks through
# speech-dispatcher's dummy module (no sound card needed); what it would
# have said is printed, one utterance a line, and its whole debug output is
# kept in the file given.
#   scripts/orca_trial.sh [PROGRAM] [DEBUG_FILE]
# Installs Orca and speech-dispatcher when they are missing (they are not in
# the set-up step: the suite's screen-reader test reads the tree itself).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${KVIST_TRIAL_SESSION:-}" ]; then
    source "$here/scripts/packages.sh"
    install_packages orca speech-dispatcher python3-speechd dbus
fi
program=${1:-$here/build/release/kvistlogg}
out=${2:-$(mktemp /tmp/orca-trial.XXXXXX.log)}
for tool in orca dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done
if [ -z "${KVIST_TRIAL_SESSION:-}" ]; then
    KVIST_TRIAL_SESSION=1 dbus-run-session -- bash "$0" "$program" "$out"
    grep "SPEECH OUTPUT" "$out" | sed -e "s/^.*SPEECH OUTPUT: //" -e "s/ *{'established.*//" \
        -e "s/\[{'established.*//" | grep -v "^'left \(shift\|control\) '$"
    echo "Orca's debug output: $out" >&2
    exit 0
fi

export KVIST_DATA=$here/tests/data
source "$here/tests/blackbox/x_session.sh"
keys() { xdotool key --delay 700 "$@"; sleep 0.8; }
typed() { xdotool type --delay 300 "$1"; sleep 0.8; }
start_x
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
pids+=($!)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher"
printf 'AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n' \
    >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
orca --replace --debug-file="$out" >"$work/orca.log" 2>&1 &
pids+=($!)
sleep 5
place_program "$program"
mkdir -p "$XDG_CONFIG_HOME/Kvistlogg"
printf '[history]\nfiles=%s\nwindowOpen=true\n' "$KVIST_DATA/history/anropshistorik.txt" \
    >"$XDG_CONFIG_HOME/Kvistlogg/Kvistlogg.conf"
start_program
sleep 2
new_log "$main"
sleep 2
# From the worked call: the first contest date and 40 m, then back to the
# band list and Tab by Tab through the row into the log view, and back.
xdotool key --delay 60 shift+Tab shift+Tab shift+Tab shift+Tab Home Tab Tab Tab Tab F1
sleep 2
xdotool key --delay 100 shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
sleep 2
for _ in $(seq 9); do keys Tab; done
xdotool key --delay 100 shift+Tab shift+Tab shift+Tab shift+Tab
sleep 1
menu "$main" 3 2 # "Inställningar - Realtid"
sleep 1
typed "SM5ABC"; keys Return
typed "12"; keys Return
typed "JO89AB"; keys Return # over the locator the history offered
sleep 2
typed "SM5ABC"
sleep 2
keys BackSpace BackSpace BackSpace
keys ctrl+Next
keys ctrl+Next
keys ctrl+Next
keys ctrl+space
sleep 1
keys Escape Return # an empty call, on to the received number
typed "5"; keys Return Return
sleep 3
