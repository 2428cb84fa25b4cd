#!/bin/bash
# Builds the benchmarks in Release and runs them all, then prints every figure
# that has a target on one line with ok or OVER. Needs the word forms in
# ../shared/data and the Debian packages fortunes-ru (Russian prose for the
# documents, for typing and for the held-out text of smart suggestions and of
# the layout fix), debian-faq-ru, maint-guide-ru, developers-reference-ru
# (held-out technical text), wamerican (English words for the layout fix) and
# klavaro and gtypist (prose of the base counts' sources, typed through the
# typing rules by typing_fidelity).
#
# Fails (status 1) when a benchmark fails or a figure is OVER its target;
# --report-only prints the same and fails only when a benchmark itself fails.
set -euo pipefail
cd "$(dirname "$0")/.."
report_only=
case "${1:-}" in
  --report-only) report_only=1 ;;
  "") ;;
  *) echo "usage: bash scripts/bench.sh [--report-only]" >&2; exit 2 ;;
esac
bash scripts/install-deps.sh --with-bench
build=${BENCH_BUILD_DIR:-build-bench}
cmake -S . -B "$build" -DTARVIL_BENCH=ON -DTARVIL_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"${JOBS:-2}"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
benches="keystroke_latency_bench completion_bench word_list_bench document_bench editor_bench memory_bench counts_bench find_bench"
status=0
for b in $benches; do
  echo "=== $b"
  "$build/bench/$b" --benchmark_color=false 2>&1 | grep --line-buffered -v propagateSizeHints | tee "$build/$b.out" || status=1
done

[ -f data/heldout-test.txt ] && [ -f data/heldout-learn.txt ] && [ -f data/technical-test.txt ] &&
  [ -f data/technical-learn.txt ] || python3 scripts/make-frequencies.py --heldout-only data
echo "=== keystrokes"
"$build/bench/keystrokes" --dictionary ../shared/data/ru-forms-cp1251.txt \
  --literary data/heldout-test.txt --literary-earlier data/heldout-learn.txt \
  --technical data/technical-test.txt --technical-earlier data/technical-learn.txt \
  2>&1 | tee "$build/keystrokes.out" || status=1
echo "=== layout_fix_bench"
"$build/bench/layout_fix_bench" --dictionary ../shared/data/ru-forms-cp1251.txt --text data/heldout-test.txt \
  2>&1 | tee "$build/layout_fix_bench.out" || status=1

# Written anew each time (it takes a second): what the script takes for prose may change.
python3 scripts/make-frequencies.py --prose-only data >/dev/null
echo "=== typing_fidelity"
"$build/bench/typing_fidelity" --dictionary ../shared/data/ru-forms-cp1251.txt data/heldout-test.txt \
  data/heldout-learn.txt data/technical-test.txt data/technical-learn.txt data/prose-*.txt \
  2>&1 | tee "$build/typing_fidelity.out" || status=1

echo
echo "=== every figure with its target ($(nproc) processors, $(date -u '+%Y-%m-%d %H:%M UTC'))"
for b in $benches keystrokes layout_fix_bench typing_fidelity; do
  sed 's/\x1b\[[0-9;]*m//g' "$build/$b.out" | grep -E '\(target [^)]*\) (ok|OVER)' || true
done | tee "$build/figures.out"
over=$(grep -c ' OVER' "$build/figures.out" || true)
echo "$(wc -l <"$build/figures.out") figures, $over over their target"
[ "$status" -eq 0 ] || { echo "a benchmark failed" >&2; exit 1; }
if [ "$over" -gt 0 ] && [ -z "$report_only" ]; then
  echo "$over figures over their target (bash scripts/bench.sh --report-only only reports them)" >&2
  exit 1
fi
exit 0
