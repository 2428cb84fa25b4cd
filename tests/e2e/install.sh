#!/usr/bin/env bash
# cmake --install into a temporary prefix puts every file in its place, the
# metadata validates, and the installed program starts and opens a document
# given on its command line.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
build=$2
e2e_start "$1"
prefix="$E2E_DIR/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/tarvil share/tarvil/help/overview.htm share/tarvil/help/3.htm share/tarvil/help/22.htm \
         share/icons/hicolor/scalable/apps/tarvil.svg share/applications/tarvil.desktop \
         share/metainfo/ru.tarvil.Tarvil.metainfo.xml share/tarvil/russian.txt; do
  [ -f "$prefix/$f" ] || e2e_fail "not installed: $f"
done
grep -q '^MimeType=text/plain;$' "$prefix/share/applications/tarvil.desktop" || e2e_fail "MimeType"
desktop-file-validate "$prefix/share/applications/tarvil.desktop" || e2e_fail "desktop entry does not validate"
appstreamcli validate --no-net "$prefix/share/metainfo/ru.tarvil.Tarvil.metainfo.xml" ||
  e2e_fail "AppStream metadata does not validate"

# The installed program, with a document on its command line.
E2E_DIR_SAVED=$E2E_DIR
E2E_DIR="$prefix/bin"
e2e_dictionary "мама"
printf 'one\r\ntwo' >"$E2E_DIR_SAVED/письмо.txt"
(cd "$E2E_DIR" && exec env -u QT_QPA_PLATFORM ./tarvil "$E2E_DIR_SAVED/письмо.txt" >"$E2E_DIR_SAVED/app.log" 2>&1) &
E2E_APP=$!
E2E_DIR=$E2E_DIR_SAVED
win=$(e2e_wait_window "Тарвиль 1- письмо.txt" 30) || e2e_fail "the document on the command line was not opened"
e2e_focus "$win"
xdotool key F1
help=$(e2e_wait_window "Тарвиль 2 — справка" 30) || e2e_fail "no help window"
echo "e2e install: passed"
