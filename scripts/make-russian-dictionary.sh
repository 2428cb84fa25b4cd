#!/usr/bin/env bash
# Makes the ready Russian word file from Debian's aspell-ru: every word form,
# code page 1251, one per line, in the word list's order.
#   make-russian-dictionary.sh MAKE_READY_DICTIONARY_TOOL OUTPUT
set -euo pipefail
tool=$1
out=$2
if ! command -v aspell >/dev/null || ! aspell dump dicts 2>/dev/null | grep -qx ru; then
  echo "The Russian dictionary of aspell is missing: install the Debian packages aspell and aspell-ru (bash scripts/install-deps.sh)." >&2
  exit 1
fi
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
aspell -l ru --encoding=utf-8 dump master | aspell -l ru --encoding=utf-8 expand > "$tmp"
mkdir -p "$(dirname "$out")"
"$tool" "$tmp" "$out"
