#!/usr/bin/env bash
# What a screen reader reads of the real program over AT-SPI, as Orca would:
# on a D-Bus session of its own (run under dbus-run-session) with the
# accessibility bus, the entry row's fields by their names and captions, a
# whole QSO logged and told, the duplicate state of a second SM5ABC, the
# refusal of an Enter without a call, and the logged line as the log view
# reads it.
#   dbus-run-session -- screen_reader_test.sh KVISTLOGG ATSPI_TOOL
source "$(dirname "$0")/x_session.sh"
program=$1
atspi_tool=$2
python=/usr/bin/python3

launcher=/usr/libexec/at-spi-bus-launcher
if [ ! -x "$launcher" ] || ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "SKIP: at-spi2-core or python3-pyatspi is not installed (scripts/setup.sh installs them)"
    exit $SKIP
fi
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    echo "SKIP: no D-Bus session (run under dbus-run-session)"
    exit $SKIP
fi
start_x
"$launcher" --launch-immediately >"$work/atspi.log" 2>&1 &
pids+=($!)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
atspi() { timeout 30 "$python" "$atspi_tool" "$@"; }

place_program "$program"
start_program
atspi fields >"$work/fields.txt"
# Name | labelled by | description: the captions, sent and received told
# apart, and the hints.
for want in "Tid | Tid | Ändra tid i UTC" "Sänt RST | Sänt RST | Sänd RS(T)" \
    "Sänt nummer | Sänt nummer | Sänt löpnummer" "Körd station | Körd station | Mottagen anropssignal" \
    "Mottaget RST | Mottaget RST | Mottagen RS(T)" "Mottaget nummer | Mottaget nummer | Mottaget löpnummer" \
    "Mottagen LOC | Mottagen LOC | Mottagen lokator" "Datum | Datum | Välj rätt datum" \
    "Frekvens | Frekvens | Välj frekvens"; do
    grep -qF -- "$want" "$work/fields.txt" || { cat "$work/fields.txt"; fail "no field '$want'"; }
done

new_log "$main"
contest_date_and_band F1    # 7000
menu "$main" 3 2            # "Inställningar - Realtid": duplicates are marked
atspi listen 25 "$work/events.txt" &
listener=$!
pids+=($listener)
for _ in $(seq 100); do grep -q listening "$work/events.txt" 2>/dev/null && break; sleep 0.1; done

qso 0 SM5ABC 12 JO89AB
wait_lines "$work/contest/Backup.log" 1 '^QSO:.* SM5ABC .* 12 JO89AB'
typed "SM5ABC"
sleep 0.5
atspi focused >"$work/focused.txt"
grep -qF "Körd station | Körd station | dubblett på 7000. Mottagen anropssignal" "$work/focused.txt" ||
    { cat "$work/focused.txt"; fail "the second SM5ABC is not told as a duplicate"; }

# Esc empties the call; Enter twice leads to the received locator, whose
# Enter is refused.
keys Escape Return Return Return
sleep 1
kill "$listener" 2>/dev/null || true
grep -q "showing | notification | QSO 1 loggad" "$work/events.txt" ||
    { cat "$work/events.txt"; fail "the logged QSO is not told"; }
grep -q "showing | notification | Inte loggad: Körd station saknas" "$work/events.txt" ||
    { cat "$work/events.txt"; fail "the refusal is not told"; }

# The log view reads the logged line as it stands.
logged=$(grep '^QSO:' "$work/contest/Backup.log" | tr -d '\r')
atspi line Loggen "QSO:" >"$work/line.txt"
[ "$(cat "$work/line.txt")" = "$logged" ] ||
    fail "the log view reads '$(cat "$work/line.txt")', not '$logged'"
echo "names, the duplicate, the logged QSO, the refusal and the log line read over AT-SPI"
