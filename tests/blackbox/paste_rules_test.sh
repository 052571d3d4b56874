#!/usr/bin/env bash
# Pasting into the real program under X, as a user does, through the
# clipboard and the selection (xclip): whatever comes in obeys the field's
# rules, a pasted Tab or line break never moves the keyboard on, and what
# breaks the rules reaches neither the header nor a QSO line without a
# visible refusal (the field red, the reason in a box or the status bar; the
# beep the window tests count).
# - "Ny logg": a call pasted into the locator with the middle button: OK
#   says "SE4JGW är ingen lokator" in a box, the field red; put right, OK.
# - The entry row: the call pasted with Ctrl+V with a Tab after it, the
#   number with Shift+Insert with a line break, the next QSO's call pasted
#   into the locator with the middle button: Enter refuses it, red, nothing
#   logged; put right, the QSO is logged in its columns.
#   paste_rules_test.sh KVISTLOGG
source "$(dirname "$0")/x_session.sh"
program=$1
if ! command -v xclip >/dev/null; then
    echo "SKIP: xclip is not installed (scripts/setup.sh installs it)"
    exit $SKIP
fi
start_x
place_program "$program"
start_program

red=ff0000
clipboard() { printf '%s' "$1" | xclip -selection clipboard; }
selection() { printf '%s' "$1" | xclip -selection primary; }

# --- "Ny logg"
menu "$main" 0 0
dialog=$(window "^Ny logg$")
focus "$dialog"
typed "XZ9K"
keys Tab Tab
typed "S"                                # SINGLE-OP
selection $'se4jgw 599\n'
xdotool mousemove --window "$dialog" 113 118 click 2    # the locator field
sleep 0.3
keys Tab
typed "Test Person"
keys Tab
typed "Storgatan 1"
keys Tab
typed "123 45 Byn"
keys Tab Tab
typed "SK2AT  - Radioklubb 16"
[ "$(pixels "$dialog" "$red")" -eq 0 ] || fail "\"Ny logg\" is red before OK"
xdotool mousemove --window "$dialog" 233 292 click 1    # OK
box=$(window "^Kvistlogg$")
sleep 0.5
shot new_log_refused
[ "$(pixels "$dialog" "$red")" -gt 200 ] || fail "the refused locator is not red"
focus "$box"
keys Return
window_gone "^Kvistlogg$"
[ -n "$(xdotool search --onlyvisible --name '^Ny logg$' 2>/dev/null)" ] ||
    fail "\"Ny logg\" closed on a locator that is no locator"
xdotool mousemove --window "$dialog" 113 118 click 1
keys ctrl+a
typed "ko18rr"
xdotool mousemove --window "$dialog" 233 292 click 1    # OK
window_gone "^Ny logg$"
focus "$main"

# --- the entry row, from the worked-call field: 80 m and the contest date.
contest_date_and_band F2
clipboard $'sm5abc/p\t'
keys ctrl+v
typed "x"          # still in the call: the pasted Tab did not move the keyboard
keys BackSpace Return
clipboard $'1 2\n'
keys shift+Insert
keys Return
selection "se4jgw"
xdotool mousemove --window "$main" 620 290 click 2      # the received locator
sleep 0.3
keys Return
sleep 0.5
shot row_refused
wait_lines "$work/contest/Backup.log" 0 '^QSO:'
[ "$(grep -c '^QSO:' "$work/contest/Backup.log" || true)" -eq 0 ] ||
    fail "a call was logged as the received locator"
[ "$(pixels "$main" "$red")" -gt 200 ] || fail "the refused locator is not red"
keys ctrl+a
typed "jo89xq"
keys Return
wait_lines "$work/contest/Backup.log" 1 '^QSO:'
expected="QSO:  3500 CW 2007-03-18 1400 XZ9K          599    1 KO18RR SM5ABC/P      599   12 JO89XQ"
got=$(grep '^QSO:' "$work/contest/Backup.log" | tr -d '\r')
[ "$got" = "$expected" ] || fail "logged '$got', not '$expected'"
grep -q '^CALLSIGN: XZ9K'$'\r''$' "$work/contest/Backup.log" || fail "the header's call sign"
grep -q '^QSO:.*SE4JGW' "$work/contest/Backup.log" && fail "SE4JGW reached the log"
[ "$(pixels "$main" "$red")" -eq 0 ] || fail "red is left after the QSO was logged"

kill "$app_pid"
echo "PASS"
