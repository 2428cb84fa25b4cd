#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need,
# only when something is missing. Works as root or through sudo.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 qt6-translations-l10n
  libgl-dev
  googletest libgtest-dev libbenchmark-dev
  clang-format  # scripts/format.sh and its check in the test command
  ccache  # unchanged files of a build again come from its cache (the build works without it)
  xvfb xauth xdotool x11-utils x11-xkb-utils libx11-dev
  appstream desktop-file-utils dpkg-dev
  aspell aspell-ru libhunspell-dev hunspell-ru
  wamerican  # English words: the layout fix tells them from words typed in the wrong layout
  python3  # tests/scripts: the test of the script that makes the base counts
)
if [ "${1:-}" = "--with-fuzz" ]; then
  packages+=(clang)
fi
if [ "${1:-}" = "--with-bench" ]; then
  packages+=(fortunes-ru)  # Russian prose the benchmarks type and open
  packages+=(debian-faq-ru maint-guide-ru developers-reference-ru)  # technical text smart suggestions never saw
  packages+=(klavaro gtypist)  # prose of the base counts' sources, typed through the typing rules
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
echo "Устанавливаются пакеты: ${missing[*]}"
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
