#!/usr/bin/env bash
# Redo and zoom through the real window: Ctrl+Z then Ctrl+Shift+Z (and Ctrl+Y)
# give the typed text back, and typing after an undo leaves nothing to redo;
# Ctrl+= makes the text bigger (a click lands on an earlier column of a line),
# Ctrl+0 gives the configured size back, and configP.ini is never written.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_start "$1"
e2e_dictionary "мама"

e2e_run_app
win=$(e2e_wait_window "Тарвиль 1- Новый.txt" 20) || e2e_fail "no main window"
xdotool windowactivate --sync "$win" 2>/dev/null || true
xdotool windowfocus --sync "$win"
sleep 0.3
params=$(od -An -tx1 "$E2E_DIR/configP.ini")

# Lines of one letter, long enough for a click in the middle of the area.
for _ in 1 2 3 4 5 6 7 8; do
  xdotool type --delay 15 "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk"
  xdotool key Return
done

xdotool type --delay 60 "first"
xdotool key ctrl+z
sleep 0.2
xdotool key ctrl+shift+z
xdotool key Return
xdotool type --delay 60 "second"
xdotool key ctrl+z
sleep 0.2
xdotool key ctrl+y
xdotool key Return
xdotool type --delay 60 "third"
xdotool key ctrl+z
xdotool type --delay 60 "fourth"
xdotool key ctrl+shift+z  # nothing to redo after typing
sleep 0.3

# The same point clicked at three sizes: bigger letters, fewer of them before it.
click_and_mark() {  # $1 = the mark typed where the click lands
  xdotool mousemove --window "$win" 260 150 click 1
  sleep 0.3
  xdotool type --delay 60 "$1"
  sleep 0.2
}
click_and_mark "1"
xdotool key ctrl+equal ctrl+equal ctrl+equal ctrl+equal ctrl+equal
sleep 0.5
click_and_mark "2"
xdotool key ctrl+0
sleep 0.5
click_and_mark "3"

xdotool key ctrl+s
dialog=$(e2e_wait_other_window "$win" 10) || e2e_fail "no save dialog"
xdotool windowfocus --sync "$dialog"
sleep 0.3
xdotool type --delay 20 "$E2E_DIR/out"
xdotool key Return
e2e_wait_window "Тарвиль 1- out.txt" 10 >/dev/null || e2e_fail "caption after saving"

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
