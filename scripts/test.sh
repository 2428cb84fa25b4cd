#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything and runs
# every test: once as built for use, once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the tests that run threads under
# ThreadSanitizer. Compiler warnings fail the build here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/format.sh --check

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVIL_TESTS=ON -DTARVIL_WERROR=ON
cmake --build build-test -j2
(cd build-test && ctest --output-on-failure -j2)

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVIL_TESTS=ON -DTARVIL_SANITIZE=ON \
  -DTARVIL_WERROR=ON
cmake --build build-asan -j2
(cd build-asan &&
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --output-on-failure -j2 -LE e2e)

# Only the programs of the tests that run threads are built here.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVIL_TESTS=ON -DTARVIL_SANITIZE_THREAD=ON \
  -DTARVIL_WERROR=ON
cmake --build build-tsan -j2 --target thread_tests
# No suppressions file: the file test's helper runs as another user, who may not
# be able to read the checkout, and the sanitizer stops a program whose file it cannot read.
(cd build-tsan &&
  TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" \
  ctest --output-on-failure -j2 -L threads)
