#!/usr/bin/env bash
# A save killed half-way leaves the earlier log file as it was. The real
# program opens a large log and "Spara" writes it over an earlier, smaller
# file of the same name. Just before the save the process gets a file size
# limit below the new file's size (prlimit): the write that crosses it
# raises SIGXFSZ, which ends the process inside the write, every time.
#   save_kill_test.sh KVISTLOGG
source "$(dirname "$0")/x_session.sh"
program=$1
start_x
if ! command -v prlimit >/dev/null; then
    echo "SKIP: prlimit (util-linux) is not installed"
    exit $SKIP
fi

place_program "$program"
earlier="$work/contest/XZ9K_MT0703_CW.log"
cp "$KVIST_DATA/xz9k_mt0703_cw.log" "$earlier"
cp "$earlier" "$work/earlier.copy"
# The large log: the same station and date, 30,000 QSO lines (about 2.8 MB).
{
    printf 'START-OF-LOG: 2.0\r\nCALLSIGN: XZ9K\r\nCONTEST: ZRF-MT-CW\r\n'
    for ((i = 1; i <= 30000; i++)); do
        printf 'QSO:  3500 CW 2007-03-18 1408 XZ9K          599 %4d KO18RR SM5ABC        599   12 JO89AB\r\n' $((i % 1000))
    done
} >"$work/contest/big.log"
limit=1000000

start_program

# "Arkiv - Öppna...": the dialog opens in the current folder.
menu "$main" 0 1
open=$(window "ppna Log$")
focus "$open"
typed "big.log"
keys Return
window_gone "ppna Log$"
# The opened log's copy, "Backup.log", is written whole a quiet second
# later; it is let through before the limit comes, which is for the save.
wait_lines "$work/contest/Backup.log" 30000 '^QSO:'
sleep 0.5

# The limit, set on the running program; no core file either.
prlimit --pid "$app_pid" --fsize=$limit: --core=0:
# "Arkiv - Spara": the generated name exists, so it is written at once.
menu "$main" 0 2
status=0
for _ in $(seq 300); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then
    fail "the program was not ended by the file size limit"
fi
wait "$app_pid" || status=$?
echo "the program ended with status $status (128 + SIGXFSZ = $((128 + $(kill -l XFSZ))))"
[ "$status" -eq $((128 + $(kill -l XFSZ))) ] || fail "the program did not end by SIGXFSZ"

cmp "$work/earlier.copy" "$earlier" || fail "the earlier log file changed"
echo "the earlier log file is byte-identical ($(stat -c %s "$earlier") bytes)"
left=$(ls -A "$work/contest" | grep -v -x -e big.log -e XZ9K_MT0703_CW.log -e Backup.log || true)
[ -z "$left" ] || echo "left in the folder after the kill: $left"
echo "PASS"
