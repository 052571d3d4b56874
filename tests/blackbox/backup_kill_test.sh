#!/usr/bin/env bash
# A QSO logged is a QSO kept: the real program, typed into on a virtual X
# server, killed with SIGKILL while QSOs are still being typed. "Backup.log"
# must then be a whole log holding every QSO that was logged before the
# kill, in order, and no line cut off.
#   backup_kill_test.sh KVISTLOGG
source "$(dirname "$0")/x_session.sh"
program=$1
start_x

place_program "$program"
start_program
new_log "$main"
contest_date_and_band F2
backup="$work/contest/Backup.log"

calls=(SM5ABC OH2XYZ SM7QRS LA9AA SK0MT OZ1ZZ SM3XYZ ES5QA LY2ABC DL1AAA
       SM0BBB OH1CCC LA2DDD SM4EEE SM6FFF)
# The first six one at a time, each seen in the backup before the next: these
# are certainly logged before the kill.
for i in 0 1 2 3 4 5; do
    qso 1 "${calls[i]}" $((i + 1)) JO89AB
    wait_lines "$backup" $((i + 1)) '^QSO:'
done
confirmed=6
# The rest typed straight on, and the program killed while they are still
# coming in (about one QSO a second).
(
    for ((i = 6; i < ${#calls[@]}; i++)); do
        qso 0 "${calls[i]}" $((i + 1)) JO89AB
    done
) &
typist=$!
pids+=($typist)
sleep 4
kill -KILL "$app_pid"
wait "$app_pid" 2>/dev/null || true
kill "$typist" 2>/dev/null || true

# The backup: the header, then QSO lines for the first k calls, each whole.
mapfile -t qsos < <(tr -d '\r' <"$backup" | grep '^QSO:' || true)
kept=${#qsos[@]}
echo "QSOs logged before the kill: at least $confirmed; in Backup.log after it: $kept"
[ "$(head -n 1 "$backup")" = $'START-OF-LOG: 2.0\r' ] || fail "the backup lost its header"
((kept >= confirmed)) || fail "Backup.log holds $kept QSOs, $confirmed were logged before the kill"
for ((i = 0; i < kept; i++)); do
    line=${qsos[i]}
    [ "${line:60:14}" = "$(printf '%-14s' "${calls[i]}")" ] ||
        fail "QSO $((i + 1)) in Backup.log is not ${calls[i]}: '$line'"
    [ "${line: -6}" = "JO89AB" ] || fail "QSO $((i + 1)) is cut off: '$line'"
done
# The file ends with the last QSO line, whole.
[ "$(tail -c 6 "$backup")" = "JO89AB" ] || fail "Backup.log does not end with a whole line"
echo "PASS"
