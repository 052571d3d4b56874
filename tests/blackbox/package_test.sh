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
for lib in libc6 libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins libhamlib4; do
    grep -q "\b$lib\b" <<<"$depends" || { echo "FAIL: no dependency on $lib"; exit 1; }
done
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/kvistlogg ./usr/bin/kvistlogg-check \
         ./usr/share/applications/se.kvistlogg.kvistlogg.desktop \
         ./usr/share/icons/hicolor/scalable/apps/se.kvistlogg.kvistlogg.svg \
         ./usr/share/metainfo/se.kvistlogg.kvistlogg.metainfo.xml \
         ./usr/share/doc/kvistlogg/README.md; do
    grep -q " $f$" <<<"$contents" || { echo "FAIL: the package lacks $f"; exit 1; }
done
echo "PASS"
