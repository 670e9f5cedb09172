#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UBSan,
# runs every test, then builds the thread stress tests with ThreadSanitizer and runs them,
# then gives every parser of outside input a short run under its fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-dependencies.sh
jobs=${QUORIN_JOBS:-$(nproc)}

cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORIN_SANITIZE=ON -DQUORIN_BUILD_BENCH=ON
cmake --build build/sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORIN_TSAN=ON -DQUORIN_BUILD_BENCH=OFF
cmake --build build/tsan -j "$jobs" --target quorin_tsan_tests
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build/tsan --output-on-failure -j "$jobs" -L tsan

bash tools/fuzz.sh
