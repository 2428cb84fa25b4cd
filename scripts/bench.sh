#!/bin/bash
# Builds the benchmarks in Release and runs them all; each figure is printed
# beside its target with ok or OVER. Needs the word forms in ../shared/data and
# the Debian package fortunes-ru (Russian prose for the documents and typing).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --with-bench
build=${BENCH_BUILD_DIR:-build-bench}
cmake -S . -B "$build" -DTARVIL_BENCH=ON -DTARVIL_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"${JOBS:-2}"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
status=0
for b in keystroke_latency_bench completion_bench word_list_bench document_bench editor_bench memory_bench; do
  echo "=== $b"
  "$build/bench/$b" --benchmark_color=false 2>&1 | grep --line-buffered -v propagateSizeHints | tee "$build/$b.out" || status=1
done
if [ -f data/heldout-test.txt ]; then
  echo "=== keystrokes"
  "$build/bench/keystrokes" --dictionary ../shared/data/ru-forms-cp1251.txt --text data/heldout-test.txt \
    ${KEYSTROKES_LEARN:+--learn data/heldout-learn.txt} || status=1
fi
echo
echo "=== all figures"
for b in keystroke_latency_bench completion_bench word_list_bench document_bench editor_bench memory_bench; do
  sed 's/\x1b\[[0-9;]*m//g' "$build/$b.out" | grep -vE '^(BM_|-+$|Benchmark|Run on|Running|CPU|  L[123]|Load Average|QStandardPaths|[0-9]{4}-[0-9]{2}-|\*\*\*|$)' || true
done
exit $status
