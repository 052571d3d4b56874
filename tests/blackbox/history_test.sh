#!/usr/bin/env bash
# The call history as a user meets it in the real program: a history file
# chosen earlier (in the settings file) is read at start, the "Kontroll"
# window opens beside the main window as it was left, typing SM5ABD offers
# SM5ABC one edit away, a click takes it, and the received-locator field gets
# its locator, which Enter logs. Ctrl+Space takes the first suggestion.
#   history_test.sh KVISTLOGG
source "$(dirname "$0")/x_session.sh"
program=$1
start_x

place_program "$program"
mkdir -p "$XDG_CONFIG_HOME/Kvistlogg"
printf '[history]\nfiles=%s\nwindowOpen=true\n' "$KVIST_DATA/history/anropshistorik.txt" \
    >"$XDG_CONFIG_HOME/Kvistlogg/Kvistlogg.conf"
start_program
kontroll=$(window "^Kontroll$")

new_log "$main"
contest_date_and_band F2    # 3500

typed "SM5ABD"
sleep 0.5
shot one_edit
# The list's second row, the first under "Ett tecken fel": SM5ABC.
xdotool mousemove --window "$kontroll" 40 47 click 1
sleep 0.5
keys Return
typed "12"; keys Return
sleep 0.5
shot locator_offered
keys Return    # takes the offered locator
wait_lines "$work/contest/Backup.log" 1 '^QSO:.* SM5ABC .* 12 JO89AB'

typed "XYZ"
keys ctrl+space # the first suggestion: OH2XYZ
keys Return
typed "7"; keys Return
keys Return
wait_lines "$work/contest/Backup.log" 1 '^QSO:.* OH2XYZ .* 7 KP20LE'
echo "both QSOs logged with the history's calls and locators"
