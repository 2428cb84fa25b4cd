#!/usr/bin/env bash
# Redo and zoom through the real window: Ctrl+Z then Ctrl+Shift+Z (and Ctrl+Y)
# give the typed text back, and typing after an undo leaves nothing to redo;
# Ctrl+= makes the text bigger (a click lands on an earlier column of a line),
# Ctrl+0 gives the configured size back, and configP.ini is never written.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_start "$1"
e2e_dictionary "мама"

e2e_open_main
params=$(od -An -tx1 "$E2E_DIR/configP.ini")

# Lines of one letter, long enough for a click in the middle of the area.
for _ in 1 2 3 4 5 6 7 8; do
  xdotool type --delay 15 "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk"
  xdotool key Return
done

xdotool type --delay 60 "first"
xdotool key ctrl+z ctrl+shift+z
xdotool key Return
xdotool type --delay 60 "second"
xdotool key ctrl+z ctrl+y
xdotool key Return
xdotool type --delay 60 "third"
xdotool key ctrl+z
xdotool type --delay 60 "fourth"
xdotool key ctrl+shift+z  # nothing to redo after typing

# The same point clicked at three sizes: bigger letters, fewer of them before it.
# Each mark is waited for in the copy of the text before the size changes.
click_and_mark() {  # $1 = the mark typed where the click lands
  xdotool mousemove --window "$win" 260 150 click 1
  local mark=$1
  xdotool type --delay 60 "$mark"
  e2e_until 30 eval '[[ "$(e2e_copy_text)" == *"$mark"* ]]' || e2e_fail "mark $mark did not come"
}
click_and_mark "1"
xdotool key ctrl+equal ctrl+equal ctrl+equal ctrl+equal ctrl+equal
click_and_mark "2"
xdotool key ctrl+0
click_and_mark "3"

e2e_save_as "$win" out
e2e_until 15 test -s "$E2E_DIR/out.txt" || e2e_fail "out.txt was not written"

text=$(iconv -f CP1251 -t UTF-8 "$E2E_DIR/out.txt" | tr -d '\r')
tail=$(printf '%s\n' "$text" | grep -v '^K\?k*[123]*k*$' || true)
[ "$tail" = "$(printf 'first\nsecond\nfourth')" ] || e2e_fail "undo and redo: «$tail»"
column() { printf '%s\n' "$text" | grep -n "$1" | head -n 1 | { IFS=: read -r _ line; l=${line%%$1*}; echo ${#l}; }; }
one=$(column 1); two=$(column 2); three=$(column 3)
echo "columns: normal $one, bigger $two, back $three"
[ -n "$two" ] && [ "$two" -lt "$((one - 3))" ] || e2e_fail "Ctrl+= did not make the text bigger: $one, $two"
[ "$three" -ge "$((one - 1))" ] && [ "$three" -le "$((one + 2))" ] || e2e_fail "Ctrl+0 did not give the size back: $one, $three"
[ "$(od -An -tx1 "$E2E_DIR/configP.ini")" = "$params" ] || e2e_fail "configP.ini was written"
echo "e2e redo and zoom: passed"
