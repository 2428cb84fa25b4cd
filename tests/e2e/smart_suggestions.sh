#!/usr/bin/env bash
# Smart suggestions in the real window: switched on in the parameters dialog,
# the most frequent word taken with Alt+1, the habitual space after it absorbed,
# the choice kept in tarvil.ini and what was typed learned into the program folder.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_start "$1"
# A Russian layout, as its users type: Cyrillic letters come from their own keys,
# not from the one spare key xdotool remaps for each (which loses letters under load).
setxkbmap ru
cp "$(dirname "$1")/ru-frequencies.txt" "$E2E_DIR/"
e2e_dictionary "привет" "пример" "природа"

e2e_mode_on
xdotool key F9
dialog=$(e2e_wait_other_window "$win" 10) || e2e_fail "no parameters dialog"
xdotool windowfocus --sync "$dialog"
sleep 0.3
# The last tab, "Подсказки": its check box, then OK.
xdotool key ctrl+shift+Tab
sleep 0.3
xdotool key Tab space Tab space
info=$(e2e_wait_window "Внимание!" 10) || e2e_fail "no confirmation"
xdotool windowfocus --sync "$info"
xdotool key Return
sleep 0.5
grep -qx "smart=true" "$E2E_DIR/tarvil.ini" || e2e_fail "tarvil.ini: $(cat "$E2E_DIR/tarvil.ini" 2>&1)"

xdotool windowfocus --sync "$win"
xdotool type --delay 150 "при"
sleep 0.5
xdotool key alt+1
sleep 0.3
xdotool key space
sleep 0.2
xdotool type --delay 150 "при"
sleep 0.5
xdotool key alt+1
sleep 0.3
setxkbmap us  # the file name in the save dialog is Latin
e2e_save_as "$win" out
expected=$(printf 'Пример пример ' | iconv -f UTF-8 -t CP1251 | od -An -tx1)
actual=$(od -An -tx1 "$E2E_DIR/out.txt")
[ "$expected" = "$actual" ] || e2e_fail "file bytes: $(iconv -f CP1251 -t UTF-8 "$E2E_DIR/out.txt")"

"$CLOSE_WINDOW" "$win"
for _ in $(seq 50); do kill -0 "$E2E_APP" 2>/dev/null || break; sleep 0.2; done
kill -0 "$E2E_APP" 2>/dev/null && e2e_fail "the program did not end"
head -n 1 "$E2E_DIR/выученное.txt" | grep -q "^tarvil learned 1" || e2e_fail "no learned file"
grep -q "$(printf 'w\tпример\t2' | iconv -f UTF-8 -t CP1251)" "$E2E_DIR/выученное.txt" ||
  e2e_fail "learned: $(iconv -f CP1251 -t UTF-8 "$E2E_DIR/выученное.txt")"
echo "e2e smart suggestions: passed"
