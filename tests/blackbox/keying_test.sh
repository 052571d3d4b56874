#!/usr/bin/env bash
# The operator's messages keyed through cwdaemon, as a user meets them in the
# real program: cwdaemon chosen earlier (in the settings file) with "Enter
# sänder meddelande" on, F3 sends the CQ, a QSO sends the exchange with the
# number its logged line carries and "TU" as it is logged, and Esc stops a
# long message without clearing the call being typed.
#   keying_test.sh KVISTLOGG
source "$(dirname "$0")/x_session.sh"
program=$1
if ! command -v cwdaemon >/dev/null; then
    echo "SKIP: cwdaemon is not installed (scripts/setup.sh installs it)"
    exit $SKIP
fi
start_x

# cwdaemon in the foreground with its dummy device, on a free port: one it
# can bind (it ends at once on a port that is taken).
daemon_log="$work/cwdaemon.log"
for _ in $(seq 20); do
    port=$((20000 + RANDOM % 40000))
    cwdaemon -d null -x n -n -p "$port" -iii >"$daemon_log" 2>&1 &
    daemon_pid=$!
    pids+=($daemon_pid)
    sleep 0.5
    kill -0 "$daemon_pid" 2>/dev/null && break
    daemon_pid=""
done
[ -n "$daemon_pid" ] || fail "cwdaemon did not start on any port"

# Waits until cwdaemon has printed $2 lines holding the text $1 (up to 20 s).
daemon_said() {
    local text=$1 count=${2:-1} n=0
    for _ in $(seq 200); do
        n=$(grep -cF -- "$text" "$daemon_log" || true)
        [ "${n:-0}" -ge "$count" ] && return 0
        sleep 0.1
    done
    fail "cwdaemon printed '$text' ${n:-0} times, not $count"
}

place_program "$program"
mkdir -p "$XDG_CONFIG_HOME/Kvistlogg"
printf '[keying]\nkeyer=cwdaemon\nhost=127.0.0.1\nudpPort=%s\nwpm=60\nenterSends=true\n' "$port" \
    >"$XDG_CONFIG_HOME/Kvistlogg/Kvistlogg.conf"
start_program
new_log "$main"
contest_date_and_band F2    # 3500

keys F3
daemon_said 'request: "CQ TEST XZ9K XZ9K TEST"'
shot cq_sent
echo "F3 sent the CQ"

# A QSO: Enter after the call sends the exchange, Enter that logs sends TU.
qso 0 SM5ABC 12 JO89AB
wait_lines "$work/contest/Backup.log" 1 '^QSO:.* SM5ABC .* 12 JO89AB'
line=$(grep '^QSO:.* SM5ABC ' "$work/contest/Backup.log")
number=$(echo "${line:49:3}" | tr -d ' ')
locator=${line:53:6}
daemon_said "request: \"SM5ABC 599 $number $locator\""
daemon_said 'request: "TU XZ9K"'
echo "the exchange sent, SM5ABC 599 $number $locator, is the logged line's"

# Slower, so that the CQ takes some seconds; Esc stops it, and the call
# typed meanwhile stays and is logged.
for _ in $(seq 20); do keys Next; done
daemon_said 'requested morse speed [wpm]: "20"'
keys F3
daemon_said 'request: "CQ TEST XZ9K XZ9K TEST"' 2
typed "SM6XYZ"
keys Escape
daemon_said 'escaped request: "<ESC>4"'
keys Return
typed "7"; keys Return
typed "JO77QQ"; keys Return
wait_lines "$work/contest/Backup.log" 1 '^QSO:.* SM6XYZ .* 7 JO77QQ'
echo "Esc stopped the CQ and left the call being typed"
