#!/usr/bin/env bash
# The ADIF export read back by a real ADIF reader, adif-parser-ts under
# Node.js (both installed by scripts/setup.sh): each log below is written as
# "Exportera ADIF..." writes it, and the reader's records are compared field
# for field with the log's QSO lines, the number of lines left out with the
# log's own count.
#   adif_read_back_test.sh ADIF_TOOL NODE_MODULES LOG...
set -euo pipefail
tool=$1
modules=$2
shift 2
here=$(dirname "$0")
command -v node >/dev/null || { echo "FAIL: node is missing; run scripts/setup.sh"; exit 1; }
[ -d "$modules/adif-parser-ts" ] ||
    { echo "FAIL: adif-parser-ts is missing in $modules; run scripts/setup.sh"; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/kvist-adif.XXXXXX")
trap 'rm -rf "$work"' EXIT
for log in "$@"; do
    name=$(basename "$log" .log)
    read -r qsos left < <("$tool" "$log" "$work/$name.adi")
    echo "$name: $qsos QSOs written, $left lines left out"
    node "$here/adif_check.js" "$modules" "$log" "$work/$name.adi" "$left"
done
echo "PASS"
