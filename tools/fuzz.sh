#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UBSan) and
# runs each on its seed corpus from tests/fuzz/.
#   bash tools/fuzz.sh               a short check: a fixed number of runs each (as CI does)
#   bash tools/fuzz.sh --seconds 600 a longer search: that many seconds each
# New inputs that widen coverage collect in build/fuzz/corpus/<target>/;
# a crash leaves its input in build/fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."

limit=(-runs="${QUORIN_FUZZ_RUNS:-2000}")
if [ "${1:-}" = "--seconds" ]; then
  limit=(-max_total_time="${2:?seconds}")
fi
jobs=${QUORIN_JOBS:-$(nproc)}

cmake -S . -B build/fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORIN_FUZZ=ON -DQUORIN_BUILD_TESTS=OFF -DQUORIN_BUILD_BENCH=OFF > /dev/null
cmake --build build/fuzz -j "$jobs" --target quorin_fuzzers

mkdir -p build/fuzz/crashes
for seeds in tests/fuzz/*/; do
  name=$(basename "$seeds")
  corpus=build/fuzz/corpus/$name
  mkdir -p "$corpus"
  log=build/fuzz/$name.log
  if ! ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build/fuzz/fuzz/Fuzz$name" "${limit[@]}" -max_len=65536 -rss_limit_mb=4096 -timeout=10 \
    -artifact_prefix="build/fuzz/crashes/$name-" -print_final_stats=1 "$corpus" "$seeds" > "$log" 2>&1; then
    tail -n 60 "$log"
    echo "Fuzz$name failed: the input is in build/fuzz/crashes/, the whole output in $log"
    exit 1
  fi
  echo "Fuzz$name: $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}') inputs, no fault"
done
