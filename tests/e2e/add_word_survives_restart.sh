#!/usr/bin/env bash
# A word added with F5 is written when the program closes and offered after a restart.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_start "$1"
e2e_russian_layout
e2e_dictionary "мама" "привет"

e2e_mode_on
xdotool type --delay 150 "ну тарвилька"
e2e_wait_text 'Ну тарвилька' || e2e_fail "the typed text did not come: «$(e2e_copy_text)»"
xdotool key F5
"$CLOSE_WINDOW" "$win"
# The text is unsaved: answer "Нет" (Tab from "Да" to "Нет", then Space).
ask=$(e2e_wait_other_window "$win" 30) || e2e_fail "no question on closing"
e2e_focus "$ask"
xdotool key Tab space
e2e_wait_app_end
grep -q "$(printf 'тарвилька' | iconv -f UTF-8 -t CP1251)" "$E2E_DIR/словари/main.txt" ||
  e2e_fail "the word was not written"

e2e_mode_on
xdotool type --delay 150 "тарв"
xdotool key Down Return
typed='Тарвилька '
e2e_save_as "$win" out "$typed"
e2e_expect_file "$E2E_DIR/out.txt" "$typed"
echo "e2e adding a word that survives a restart: passed"
