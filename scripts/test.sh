#!/usr/bin/env bash
# Builds and runs every test: the test suite, the engine's tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzzers for a bounded time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
fuzz_seconds="${VORTAN_FUZZ_SECONDS:-60}"

"$root/scripts/install-deps.sh"

echo "== tests"
cmake -S "$root" -B "$root/build" -DVORTAN_TESTS=ON >/dev/null
cmake --build "$root/build" -j"$jobs"
ctest --test-dir "$root/build" --output-on-failure -j"$jobs"

echo "== engine tests under ASan and UBSan"
cmake -S "$root" -B "$root/build-asan" -DVORTAN_SANITIZE=ON -DVORTAN_ENGINE_ONLY=ON -DVORTAN_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$root/build-asan" -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j"$jobs"

echo "== fuzzers (${fuzz_seconds}s each)"
cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_CXX_COMPILER=clang++ -DVORTAN_FUZZ=ON -DVORTAN_ENGINE_ONLY=ON \
  -DVORTAN_TESTS=OFF -DVORTAN_BENCH=OFF -DVORTAN_FUZZ_SECONDS="$fuzz_seconds" >/dev/null
cmake --build "$root/build-fuzz" -j"$jobs"
ctest --test-dir "$root/build-fuzz" --output-on-failure
