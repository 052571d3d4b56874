#!/usr/bin/env bash
# Long coverage-guided fuzzing with libFuzzer: builds the fuzz preset (clang)
# and runs each target for SECONDS (default 600) on its seeds, one after the
# other. New inputs go to build/fuzz/corpus/<target>/, a fault's input to
# build/fuzz/crashes/. Prints one summary line per target.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/packages.sh
install_packages clang libclang-rt-14-dev

seconds=${1:-600}
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
    targets=(fuzz_log_text fuzz_call_book fuzz_check_score fuzz_is_worked fuzz_find_replace
        fuzz_overview fuzz_committee fuzz_call_index fuzz_review)
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]}"

seeds_of() {
    case $1 in
    fuzz_is_worked) echo fuzz/seeds/is_worked ;;
    fuzz_find_replace) echo fuzz/seeds/find_replace ;;
    fuzz_call_index) echo fuzz/seeds/call_index ;;
    *) echo fuzz/seeds tests/data ;;
    esac
}

mkdir -p build/fuzz/crashes build/fuzz/logs
status=0
for t in "${targets[@]}"; do
    mkdir -p "build/fuzz/corpus/$t"
    seed_dirs=($(seeds_of "$t"))
    [ -d "fuzz/regressions/$t" ] && seed_dirs+=("fuzz/regressions/$t")
    log="build/fuzz/logs/$t.log"
    set +e
    "build/fuzz/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="build/fuzz/crashes/$t-" \
        "build/fuzz/corpus/$t" "${seed_dirs[@]}" >"$log" 2>&1
    rc=$?
    set -e
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    cov=$(grep -Eo 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+' "$log" | tail -1)
    echo "$t: ${runs:-?} executions in ${seconds} s, $cov, exit $rc"
    if [ "$rc" -ne 0 ]; then
        status=1
        grep -E '^(==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)' "$log" || true
    fi
done
exit $status
