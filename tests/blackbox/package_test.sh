#!/usr/bin/env bash
# The Debian package: cpack builds it from the install rules, and its
# dependencies come from the libraries the program links (shlibdeps).
#   package_test.sh BUILD_DIR
set -euo pipefail
build=$1
for tool in dpkg-deb dpkg-shlibdeps file; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb=$(ls "$out"/kvistlogg_*.deb)
echo "package: $(basename "$deb")"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libc6 libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins libhamlib4 \
           libcpp-httplib0.11 libsqlite3-0 zlib1g; do
    grep -q "\b$lib\b" <<<"$depends" || { echo "FAIL: no dependency on $lib"; exit 1; }
done
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/kvistlogg ./usr/bin/kvistlogg-check ./usr/bin/kvistlogg-robot \
         ./usr/lib/systemd/system/kvistlogg-robot.service \
         ./usr/share/doc/kvistlogg/examples/robot.conf \
         ./usr/share/applications/se.kvistlogg.kvistlogg.desktop \
         ./usr/share/icons/hicolor/scalable/apps/se.kvistlogg.kvistlogg.svg \
         ./usr/share/metainfo/se.kvistlogg.kvistlogg.metainfo.xml \
         ./usr/share/doc/kvistlogg/README.md; do
    grep -q " $f$" <<<"$contents" || { echo "FAIL: the package lacks $f"; exit 1; }
done

# The robot as the package installs it: the service's unit passes systemd's
# check, and the installed program starts on the example settings as a user
# of its own, in a data folder of its own, and serves the operator's page.
root="$out/root"
dpkg-deb -x "$deb" "$root"
unit="$root/usr/lib/systemd/system/kvistlogg-robot.service"
for want in "DynamicUser=yes" "StateDirectory=kvistlogg-robot" "NoNewPrivileges=yes" \
            "ProtectSystem=strict" "LoadCredential=robot.conf:/etc/kvistlogg/robot.conf"; do
    grep -qx "$want" "$unit" || { echo "FAIL: the unit lacks $want"; exit 1; }
done
if command -v systemd-analyze >/dev/null; then
    # Checked with the program where the package put it.
    sed "s|/usr/bin/kvistlogg-robot|$root/usr/bin/kvistlogg-robot|" "$unit" >"$out/kvistlogg-robot.service"
    verdict=$(systemd-analyze verify "$out/kvistlogg-robot.service" 2>&1) ||
        { echo "$verdict"; echo "FAIL: systemd-analyze verify"; exit 1; }
    [ -z "$verdict" ] || { echo "$verdict"; echo "FAIL: systemd-analyze finds fault with the unit"; exit 1; }
    echo "the unit passes systemd-analyze verify"
else
    echo "systemd-analyze is not installed: the unit's keys are not checked"
fi
settings="$out/etc/robot.conf"
mkdir -p "$out/etc" "$out/state"
sed 's/^listen = .*/listen = 127.0.0.1:0/' "$root/usr/share/doc/kvistlogg/examples/robot.conf" >"$settings"
chmod 600 "$settings"
run_as=()
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
    chown 65534:65534 "$settings" "$out/state"
    chmod 755 "$out" "$out/etc"
    run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
STATE_DIRECTORY="$out/state" LD_LIBRARY_PATH="$root/usr/lib/x86_64-linux-gnu" \
    "${run_as[@]}" "$root/usr/bin/kvistlogg-robot" --config "$settings" \
    >"$out/robot.out" 2>"$out/robot.err" &
robot=$!
port=
for _ in $(seq 100); do
    port=$(sed -n 's|^kvistlogg-robot lyssnar på http://127.0.0.1:\([0-9]*\)/$|\1|p' "$out/robot.out")
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || { cat "$out/robot.err"; kill "$robot" 2>/dev/null; echo "FAIL: the robot did not start"; exit 1; }
exec 3<>"/dev/tcp/127.0.0.1/$port"
printf 'GET / HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' >&3
page=$(cat <&3)
exec 3<&-
kill "$robot"
wait "$robot" || { cat "$out/robot.err"; echo "FAIL: the robot did not stop cleanly"; exit 1; }
grep -q '^HTTP/1.1 200 ' <<<"$page" || { echo "$page" | head -5; echo "FAIL: no operator's page"; exit 1; }
grep -q 'Skicka din logg' <<<"$page" || { echo "FAIL: the page is not the operator's"; exit 1; }
[ -f "$out/state/robot.sqlite" ] || { echo "FAIL: no store in the data folder"; exit 1; }
echo "the installed robot served its page from its own folder"
echo "PASS"
