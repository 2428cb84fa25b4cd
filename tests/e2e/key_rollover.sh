#!/usr/bin/env bash
# A fast typist's keys in the real window: the next key goes down before the
# previous one comes up. After a full stop the capital goes to the first letter
# and no letter is lost; a sign pressed together with the space gets its rule.
# (A letter typed right behind the stop, with no space, would be glued to it.)
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_start "$1"
e2e_russian_layout
e2e_dictionary "мама" "привет"

e2e_mode_on
xdotool type --delay 120 "парк. "
xdotool keydown --delay 60 Cyrillic_te keydown --delay 60 Cyrillic_a keyup --delay 60 Cyrillic_te keyup --delay 60 Cyrillic_a
xdotool type --delay 120 "м было"
xdotool keydown --delay 60 period keydown --delay 60 space keyup --delay 60 period keyup --delay 60 space
xdotool type --delay 120 "да"
typed='Парк. Там было. Да'
e2e_save_as "$win" out "$typed"
e2e_expect_file "$E2E_DIR/out.txt" "$typed"
echo "e2e key rollover: passed"
