#!/bin/sh
# kvistlogg-check over 1,100 small logs under the usual limit of 1,024 open
# files: every result is written, and no file of its own is left behind.
# The argument is the program.
set -eu
program=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/logs"

# Stations XZ0 to XZ1099, each pair of them with one QSO with each other.
i=0
while [ "$i" -lt 1100 ]; do
    other=$((i ^ 1))
    printf 'START-OF-LOG: 2.0\r\nCALLSIGN: XZ%d\r\nCATEGORY: SINGLE-OP\r\nCONTEST: ZRF-MT-CW\r\nNAME: Station %d\r\nADDRESS: Storgatan 1\r\nQSO:  7000 CW 2026-12-13 0701 %-13s 599 %4d JO89AB %-13s 599 %4d JO89AB\r\nEND-OF-LOG:\r\n' \
        "$i" "$i" "XZ$i" 1 "XZ$other" 1 >"$dir/logs/xz$i.log"
    i=$((i + 1))
done

status=0
(ulimit -S -n 1024 && exec "$program" -o "$dir/out" "$dir/logs") >"$dir/stdout" 2>"$dir/stderr" ||
    status=$?
fail() {
    echo "FAIL: $1"
    cat "$dir/stdout" "$dir/stderr"
    exit 1
}
[ "$status" -eq 0 ] || fail "exit status $status"
grep -q '^1100 loggar, 1100 QSO-rader\.$' "$dir/stdout" || fail "not every log was read"
for file in resultat.html qso.csv single-op.csv anropshistorik.txt; do
    [ -s "$dir/out/$file" ] || fail "$file was not written"
done
reports=$(ls "$dir/out/rapporter" | wc -l)
[ "$reports" -eq 1100 ] || fail "$reports station reports, not 1100"
grep -q '^  Bekräftad  *1$' "$dir/out/rapporter/XZ1099.txt" || fail "XZ1099's report"
if ls -a "$dir/out" "$dir/out/rapporter" | grep -q '\.tmp$'; then
    fail "files of the run's own were left"
fi
# Once more into the same folder: every file is the same and stays.
(ulimit -S -n 1024 && exec "$program" -o "$dir/out" "$dir/logs") >"$dir/stdout" 2>"$dir/stderr" ||
    fail "the second run"
[ "$(ls "$dir/out/rapporter" | wc -l)" -eq 1100 ] || fail "the second run's reports"
echo "1100 logs checked under 1024 open files"
