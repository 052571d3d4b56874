#!/usr/bin/env bash
# The order in which the program's file writers reach the disk, read from a
# syscall trace. A file written whole (a save, the backup after a hand edit):
# the bytes are written, the file is synced, it takes the target's name, and
# then the folder is synced, so that the new name survives a power cut too.
# A QSO added to the backup: its bytes written into the same file, whose data
# is synced before the program goes on; no new name.
#   write_order_test.sh WRITE_FILE_TOOL
set -euo pipefail
tool=$1
if ! command -v strace >/dev/null; then
    echo "SKIP: strace is not installed (scripts/setup.sh installs it)"
    exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/logs"

# A sanitizer build's leak check cannot run under a tracer; the write is
# what is watched here.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# Traces `$@` into $dir/trace and prints one letter per step that matters, in
# the order of the trace: W the log's first bytes written into a file of the
# folder, A a QSO line written into the target itself, S a file of the folder
# synced, R a file renamed to the target, D the folder itself synced.
steps() {
    local target=$1
    shift
    local trace=$dir/trace
    if ! strace -f -y -qq -o "$trace" \
            -e trace=openat,write,pwrite64,fsync,fdatasync,rename,renameat,renameat2,linkat \
            "$@"; then
        echo "the write failed or strace could not trace it"
        return
    fi
    # strace cannot trace in some sandboxes: then there is nothing to check.
    if ! grep -q 'write(' "$trace" && grep -qi 'ptrace\|operation not permitted' "$trace"; then
        echo "SKIP"
        return
    fi
    awk -v dir="$dir/logs" -v target="$target" '
        { sub(/^[0-9]+ +/, "") }
        /^(write|pwrite64)\(/ && index($0, "<" target ">") && index($0, "QSO:") { printf "A"; next }
        /^(write|pwrite64)\(/ && index($0, "<" dir "/") && index($0, "START-OF-LOG") { printf "W"; next }
        /^(fsync|fdatasync)\(/ && index($0, "<" dir "/") { printf "S"; next }
        /^(fsync|fdatasync)\(/ && index($0, "<" dir ">") { printf "D"; next }
        /^rename(at2?)?\(/ && index($0, "\"" target "\"") && / = 0$/ { printf "R"; next }
    ' "$trace"
}

check() {
    local what=$1 got=$2 pattern=$3
    if [ "$got" = SKIP ]; then
        echo "SKIP: this machine forbids tracing"
        exit 77
    fi
    echo "$what: $got"
    if [[ ! $got =~ $pattern ]]; then
        echo "--- trace:"
        cat "$dir/trace"
        echo "FAIL: $what: expected $pattern, got '$got'"
        exit 1
    fi
}

# A file written whole.
target=$dir/logs/XZ9K_MT0703_CW.log
printf 'old' >"$target"
check "a save" "$(steps "$target" "$tool" "$target" "START-OF-LOG: 2.0")" '^W+S+RD+$'
[ "$(cat "$target")" = "START-OF-LOG: 2.0" ] || { echo "FAIL: the save did not land"; exit 1; }

# The backup: written whole, then a QSO written on and synced.
backup=$dir/logs/Backup.log
check "the backup, then a QSO" "$(steps "$backup" "$tool" --backup "$dir/logs")" '^W+S+RD+A+S+$'
if ! tr -d '\r' <"$backup" | tail -n 1 | grep -q '^QSO: .*JO77QQ$'; then
    echo "FAIL: the backup does not end with the QSO"
    exit 1
fi
echo "PASS"
