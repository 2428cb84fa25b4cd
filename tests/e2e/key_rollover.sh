#!/usr/bin/env bash
# A fast typist's keys in the real window: the next key goes down before the
# previous one comes up. After a full stop the capital goes to the first letter
# and no letter is lost; a sign pressed together with the space gets its rule.
# Held keys are Latin letters: xdotool types a Cyrillic letter through one spare
# key code, so two Cyrillic letters cannot be held down at once.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_start "$1"
e2e_dictionary "мама" "привет"

e2e_mode_on
xdotool type --delay 120 "park."
sleep 0.3
xdotool keydown --delay 60 t keydown --delay 60 a keyup --delay 60 t keyup --delay 60 a
xdotool type --delay 120 "m было"
xdotool keydown --delay 60 comma keydown --delay 60 space keyup --delay 60 comma keyup --delay 60 space
xdotool type --delay 120 "да"
sleep 0.3
e2e_save_as "$win" out
expected=$(printf 'Park. Tam было, да' | iconv -f UTF-8 -t CP1251 | od -An -tx1)
actual=$(od -An -tx1 "$E2E_DIR/out.txt")
[ "$expected" = "$actual" ] || e2e_fail "file bytes: $actual ($(iconv -f CP1251 -t UTF-8 "$E2E_DIR/out.txt"))"
echo "e2e key rollover: passed"
