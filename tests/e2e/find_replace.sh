#!/usr/bin/env bash
# Find and replace in the real window: Ctrl+H opens the panel, the phrase and its
# replacement are typed into it, Alt+С asks for whole words and Alt+В replaces
# them all; Esc gives the text back, and the saved file holds the replacement.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_start "$1"
e2e_russian_layout
e2e_dictionary "мама"

e2e_open_main
xdotool type --delay 120 "кот и кот, котёнок"
# Ctrl+H as users of the Russian layout press it: Ctrl with the key of Р.
xdotool key ISO_Next_Group ctrl+h ISO_Next_Group
xdotool type --delay 120 "кот"
xdotool key Tab
xdotool type --delay 120 "пёс"
xdotool key alt+Cyrillic_es   # «Слово целиком»
xdotool key alt+Cyrillic_ve   # «Заменить всё»
xdotool key Escape            # back to the text
xdotool type --delay 120 "!"
typed='пёс и пёс, котёнок!'
e2e_save_as "$win" out "$typed"
e2e_expect_file "$E2E_DIR/out.txt" "$typed"
echo "e2e find and replace: passed"
