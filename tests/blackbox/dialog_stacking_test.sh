#!/usr/bin/env bash
# Which window lies on top, with a real window manager: the new-log dialog
# stays on top of the main window, so every dialog asked for while it is
# open must open above it and take the keyboard. Checked from the window
# manager's own stacking list (bottom to top) and its active window:
# - "Ny Logg", OK with an unsaved log: the save question, and after Enter
#   ("Ja" there) the save dialog, both over "Ny logg";
# - "Öppna..." from the main window while "Ny logg" stays open: the question
#   (Esc is "Avbryt" there) and the open dialog above "Ny logg" as well;
# - "Inställningar - Rigg..." while "Ny logg" stays open: the Rigg dialog
#   above it, its model list, port and buttons in sight.
#   dialog_stacking_test.sh KVISTLOGG
source "$(dirname "$0")/x_session.sh"
program=$1
start_x
place_program "$program"
start_program

# Where window $1 stands in the stacking list, counted from the bottom.
stack_place() {
    local ids place=0 id
    ids=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
    for id in $ids; do
        if [ $((id)) -eq $(($1)) ]; then
            echo "$place"
            return 0
        fi
        place=$((place + 1))
    done
    echo -1
}

# Window $1 (named $2) lies above the new-log dialog and has the keyboard.
above_new_log() {
    local id=$1 name=$2 top below
    top=$(stack_place "$id")
    below=$(stack_place "$new_log")
    [ "$top" -gt "$below" ] ||
        fail "$name lies under \"Ny logg\" (stacking place $top, \"Ny logg\" $below)"
    [ $(($(xdotool getactivewindow))) -eq $((id)) ] ||
        fail "$name does not have the keyboard"
    echo "$name: above \"Ny logg\" (place $top over $below) and active"
}

# A line typed into the log view before any header (the entry row logs no
# QSO while the own call is still "Mycallsign"): the log is unsaved.
xdotool mousemove --window "$main" 300 120 click 1
sleep 0.3
keys ctrl+End Return
typed "SOAPBOX: SM5ABC 12 JO89AB"
sleep 0.3

# --- "Ny Logg", filled in, OK: the question comes over the dialog.
fill_new_log "$main"
new_log=$new_log_dialog
sleep 1
question=$(xdotool getactivewindow)
[ $((question)) -ne $((new_log)) ] || fail "no question came"
[ "$(xdotool getwindowname "$question")" = "Ny logg" ] ||
    fail "the question is titled '$(xdotool getwindowname "$question")', not 'Ny logg'"
above_new_log "$question" "the save question"
shot question

keys Return            # Enter is "&Ja" before a new log: the save dialog
save=$(window "^Save Log$")
sleep 0.5
above_new_log "$save" "the save dialog after \"Ja\""
shot save_dialog
keys Escape            # no save: the new log stops, "Ny logg" stays open
window_gone "^Save Log$"
sleep 0.5
[ -n "$(xdotool search --onlyvisible --name '^Ny logg$' 2>/dev/null)" ] ||
    fail "\"Ny logg\" closed although the old log was kept"

# --- "Öppna..." from the main window while "Ny logg" stays open (moved off
# the main window's menu first, as a user would).
xdotool windowmove --sync "$new_log" 0 420
sleep 0.3
menu "$main" 0 1
sleep 1
question=$(xdotool getactivewindow)
[ "$(xdotool getwindowname "$question")" = "Öppna" ] ||
    fail "the question before opening is titled '$(xdotool getwindowname "$question")'"
above_new_log "$question" "the question before opening"
keys Escape            # "Avbryt": nothing is opened, the log stays
window_gone "^Öppna$"
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name '^Öppna Log$' 2>/dev/null)" ] ||
    fail "Esc at the question went on to the open dialog"
menu "$main" 0 1
sleep 1
question=$(xdotool getactivewindow)
[ "$(xdotool getwindowname "$question")" = "Öppna" ] || fail "no question the second time"
keys alt+n             # "&Nej": on to the open dialog
open=$(window "^Öppna Log$")
sleep 0.5
above_new_log "$open" "the open dialog"
shot open_dialog
keys Escape
window_gone "^Öppna Log$"

# --- "Inställningar - Rigg..." (its fourth item) while "Ny logg" stays open.
menu "$main" 3 3
rig=$(window "^Rigg$")
sleep 0.5
above_new_log "$rig" "the Rigg dialog"
shot rig_dialog
keys Escape
window_gone "^Rigg$"

kill "$app_pid"
echo "PASS"
