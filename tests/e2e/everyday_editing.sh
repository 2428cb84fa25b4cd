#!/usr/bin/env bash
# Everyday editing in the real window with dictionary mode on: a picked word
# keeps the quote or Tab before it, Enter behind it leaves no space at the line's
# end, a sign typed inside a line is tidied where it stands, a hyphen behind a
# letter stays in the word, and "Можно добавить!" is no line to take: Down and
# Enter then break the line as usual and add nothing.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_start "$1"
e2e_russian_layout
e2e_dictionary "мама" "привет" "пример"

e2e_mode_on
# The list is filled as the key is read: Down and Enter after it take its first line.
pick() { xdotool key Down Return; }
xdotool type --delay 120 "мама «при"; pick
xdotool key Return Tab; xdotool type --delay 120 "При"; pick
xdotool key Return; xdotool type --delay 120 "мама мыла раму"
xdotool key Home Right Right Right Right Right; xdotool type --delay 120 "-"
xdotool key End; xdotool type --delay 120 " кто-то"
xdotool key End Return; xdotool type --delay 120 "мама жжж"; pick
typed='Мама «привет\r\n\tПривет\r\nмама - мыла раму кто-то\r\nмама жжж\r\n'
e2e_save_as "$win" out "$typed"
e2e_expect_file "$E2E_DIR/out.txt" "$typed"
echo "e2e everyday editing: passed"
