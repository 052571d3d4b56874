#!/usr/bin/env bash
# Which window lies on top, with a real window manager: the new-log dialog
# stays on top of the main window, so every dialog asked for while it is
# open must open above it and take the keyboard. Checked from the window
# manager's own stacking list (bottom to top) and its active window:
# - "Ny Logg", OK with an unsaved log: the save question, and after Enter
#   ("Ja" there) the save dialog, both over "Ny logg";
# - "Öppna..." from the main window while "Ny logg" stays open: the question
#   (Esc is "Avbryt" there) and the open dialog above "Ny logg" as well;
# - "Inställningar - Rigg..." and "Anropshistorik..." while "Ny logg" stays
#   open: each dialog above it, and after Esc the keyboard back in the main
#   window they were opened from;
# - the save question and the save dialog asked from "Ny logg": cancelled,
#   the keyboard back in "Ny logg";
# - "Kontroll" and "Översikt" opened and clicked: the keyboard stays in the
#   entry row, and the three windows stand clear of each other on the screen;
# - "Avsluta" with unsaved work: Enter is "Ja", on to the save dialog.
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

# Window $1 has the keyboard.
has_keyboard() {
    [ $(($(xdotool getactivewindow))) -eq $(($1)) ]
}

# The frame of window $1 as "left top right bottom": its place on the
# screen and the window manager's borders around it.
frame_of() {
    local x y w h extents l r t b
    read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4}
        /Absolute upper-left Y/ {y = $4} /Width:/ {w = $2} /Height:/ {h = $2}
        END {print x, y, w, h}')
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ',')
    read -r l r t b <<<"${extents:-0 0 0 0}"
    echo "$((x - l)) $((y - t)) $((x + w + r - 1)) $((y + h + b - 1))"
}

# Frames $1 and $2 ("left top right bottom") do not overlap.
apart() {
    local a b
    read -r -a a <<<"$1"
    read -r -a b <<<"$2"
    ((a[2] < b[0] || b[2] < a[0] || a[3] < b[1] || b[3] < a[1]))
}

# --- "Kontroll" and "Översikt": opened and clicked, the keyboard stays in
# the worked-call field; typing goes on there.
xdotool mousemove --window "$main" 460 290 click 1
sleep 0.3
menu "$main" 3 5       # "Inställningar - Kontroll"
control=$(window "^Kontroll$")
sleep 0.5
has_keyboard "$main" || fail "\"Kontroll\" took the keyboard when it opened"
menu "$main" 2 2       # "Verktyg - Översikt"
overview=$(window "^Översikt$")
sleep 0.5
has_keyboard "$main" || fail "\"Översikt\" took the keyboard when it opened"
for w in "$control" "$overview"; do
    xdotool mousemove --window "$w" 60 60 click 1
    sleep 0.4
    has_keyboard "$main" || fail "a click in $(xdotool getwindowname "$w") took the keyboard"
done
typed "SM5A"
sleep 0.3
screen=$(xdotool getdisplaygeometry)
main_frame=$(frame_of "$main")
for w in "$control" "$overview"; do
    f=$(frame_of "$w")
    apart "$f" "$main_frame" || fail "$(xdotool getwindowname "$w") ($f) covers the main window ($main_frame)"
    read -r -a e <<<"$f"
    ((e[0] >= 0 && e[1] >= 0 && e[2] < ${screen% *} && e[3] < ${screen#* })) ||
        fail "$(xdotool getwindowname "$w") ($f) is not wholly on the $screen screen"
done
apart "$(frame_of "$control")" "$(frame_of "$overview")" || fail "the side windows overlap"
echo "Kontroll $(frame_of "$control"), Översikt $(frame_of "$overview"), main $main_frame: apart, keyboard in the row"
shot side_windows
keys BackSpace BackSpace BackSpace BackSpace
menu "$main" 3 5       # closed again, out of the way of what follows
menu "$main" 2 2
window_gone "^Kontroll$"
window_gone "^Översikt$"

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
save=$(window "^Spara logg$")
sleep 0.5
above_new_log "$save" "the save dialog after \"Ja\""
shot save_dialog
keys Escape            # no save: the new log stops, "Ny logg" stays open
window_gone "^Spara logg$"
sleep 0.5
[ -n "$(xdotool search --onlyvisible --name '^Ny logg$' 2>/dev/null)" ] ||
    fail "\"Ny logg\" closed although the old log was kept"
has_keyboard "$new_log" || fail "the keyboard did not go back to \"Ny logg\" after the save dialog"
# OK again, Esc at the question: "Avbryt", and the keyboard back in "Ny logg".
xdotool mousemove --window "$new_log" 233 292 click 1
sleep 1
[ "$(xdotool getwindowname "$(xdotool getactivewindow)")" = "Ny logg" ] &&
    [ $(($(xdotool getactivewindow))) -ne $((new_log)) ] || fail "no question the second time"
keys Escape
sleep 0.5
has_keyboard "$new_log" || fail "the keyboard did not go back to \"Ny logg\" after the question"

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
sleep 0.5
has_keyboard "$main" || fail "the keyboard did not go back to the main window after Rigg"

# --- "Inställningar - Anropshistorik..." (its fifth item): above "Ny logg"
# too, and the keyboard back where it came from.
menu "$main" 3 4
history=$(window "^Anropshistorik$")
sleep 0.5
above_new_log "$history" "the Anropshistorik dialog"
keys Escape
window_gone "^Anropshistorik$"
sleep 0.5
has_keyboard "$main" || fail "the keyboard did not go back after Anropshistorik"

# --- "Avsluta" with the unsaved work: Enter at once is "Ja", on to the save
# dialog; Esc there keeps the program open.
xdotool windowclose "$new_log" 2>/dev/null || true
window_gone "^Ny logg$"
focus "$main"
keys ctrl+q
question=$(window "^Avsluta$")
sleep 0.5
keys Return
save=$(window "^Spara logg$")
sleep 0.3
keys Escape
window_gone "^Spara logg$"
sleep 0.5
kill -0 "$app_pid" 2>/dev/null || fail "the program ended although the save was cancelled"

kill "$app_pid"
echo "PASS"
