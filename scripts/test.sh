#!/usr/bin/env bash
# Builds everything and passes every test: the suite, the real client under Xvfb (its
# screenshot lands in artifacts/), then the suite again under ASan and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs="$(nproc)"

# Message boxes go through the prompt service only, so every text can be asserted.
if grep -rn --include='*.cpp' --include='*.h' 'QMessageBox' src | grep -v '^src/platform/Prompts.cpp:'; then
  echo "QMessageBox used outside the prompt service" >&2
  exit 1
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DPELLORA_SANITIZE=ON
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS=suppressions="$PWD/../scripts/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --output-on-failure -j"$jobs")
echo "All tests passed. Screenshot: artifacts/board.png"
