#!/usr/bin/env bash
# A whole contest as a user types it, into the real program on a virtual X
# server: a new log through "Ny Logg", ten QSOs on both bands with the time
# stepped by the keypad, a duplicate marked pink in real-time mode, the
# check, the score (which the backup then follows), "Spara" into the contest
# folder, and "Avsluta", which asks nothing after the save. The files the
# program leaves are compared byte for byte with the expected ones in
# tests/data/whole_contest/.
#   whole_contest_test.sh KVISTLOGG
source "$(dirname "$0")/x_session.sh"
program=$1
expected="$KVIST_DATA/whole_contest"
start_x

place_program "$program"
start_program

# --- "Arkiv - Ny Logg"
new_log "$main"

# --- the entry row: 80 m, the contest date, then ten QSOs. The time starts at
# 1400; each QSO steps it with the keypad's plus first.
contest_date_and_band F2    # 3500

qso 2 SM5ABC 12 JO89AB
qso 1 OH2XYZ 7 KP20LE
qso 3 SM7QRS 25 JO65MX
qso 1 LA9AA 3 JO59JW
qso 4 SK0MT 101 JO99BH
wait_lines "$work/contest/Backup.log" 5 '^QSO:'
keys F1                # 7000
qso 2 SM5ABC 44 JO89AB
qso 1 OZ1ZZ 9 JO55VQ
qso 5 SM3XYZ 18 JP81AB
qso 1 ES5QA 2 KO38HJ
qso 2 LY2ABC 61 KO24PQ
wait_lines "$work/contest/Backup.log" 10 '^QSO:'

# --- real-time mode: a call already worked on 40 m turns the field pink.
pink=ffd0f7
before=$(pixels "$main" "$pink")
menu "$main" 3 2       # "Inställningar - Realtid"
focus "$main"
typed "OZ1ZZ"
sleep 0.5
after=$(pixels "$main" "$pink")
shot duplicate
echo "pink pixels before the duplicate: $before, with it: $after"
[ "$before" -eq 0 ] || fail "pink before any duplicate was typed"
[ "$after" -gt 200 ] || fail "the duplicate OZ1ZZ was not marked pink"
keys Escape            # empties the field: white again
sleep 0.5
[ "$(pixels "$main" "$pink")" -eq 0 ] || fail "the emptied field stays pink"
menu "$main" 3 2       # real-time mode off again
# Real-time mode showed today's date; the log is the contest's: its date again.
focus "$main"
contest_date_and_band F1

# --- "Verktyg - Kolla Loggen": a clean log gives no message at all.
menu "$main" 2 0
sleep 1
if xdotool search --onlyvisible --name '^Kvistlogg$' >/dev/null 2>&1; then
    fail "the check found fault with the log"
fi
# --- "Verktyg - Resultat": the result window, and the score in the header.
menu "$main" 2 1
result=$(window "^Resultat$")
xdotool windowclose "$result" 2>/dev/null || xdotool windowkill "$result"
window_gone "^Resultat$"

# --- "Arkiv - Spara": no such file yet, so the save dialog comes with the
# generated name in the contest folder; Enter takes it.
menu "$main" 0 2
save=$(window "^Spara logg$")
focus "$save"
keys Return
window_gone "^Spara logg$"
wait_lines "$work/contest/XZ9K_MT0703_CW.log" 1 '^END-OF-LOG:'
# The score line "Resultat" wrote reaches the backup once the log has been
# left alone for a second.
wait_lines "$work/contest/Backup.log" 1 '^CLAIMED-SCORE: 200'

# --- "Arkiv - Avsluta": "Spara" wrote the log as it is, so the program ends
# without a question.
menu "$main" 0 5
for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not end after \"Avsluta\""

# --- the files, byte for byte.
status=0
for f in contest/XZ9K_MT0703_CW.log contest/Backup.log app/CallBook.dat; do
    if ! cmp "$expected/$(basename "$f")" "$work/$f"; then
        diff <(od -c "$expected/$(basename "$f")") <(od -c "$work/$f") | head -20 || true
        status=1
    fi
done
ls -la "$work/contest" "$work/app"
[ "$status" -eq 0 ] || fail "the files differ from the expected ones (kept in $work)"
echo "PASS"
