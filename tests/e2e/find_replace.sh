#!/usr/bin/env bash
# Find and replace in the real window: Ctrl+H opens the panel, the phrase and its
# replacement are typed into it, Alt+С asks for whole words and Alt+В replaces
# them all; Esc gives the text back, and the saved file holds the replacement.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_start "$1"
e2e_russian_layout
e2e_dictionary "мама"

e2e_run_app
win=$(e2e_wait_window "Тарвиль 1- Новый.txt" 20) || e2e_fail "no main window"
xdotool windowactivate --sync "$win" 2>/dev/null || true
xdotool windowfocus --sync "$win"
sleep 0.3
xdotool type --delay 120 "кот и кот, котёнок"
e2e_wait_text 'кот и кот, котёнок' || e2e_fail "the typed text did not come"

setxkbmap us  # Ctrl+H as its users press it: the Latin letter
xdotool key ctrl+h
sleep 0.5
setxkbmap ru
xdotool type --delay 120 "кот"
xdotool key Tab
xdotool type --delay 120 "пёс"
sleep 0.3
xdotool key alt+Cyrillic_es   # «Слово целиком»
sleep 0.2
xdotool key alt+Cyrillic_ve   # «Заменить всё»
sleep 0.5
xdotool key Escape            # back to the text
sleep 0.3
xdotool type --delay 120 "!"
typed='пёс и пёс, котёнок!'
e2e_save_as "$win" out "$typed"
expected=$(printf "$typed" | iconv -f UTF-8 -t CP1251 | od -An -tx1)
actual=$(od -An -tx1 "$E2E_DIR/out.txt")
[ "$expected" = "$actual" ] || e2e_fail "file: $(iconv -f CP1251 -t UTF-8 "$E2E_DIR/out.txt")"
echo "e2e find and replace: passed"
