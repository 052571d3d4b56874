#!/usr/bin/env bash
# The program as a desktop installs it: "cmake --install" into a temporary
# prefix puts the program, the menu entry, the icon, the description and the
# README in their places; both desktop files pass their validators. Then the
# prefix is made read-only, the program is started through the menu entry's
# Exec line, and a new log's profile goes to the user's data folder, not
# beside the program.
#   install_test.sh BUILD_DIR
source "$(dirname "$0")/x_session.sh"
build=$1
prefix="$work/prefix"
app_id=se.kvistlogg.kvistlogg

cmake --install "$build" --prefix "$prefix" >"$work/install.log" ||
    { cat "$work/install.log"; fail "cmake --install failed"; }
for f in bin/kvistlogg bin/kvistlogg-check bin/kvistlogg-robot \
         lib/systemd/system/kvistlogg-robot.service \
         share/doc/kvistlogg/examples/robot.conf \
         share/applications/$app_id.desktop \
         share/icons/hicolor/scalable/apps/$app_id.svg \
         share/metainfo/$app_id.metainfo.xml \
         share/doc/kvistlogg/README.md; do
    [ -f "$prefix/$f" ] || fail "not installed: $f"
done
[ -x "$prefix/bin/kvistlogg" ] || fail "the installed program cannot be run"

for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit $SKIP; }
done
desktop-file-validate "$prefix/share/applications/$app_id.desktop" ||
    fail "desktop-file-validate refuses the menu entry"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" ||
    fail "appstreamcli refuses the description"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg" || fail "the icon is no SVG"
icon=$(sed -n 's/^Icon=//p' "$prefix/share/applications/$app_id.desktop")
[ "$icon" = "$app_id" ] || fail "the menu entry names icon '$icon'"

# The menu entry's command, as a desktop runs it: the program found on PATH.
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$app_id.desktop")
[ -n "$exec_line" ] || fail "the menu entry has no Exec line"
read -r -a command <<<"$exec_line"
command[0]=$(PATH="$prefix/bin:$PATH" command -v "${command[0]}") ||
    fail "Exec names '${command[0]}', which is not on PATH"
[ "${command[0]}" = "$prefix/bin/kvistlogg" ] || fail "Exec runs ${command[0]}"

chmod -R a-w "$prefix"
start_x
# As root every folder is writable; the program then runs as nobody, so the
# read-only prefix is read-only for it.
run_as=()
if [ "$(id -u)" -eq 0 ]; then
    command -v setpriv >/dev/null || { echo "SKIP: setpriv is not installed"; exit $SKIP; }
    chmod 755 "$work"
    chown -R 65534:65534 "$work/home" "$work/run"
    run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
mkdir -p "$work/contest"
chmod 777 "$work/contest"
start_app "$work/contest" "${run_as[@]}" "${command[@]}"
main=$(window "Kvistlogg för ZRF")
new_log "$main"

profile="$XDG_DATA_HOME/Kvistlogg/CallBook.dat"
for _ in $(seq 100); do
    [ -f "$profile" ] && break
    sleep 0.1
done
[ -f "$profile" ] || fail "no profile file in the user's data folder"
[ "$(stat -c %s "$profile")" -eq 29600 ] || fail "the profile file is $(stat -c %s "$profile") bytes"
[ ! -e "$prefix/bin/CallBook.dat" ] || fail "a profile file beside the read-only program"
echo "the profile file went to ${profile#$work/}"
echo "PASS"
