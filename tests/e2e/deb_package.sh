#!/usr/bin/env bash
# The Debian package declares what it needs, installs with dpkg into a
# throw-away root (its dependencies checked against this machine's packages),
# the program installed there starts, and the package removes cleanly. Nothing
# is installed into the machine: the test runs as root and as any user alike.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
build=$1
e2e_start "$build/tarvil"
export HOME="$E2E_DIR/home"
mkdir -p "$HOME"
(cd "$build" && cpack -G DEB -B "$E2E_DIR/package" >"$E2E_DIR/cpack.log" 2>&1) ||
  e2e_fail "cpack: $(cat "$E2E_DIR/cpack.log")"
deb=$(ls "$E2E_DIR"/package/tarvil_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libhunspell wamerican; do
  grep -q "$needed" <<<"$depends" || e2e_fail "$needed not among the dependencies: $depends"
done

# The throw-away root: dpkg's database there knows this machine's packages, so
# the package's dependencies are checked as apt would, and holds nothing else.
root="$E2E_DIR/root"
admin="$root/var/lib/dpkg"
mkdir -p "$admin/info" "$admin/updates"
cp /var/lib/dpkg/status "$admin/status"
dpkg-query -W -f '${binary:Package}\n' | while read -r p; do : >"$admin/info/$p.list"; done
fake_dpkg() { dpkg --force-not-root --root="$root" --log=/dev/null "$@" >>"$E2E_DIR/dpkg.log" 2>&1; }
fake_dpkg -i "$deb" || e2e_fail "dpkg -i: $(cat "$E2E_DIR/dpkg.log")"
for f in usr/bin/tarvil usr/share/applications/tarvil.desktop usr/share/tarvil/help/overview.htm \
    usr/share/tarvil/russian.txt usr/share/tarvil/icons-COPYING; do
  [ -f "$root/$f" ] || e2e_fail "not installed: /$f"
done

# The installed program, with a document on its command line, and its help. Its
# folder here is writable, so it keeps its files there: a dictionary put there
# spares the first start's question.
saved_dir=$E2E_DIR
E2E_DIR="$root/usr/bin"
e2e_dictionary "мама"
E2E_DIR=$saved_dir
printf 'one\r\ntwo' >"$E2E_DIR/письмо.txt"
(cd "$HOME" && exec env -u QT_QPA_PLATFORM "$root/usr/bin/tarvil" "$E2E_DIR/письмо.txt" >"$E2E_DIR/app.log" 2>&1) &
E2E_APP=$!
win=$(e2e_wait_window "Тарвиль 1- письмо.txt" 30) || e2e_fail "the installed program did not open the document"
e2e_focus "$win"
xdotool key F1
e2e_wait_window "Тарвиль 2 — справка" 30 >/dev/null || e2e_fail "no help window from the installed help"
kill "$E2E_APP"
wait "$E2E_APP" 2>/dev/null || true
E2E_APP=

# Removing takes every file of the package (the program's own files in its
# folder, written as it ran, are not the package's).
fake_dpkg -r tarvil || e2e_fail "dpkg -r: $(cat "$E2E_DIR/dpkg.log")"
left=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | while read -r f; do
  [ -d "$root/$f" ] || [ ! -e "$root/$f" ] || echo "/${f#./}"
done)
[ -z "$left" ] || e2e_fail "left behind: $left"
[ ! -e "$root/usr/share/tarvil" ] || e2e_fail "left behind: /usr/share/tarvil"
echo "e2e deb package: passed"
