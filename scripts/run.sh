#!/usr/bin/env bash
# Installs what is missing, builds Тарвиль and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTARVIL_TESTS=OFF
cmake --build build -j2 --target tarvil
exec ./build/tarvil "$@"
