#!/usr/bin/env bash
# A word added with F5 is written when the program closes and offered after a restart.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_start "$1"
e2e_russian_layout
e2e_dictionary "мама" "привет"

e2e_mode_on
xdotool type --delay 150 "ну тарвилька"
xdotool key F5
sleep 0.3
"$CLOSE_WINDOW" "$win"
# The text is unsaved: answer "Нет" (Tab from "Да" to "Нет", then Space).
ask=$(e2e_wait_other_window "$win" 10) || e2e_fail "no question on closing"
xdotool windowfocus --sync "$ask"
xdotool key Tab space
for _ in $(seq 50); do kill -0 "$E2E_APP" 2>/dev/null || break; sleep 0.2; done
kill -0 "$E2E_APP" 2>/dev/null && e2e_fail "the program did not end"
grep -q "$(printf 'тарвилька' | iconv -f UTF-8 -t CP1251)" "$E2E_DIR/словари/main.txt" ||
  e2e_fail "the word was not written"

e2e_mode_on
xdotool type --delay 150 "тарв"
sleep 0.5
xdotool key Down Return
sleep 0.3
typed='Тарвилька '
e2e_save_as "$win" out "$typed"
expected=$(printf "$typed" | iconv -f UTF-8 -t CP1251 | od -An -tx1)
actual=$(od -An -tx1 "$E2E_DIR/out.txt")
[ "$expected" = "$actual" ] || e2e_fail "file bytes: $actual"
echo "e2e adding a word that survives a restart: passed"
