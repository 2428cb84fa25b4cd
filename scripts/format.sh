#!/usr/bin/env bash
# Formats every C and C++ file of src, tests, bench and fuzz with clang-format
# (.clang-format). With --check nothing is changed: the files that differ are
# named and the command fails.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  echo "clang-format is missing: bash scripts/install-deps.sh puts it in (Debian package clang-format)" >&2
  exit 1
fi
mapfile -d '' files < <(find src tests bench fuzz -path fuzz/corpus -prune -o \
  -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0 | sort -z)
if [ "${1:-}" != --check ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
# One clang-format over all the files; its messages name each file that differs.
status=0
report=$(clang-format --dry-run -Werror "${files[@]}" 2>&1 >/dev/null) || status=$?
if [ "$status" -ne 0 ]; then
  echo "These files are not formatted as .clang-format asks:" >&2
  named=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/  \1/p' <<<"$report" | sort -u)
  # Anything else (a file clang-format could not read) is shown as it said it.
  if [ -n "$named" ]; then echo "$named" >&2; else echo "$report" >&2; fi
  echo "Format them with: bash scripts/format.sh" >&2
  exit 1
fi
