#!/usr/bin/env bash
# Runs the fuzzers of a `make fuzz` build for a set time each. Inputs that
# fail are kept in the target's crashes/ folder; what a run learnt is merged
# with the corpus/ folder into the smallest set covering as much.
#
#   run-fuzzers.sh <build folder> <seconds each> [names of the fuzzers to run]
set -uo pipefail
build=$1
seconds=$2
shift 2
status=0
for listing in "$build"/fuzzers/*.folder; do
    name=$(basename "$listing" .folder)
    if [ $# -gt 0 ] && [[ " $* " != *" $name "* ]]; then
        continue
    fi
    source=$(cat "$listing")
    fuzzer="$build/fuzzers/$name"
    work="$build/fuzz-work/$name"
    rm -rf "$work"
    mkdir -p "$work/found" "$work/merged" "$source/corpus" "$source/crashes"
    echo "== $name, $seconds s"
    "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
        -artifact_prefix="$source/crashes/" "$work/found" "$source/corpus" >"$work/log" 2>&1
    result=$?
    grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)|^stat::(number_of_executed_units|average_exec_per_sec|new_units_added)|ERROR|SUMMARY' "$work/log"
    if [ $result -ne 0 ]; then
        echo "== $name failed: the input is in $source/crashes/, the log in $work/log"
        status=1
    fi
    "$fuzzer" -merge=1 "$work/merged" "$source/corpus" "$work/found" >"$work/merge.log" 2>&1
    if [ -n "$(ls -A "$work/merged")" ]; then
        find "$source/corpus" -maxdepth 1 -type f -delete
        cp "$work/merged"/* "$source/corpus/"
        echo "   corpus: $(ls "$source/corpus" | wc -l) inputs"
    fi
done
exit $status
