#!/usr/bin/env bash
# Builds the fuzz targets with clang (the fuzz preset) and runs each for a short fixed time.
# QB_FUZZ_SECONDS sets the time of each (20 by default). New inputs found are kept in
# build-fuzz/corpus/; the seeds in fuzz/seeds/ are only read.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang++ >/dev/null 2>&1; then
    echo "fuzzing skipped: clang not installed"
    exit 0
fi
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
    >"$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
    echo "fuzzing skipped: clang's libFuzzer not installed (Debian: libclang-rt-dev)"
    exit 0
fi

seconds="${QB_FUZZ_SECONDS:-20}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

failed=0
for target in fuzz_fixed_record_reader fuzz_line_reader fuzz_csv_reader fuzz_number_text \
    fuzz_import_formats; do
    corpus="build-fuzz/corpus/$target"
    mkdir -p "$corpus"
    echo "fuzzing $target for ${seconds}s"
    if ! "build-fuzz/bin/$target" -max_total_time="$seconds" -print_final_stats=0 \
        -artifact_prefix="build-fuzz/$target-" "$corpus" "fuzz/seeds/$target" \
        >"build-fuzz/$target.log" 2>&1; then
        echo "FAILED: $target (build-fuzz/$target.log; the input is build-fuzz/$target-*)"
        tail -n 30 "build-fuzz/$target.log"
        failed=1
    else
        grep -E '^Done' "build-fuzz/$target.log" || true
    fi
done
exit "$failed"
