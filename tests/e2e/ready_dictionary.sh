#!/usr/bin/env bash
# First start in an empty program folder with the shipped dictionary beside the
# program: the question offers «Русский», yes copies it into словари, and F8
# completes "привет" from it.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_start "$1"
mkdir -p "$E2E_DIR/share/tarvil"
cp "$2" "$E2E_DIR/share/tarvil/russian.txt"

e2e_run_app
question=$(e2e_wait_window "Внимание!" 20) || e2e_fail "no question about the ready dictionary"
xdotool windowfocus --sync "$question"
sleep 0.3
xdotool key Return  # "Да"
win=$(e2e_wait_window "Тарвиль 1- Новый.txt" 20) || e2e_fail "no main window"
cmp -s "$2" "$E2E_DIR/словари/Русский.txt" || e2e_fail "the dictionary was not copied"
expected=$(printf '0|Русский|словари\\Русский.txt|1|\r\n' | iconv -f UTF-8 -t CP1251 | od -An -tx1)
[ "$expected" = "$(od -An -tx1 "$E2E_DIR/словари/config.ini")" ] || e2e_fail "catalogue: $(cat -A "$E2E_DIR/словари/config.ini")"
xdotool windowfocus --sync "$win"
sleep 0.3
xdotool key F8
sleep 2
xdotool type --delay 150 "ну привет"
sleep 0.5
xdotool key Down
sleep 0.2
xdotool key Return
sleep 0.3
e2e_save_as "$win" out
expected=$(printf 'Ну привет ' | iconv -f UTF-8 -t CP1251 | od -An -tx1)
actual=$(od -An -tx1 "$E2E_DIR/out.txt")
[ "$expected" = "$actual" ] || e2e_fail "file bytes: $actual"
echo "e2e ready dictionary: passed"
