#!/usr/bin/env bash
# Installs what is missing, builds a release, lays out build/Quorin/ and
# renders a short demo through the command-line host.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-dependencies.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQUORIN_BUILD_TESTS=OFF -DQUORIN_BUILD_BENCH=OFF
cmake --build build/release -j "$(nproc)"
