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
pick() { sleep 0.4; xdotool key Down; sleep 0.2; xdotool key Return; sleep 0.3; }
xdotool type --delay 120 "мама «при"; pick
xdotool key Return Tab; xdotool type --delay 120 "При"; pick
xdotool key Return; xdotool type --delay 120 "мама мыла раму"
xdotool key Home Right Right Right Right; xdotool type --delay 120 "+"
xdotool key End; xdotool type --delay 120 " кто-то"
xdotool key End Return; xdotool type --delay 120 "мама жжж"; pick
typed='Мама «привет\r\n\tПривет\r\nмама + мыла раму кто-то\r\nмама жжж\r\n'
e2e_save_as "$win" out "$typed"
expected=$(printf "$typed" | iconv -f UTF-8 -t CP1251 | od -An -tx1)
actual=$(od -An -tx1 "$E2E_DIR/out.txt")
[ "$expected" = "$actual" ] || e2e_fail "file bytes: $(iconv -f CP1251 -t UTF-8 "$E2E_DIR/out.txt" | od -c | head -20)"
echo "e2e everyday editing: passed"
