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
e2e_wait_text 'Ну при' || e2e_fail "the typed text did not come: «$(e2e_copy_text)»"
xdotool key Down Return
typed='Ну привет '
e2e_save_as "$win" out "$typed"
e2e_expect_file "$E2E_DIR/out.txt" "$typed"
echo "e2e completing a word: passed"
