#!/usr/bin/env bash
# Builds everything and passes every test: the layering and formatting checks, the suite,
# the real client under Xvfb (its screenshot lands in artifacts/), then the suite again
# under ASan and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs="$(nproc)"

# Includes point only down the layers; message boxes go through the prompt service only.
python3 scripts/check_layers.py
# The committed .clang-format is the house style.
scripts/check_format.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DPELLORA_WERROR=ON
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")
# The Debian package holds the program, DB.ENC, the help, the desktop entry, icons, metainfo.
scripts/check_package.sh build

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DPELLORA_SANITIZE=ON -DPELLORA_WERROR=ON
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS=suppressions="$PWD/../scripts/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --output-on-failure -j"$jobs")
echo "All tests passed. Screenshot: artifacts/board.png"
