#!/usr/bin/env bash
# "Exportera ADIF..." in the real program on a virtual X server, after QSOs
# typed on both bands with the overview window open; the file it writes is
# read back by adif-parser-ts and compared field for field with the saved
# log, every QSO in it.
#   adif_export_test.sh KVISTLOGG NODE_MODULES
source "$(dirname "$0")/x_session.sh"
program=$1
modules=$2
command -v node >/dev/null || fail "node is missing; run scripts/setup.sh"
[ -d "$modules/adif-parser-ts" ] || fail "adif-parser-ts is missing in $modules; run scripts/setup.sh"
start_x
place_program "$program"
start_program
new_log "$main"
contest_date_and_band F2    # 3500
qso 1 SM5ABC 12 JO89AB
qso 1 OH2XYZ 7 KP20LE
qso 1 SM7QRS 25 JO65MX
keys F1                     # 7000
qso 1 SM5ABC 44 JO89AB
qso 1 OZ1ZZ 9 JO55VQ
wait_lines "$work/contest/Backup.log" 5 '^QSO:'

# --- "Verktyg - Översikt", then a call and a locator typed but not logged.
menu "$main" 2 2
overview=$(window "^Översikt$")
focus "$main"
typed "LA9AA"; keys Return
typed "3"; keys Return
typed "JO59JW"
sleep 0.5
shot overview
keys Escape

# --- "Arkiv - Spara": the log the export is compared with.
menu "$main" 0 2
save=$(window "^Spara logg$")
focus "$save"
keys Return
window_gone "^Spara logg$"
wait_lines "$work/contest/XZ9K_MT0703_CW.log" 1 '^END-OF-LOG:'

# --- "Arkiv - Exportera ADIF...": the name beside the log is proposed.
menu "$main" 0 4
dialog=$(window "^Exportera ADIF$")
focus "$dialog"
keys Return
window_gone "^Exportera ADIF$"
box=$(window "^Kvistlogg$")
focus "$box"
keys Return
adi="$work/contest/XZ9K_MT0703_CW.adi"
[ -f "$adi" ] || fail "no $adi"
node "$(dirname "$0")/adif_check.js" "$modules" "$work/contest/XZ9K_MT0703_CW.log" "$adi" 0
grep -c '<EOR>' "$adi" | grep -qx 5 || fail "not five records in $adi"
echo "PASS"
