#!/usr/bin/env bash
# "Granska loggen" as an operator uses it before sending, in the real program
# under a window manager: the window, open since last time, comes up beside
# the main window without taking the keyboard; a 100-QSO log with three
# planted errors and the committee's call history of last month's test is
# opened; Ctrl+G gives the window the keyboard, Enter on each finding selects
# its line in the log view with the keyboard there, where it is mended by
# hand; Esc gives the keyboard back to the entry row, and the next QSO is
# logged. Backup.log then holds the three mended lines.
#   review_test.sh KVISTLOGG
source "$(dirname "$0")/x_session.sh"
program=$1
trial="$KVIST_DATA/review/trial"
start_x

place_program "$program"
cp "$trial/SM5TST_MT2612_CW.log" "$work/contest/"
mkdir -p "$XDG_CONFIG_HOME/Kvistlogg"
printf '[history]\nfiles=%s\n[review]\nwindowOpen=true\n' "$trial/anropshistorik.txt" \
    >"$XDG_CONFIG_HOME/Kvistlogg/Kvistlogg.conf"
start_program
review=$(window "^Granska loggen$")
active() { xdotool getactivewindow 2>/dev/null || true; }
# Wait until window $1 has the keyboard.
has_keyboard() {
    for _ in $(seq 50); do
        [ "$(active)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "window $1 ($2) does not have the keyboard; $(active) has"
}
sleep 0.5
has_keyboard "$main" "the main window, with the preview just shown"

menu "$main" 0 1 # Öppna...
sleep 1
typed "$work/contest/SM5TST_MT2612_CW.log"
keys Return
sleep 1
has_keyboard "$main" "the main window, with the log opened"
shot opened

# From a finding to its line, and the line mended by typing over the
# wrong characters: the columns of line $1 from 0-based column $2, $3 of
# them, become $4.
mend() {
    keys ctrl+g
    has_keyboard "$review" "the preview"
    keys Return
    has_keyboard "$main" "the log view"
    sleep 0.3
    keys Home
    for ((i = 0; i < $2; i++)); do keys --delay 5 Right; done
    for ((i = 0; i < $3; i++)); do keys shift+Right; done
    typed "$4"
    sleep 0.5 # the preview follows
}
shot review
mend 21 64 1 R  # SM2WX -> SM2WR
mend 47 85 2 78 # JO87UD -> JO78UD
mend 85 81 1 9  # 21 -> 29, after 25 on 40 m
shot mended

keys ctrl+g
has_keyboard "$review" "the preview"
keys Escape
has_keyboard "$main" "the main window, back in the entry row"
typed "SM5NEW"; keys Return
typed "3"; keys Return
typed "JO89AB"; keys Return
backup="$work/contest/Backup.log"
wait_lines "$backup" 1 '^QSO:.* SM5NEW .* 3 JO89AB'
wait_lines "$backup" 1 '^QSO:.*0704 SM5TST .* SM2WR  .* 50 JO57IB'
wait_lines "$backup" 1 '^QSO:.*0719 SM5TST .* SM2MU  .* 13 JO78UD'
wait_lines "$backup" 1 '^QSO:.*0742 SM5TST .* SM3DQ  .* 29 KP20QG'
[ "$(grep -c '^QSO:' "$backup")" = 101 ] || fail "Backup.log holds $(grep -c '^QSO:' "$backup") QSOs"
shot done
echo "three findings reached from the keyboard and mended; the next QSO logged"
