#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything and runs
# every test: once as built for use, once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the tests that run threads under
# ThreadSanitizer. Compiler warnings fail the build here. Each build is a preset
# of CMakePresets.json (dev, asan, tsan), in build-dev, build-asan, build-tsan.
#
# --quick: the developer's loop. Only the dev build, and only its unit and
# window tests (ctest preset quick): no installs, no format check, no
# end-to-end tests, no sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."

# Precompiled headers go through ccache only with these (a no-op without ccache).
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}

build() {  # $1 = preset
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1"
}

if [ "${1:-}" = --quick ]; then
  build dev
  ctest --preset quick
  exit 0
fi
[ $# -eq 0 ] || { echo "usage: bash scripts/test.sh [--quick]" >&2; exit 2; }

bash scripts/install-deps.sh
bash scripts/format.sh --check

build dev
ctest --preset dev

build asan
ctest --preset asan

# Only the programs of the tests that run threads are built here.
build tsan
ctest --preset tsan
