#!/usr/bin/env bash
# Dictionary mode in the real program: F8 switches it on, "при" shows the list,
# Down and Enter insert the word with a space, and the saved file holds it.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_start "$1"
e2e_russian_layout
e2e_dictionary "мама" "привет" "пример"

e2e_mode_on
xdotool type --delay 150 "ну при"
sleep 0.5
xdotool key Down
sleep 0.2
xdotool key Return
sleep 0.3
typed='Ну привет '
e2e_save_as "$win" out "$typed"
expected=$(printf "$typed" | iconv -f UTF-8 -t CP1251 | od -An -tx1)
actual=$(od -An -tx1 "$E2E_DIR/out.txt")
[ "$expected" = "$actual" ] || e2e_fail "file bytes: $actual"
echo "e2e completing a word: passed"
