#!/usr/bin/env bash
# The built program tried as a user would, on a virtual X server with
# openbox: logs of 1,000, 10,000 and 50,000 QSO lines opened through
# "Öppna...", QSOs typed with keys sent through X, the backup caught with
# inotify, CPU time and memory read from /proc (bench/window_trial.cpp does
# the sending, catching and reading). Each figure is printed beside its
# floor, measured the same way in the same run. Not part of the test suite:
# it takes a few minutes and wants a quiet machine.
#   bench/window_trial.sh [BUILD_DIR]      (build/release by default)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build/release}" && pwd)
trial=$build/bench/window_trial
[ -x "$trial" ] || { echo "no $trial: build the release preset first"; exit 1; }
source "$here/../tests/blackbox/x_session.sh"
start_x
place_program "$build/kvistlogg"
settings=$HOME/.config/Kvistlogg/Kvistlogg.conf
"$trial" history 50000 "$work/history.txt"

# Starts the program with the windows given as "history overview" (each 0
# or 1), opens the log of $1 lines through "Öppna..." and leaves the keyboard
# in the worked-call field.
start_with() {
    local lines=$1 history=$2 overview=$3
    mkdir -p "$(dirname "$settings")"
    {
        echo "[history]"
        [ "$history" = 1 ] && echo "files=$work/history.txt" && echo "windowOpen=true"
        echo "[overview]"
        [ "$overview" = 1 ] && echo "windowOpen=true"
        true
    } >"$settings"
    rm -f "$work/contest/"*.log
    "$trial" log "$lines" "$work/contest/XZ9K_MT0703_CW.log"
    start_program
    sleep 1
    menu "$main" 0 1 # "Arkiv - Öppna..."
    local open
    open=$(window "^Öppna Log$")
    focus "$open"
    typed "$work/contest/XZ9K_MT0703_CW.log"
    keys Return
    window_gone "^Öppna Log$"
    focus "$main"
    "$trial" cpu "$app_pid" >/dev/null
}

stop_program() {
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
}

memory() { "$trial" cpu "$app_pid" | cut -d' ' -f2-; }

for lines in 1000 10000 50000; do
    echo "=== a log of $lines QSO lines"
    start_with "$lines" 0 0
    echo "memory with the log open: $(memory)"
    "$trial" qsos "$work/contest" "$app_pid" 30
    "$trial" floor "$work/contest" 30 "$work/contest/XZ9K_MT0703_CW.log"
    "$trial" qtfloor "$work/contest" 30
    focus "$main"

    # "Sök - Ersätt...", the date replaced by another: the window's thread's
    # CPU until it is idle again.
    menu "$main" 1 1
    replace=$(window "^Ersätt$")
    focus "$replace"
    typed "2007-03-18"
    keys alt+m
    typed "2007-04-15"
    before=$("$trial" cpu "$app_pid" | cut -d' ' -f1)
    started=$(date +%s%N)
    keys alt+a
    after=$("$trial" cpu "$app_pid" | cut -d' ' -f1)
    echo "Ersätt alla of the date: $(((after - before) / 1000)) us CPU of the window's thread"
    # The backup follows after its quiet second, written whole.
    wait_lines "$work/contest/Backup.log" "$lines" '2007-04-15'
    echo "  and Backup.log holds it $((($(date +%s%N) - started) / 1000000)) ms after the click"
    keys Escape
    echo "memory after it: $(memory)"
    stop_program

    echo "--- with \"Översikt\" open"
    start_with "$lines" 0 1
    echo "memory with the log open: $(memory)"
    "$trial" qsos "$work/contest" "$app_pid" 20
    stop_program
done

echo "=== one key in the worked-call field, a log of 10,000 QSO lines, a history of 50,000 calls"
for open in 1 0; do
    start_with 10000 1 0
    [ "$open" = 1 ] || menu "$main" 3 5 # "Inställningar - Kontroll" closes it
    menu "$main" 3 2                    # "Inställningar - Realtid": the duplicate test at each key
    focus "$main"
    echo "\"Kontroll\" $([ "$open" = 1 ] && echo open || echo closed):"
    for call in SM5ABD OH2XYZ DL7QQ; do
        keys Escape
        "$trial" keys "$app_pid" "$call"
    done
    echo "memory: $(memory)"
    stop_program
done
echo "done"
