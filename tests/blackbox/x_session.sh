# Shared by the tests that drive the built program from outside, as a user
# would: a virtual X server with a window manager, real key and mouse events
# through xdotool, and a fresh home for each run. Sourced, not run.
#
# Skips (exit 77, which ctest reports as skipped) with a message when no X
# server can be started here.

set -euo pipefail

SKIP=77
pids=()

cleanup() {
    local p
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        p=${pids[i]}
        kill "$p" 2>/dev/null && wait "$p" 2>/dev/null || true
    done
    if [ -n "${keep_work:-}" ]; then
        echo "work folder kept: $work"
    else
        chmod -R u+w "$work" 2>/dev/null || true
        rm -rf "$work"
    fi
}

fail() {
    echo "FAIL: $*" >&2
    keep_work=1
    shot "failure"
    exit 1
}

# A fresh work folder with its own home and XDG folders.
work=$(mktemp -d "${TMPDIR:-/tmp}/kvist-blackbox.XXXXXX")
trap cleanup EXIT
mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"
export HOME="$work/home"
export XDG_DATA_HOME="$work/home/.local/share"
export XDG_CONFIG_HOME="$work/home/.config"
export XDG_CACHE_HOME="$work/home/.cache"
export XDG_RUNTIME_DIR="$work/run"
unset SESSION_MANAGER
export QT_QPA_PLATFORM=xcb
export LC_ALL=C.UTF-8

# Starts Xvfb on a free display and openbox on it.
start_x() {
    for tool in Xvfb xdotool openbox; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed (scripts/setup.sh installs it)"
            exit $SKIP
        fi
    done
    local fifo="$work/displayfd"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" 2>"$work/xvfb.log" &
    pids+=($!)
    local display=""
    if ! read -r -t 20 display <"$fifo" || [ -z "$display" ]; then
        echo "SKIP: no X server could be started here:"
        sed 's/^/  /' "$work/xvfb.log"
        exit $SKIP
    fi
    export DISPLAY=":$display"
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    # The window manager is up when it owns the screen's selection.
    # (Up to 30 s: on a loaded machine it can take a while.)
    for _ in $(seq 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    echo "SKIP: the window manager did not start"
    exit $SKIP
}

# Starts a program in the background in folder $1; its pid is in $app_pid.
start_app() {
    local dir=$1
    shift
    (cd "$dir" && exec "$@") >"$work/app.log" 2>&1 &
    app_pid=$!
    pids+=($app_pid)
}

# The program file $1 in a folder of its own, $work/app (the profile file
# goes beside it), and the folder it runs in, $work/contest.
place_program() {
    mkdir -p "$work/app" "$work/contest"
    cp "$1" "$work/app/kvistlogg"
}

# Starts the placed program in $work/contest; its main window's id is left
# in $main.
start_program() {
    start_app "$work/contest" "$work/app/kvistlogg"
    main=$(window "Kvistlogg för ZRF")
}

# The id of the visible window whose title matches $1 (waits up to 20 s).
window() {
    local id
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    fail "no window named '$1'"
}

# Waits until no visible window's title matches $1.
window_gone() {
    for _ in $(seq 200); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the window '$1' stays open"
}

# Raises window $1 and gives it the keyboard.
focus() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1"
    sleep 0.2
}

keys() { xdotool key --delay 40 "$@"; }
typed() { xdotool type --delay 40 "$1"; }

# Opens menu number $2 (0 = "Arkiv") of the main window $1 and picks its
# item number $3 (0 = the first), counting with the arrow keys as a user
# would: click the menu bar's first title (its menu opens with no item
# active), Right to the menu (which opens with its first item active), Down
# to the item, Enter.
menu() {
    local win=$1 title=$2 item=$3 downs
    focus "$win"
    xdotool mousemove --window "$win" 18 10 click 1
    sleep 0.4
    for ((i = 0; i < title; i++)); do keys Right; done
    downs=$((title == 0 ? item + 1 : item))
    for ((i = 0; i < downs; i++)); do keys Down; done
    keys Return
    sleep 0.3
}

# Waits until file $1 has $2 lines matching pattern $3 (up to 20 s).
wait_lines() {
    local file=$1 count=$2 pattern=$3 n=0
    for _ in $(seq 200); do
        n=$(grep -c -- "$pattern" "$file" 2>/dev/null || true)
        [ "${n:-0}" -ge "$count" ] && return 0
        sleep 0.1
    done
    fail "$file holds ${n:-0} lines matching '$pattern', not $count"
}

# A screenshot of the screen into $work/NAME.png, kept when the test fails.
# SCREEN_TOOL is the path of the built screen_tool.
shot() {
    [ -n "${DISPLAY:-}" ] && [ -n "${SCREEN_TOOL:-}" ] &&
        "$SCREEN_TOOL" save "$work/$1.png" 2>/dev/null || true
}

# How many pixels of window $1 have the colour $2 (RRGGBB).
pixels() { "$SCREEN_TOOL" count "$1" "$2"; }

# --- steps of the program under test

# "Arkiv - Ny Logg" in main window $1, filled in for XZ9K in CW, and OK.
# The dialog's window id is left in $new_log_dialog.
fill_new_log() {
    local main=$1 dialog
    menu "$main" 0 0
    dialog=$(window "^Ny logg$")
    new_log_dialog=$dialog
    focus "$dialog"
    typed "XZ9K"
    keys Tab        # the contest list: ZRF-MT-CW is chosen
    keys Tab        # the category list
    typed "S"       # SINGLE-OP
    keys Tab
    typed "KO18RR"
    keys Tab
    typed "Test Person"
    keys Tab
    typed "Storgatan 1"
    keys Tab
    typed "123 45 Byn"
    keys Tab Tab    # the third address line stays empty
    typed "SK2AT  - Radioklubb 16"
    xdotool mousemove --window "$dialog" 233 292 click 1    # OK
}

# The same, and the dialog has closed: the new log is started.
new_log() {
    fill_new_log "$1"
    window_gone "^Ny logg$"
    focus "$1"
}

# From the worked-call field: the contest date and band key $1 (F1 40 m,
# F2 80 m). Home in the date list picks its first entry, 2007-03-18, whatever
# the clock says; Shift+Tab walks from the worked call back to the list.
contest_date_and_band() {
    keys shift+Tab shift+Tab shift+Tab shift+Tab
    keys Home
    keys Tab Tab Tab Tab   # back to the worked call
    keys "$1"
}

# One QSO from the worked-call field: $1 steps of the time (keypad plus),
# then call $2, number $3 and locator $4, each ended by Enter.
qso() {
    local i
    for ((i = 0; i < $1; i++)); do keys KP_Add; done
    typed "$2"; keys Return
    typed "$3"; keys Return
    typed "$4"; keys Return
}
