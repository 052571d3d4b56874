#!/usr/bin/env bash
# The order in which the program's file writer reaches the disk, read from a
# syscall trace: the bytes are written, the file is synced, it takes the
# target's name, and then the folder is synced, so that the new name
# survives a power cut too.
#   write_order_test.sh WRITE_FILE_TOOL
set -euo pipefail
tool=$1
if ! command -v strace >/dev/null; then
    echo "SKIP: strace is not installed (scripts/setup.sh installs it)"
    exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
trace=$dir/trace
mkdir "$dir/logs"
target=$dir/logs/XZ9K_MT0703_CW.log
printf 'old' >"$target"

# A sanitizer build's leak check cannot run under a tracer; the write is
# what is watched here.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
if ! strace -f -y -qq -o "$trace" \
        -e trace=openat,write,pwrite64,fsync,fdatasync,rename,renameat,renameat2,linkat \
        "$tool" "$target" "START-OF-LOG: 2.0"; then
    cat "$trace"
    echo "FAIL: the write failed or strace could not trace it"
    exit 1
fi
# strace cannot trace in some sandboxes: then there is nothing to check.
if ! grep -q 'write(' "$trace"; then
    if grep -qi 'ptrace\|operation not permitted' "$trace"; then
        echo "SKIP: this machine forbids tracing"
        exit 77
    fi
fi

# One letter per step that matters, in the order of the trace:
# W the bytes written into a file of the folder, S that file synced,
# R a file renamed to the target, D the folder itself synced.
steps=$(awk -v dir="$dir/logs" -v target="$target" '
    { sub(/^[0-9]+ +/, "") }
    /^(write|pwrite64)\(/ && index($0, "<" dir "/") && index($0, "START-OF-LOG") { printf "W"; next }
    /^(fsync|fdatasync)\(/ && index($0, "<" dir "/") { printf "S"; next }
    /^(fsync|fdatasync)\(/ && index($0, "<" dir ">") { printf "D"; next }
    /^rename(at2?)?\(/ && index($0, "\"" target "\"") && / = 0$/ { printf "R"; next }
' "$trace")
echo "steps: $steps"
if [[ ! $steps =~ ^W+S+RD+$ ]]; then
    echo "--- trace:"
    cat "$trace"
    echo "FAIL: expected write, sync, rename, folder sync (W+S+RD+), got '$steps'"
    exit 1
fi
if [ "$(cat "$target")" != "START-OF-LOG: 2.0" ]; then
    echo "FAIL: the target does not hold the new bytes"
    exit 1
fi
echo "PASS"
