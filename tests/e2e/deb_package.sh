#!/usr/bin/env bash
# The Debian package installs with apt and removes cleanly (needs root).
set -euo pipefail
build=$1
if [ "$(id -u)" -ne 0 ]; then echo "e2e deb package: skipped (needs root)"; exit 0; fi
work=$(mktemp -d /tmp/tarvil-deb-XXXXXX)
trap 'rm -rf "$work"; dpkg -s tarvil >/dev/null 2>&1 && apt-get remove -y -qq tarvil >/dev/null 2>&1 || true' EXIT
(cd "$build" && cpack -G DEB -B "$work" >/dev/null)
deb=$(ls "$work"/tarvil_*.deb)
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || { echo "FAIL: no dependencies declared"; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q libhunspell || { echo "FAIL: Hunspell not declared"; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q wamerican || { echo "FAIL: the English word list not declared"; exit 1; }
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" </dev/null >/dev/null
for f in /usr/bin/tarvil /usr/share/applications/tarvil.desktop /usr/share/tarvil/help/overview.htm \
    /usr/share/tarvil/russian.txt /usr/share/tarvil/icons-COPYING; do
  [ -f "$f" ] || { echo "FAIL: not installed: $f"; exit 1; }
done
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq tarvil </dev/null >/dev/null
for f in /usr/bin/tarvil /usr/share/applications/tarvil.desktop /usr/share/tarvil; do
  [ ! -e "$f" ] || { echo "FAIL: left behind: $f"; exit 1; }
done
echo "e2e deb package: passed"
