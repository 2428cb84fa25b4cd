#!/usr/bin/env bash
# The real program: no main window during the splash, then the new-document
# caption; Cyrillic typed with xdotool is saved with Ctrl+S through the dialog
# in code page 1251.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_start "$1"
e2e_russian_layout
e2e_dictionary "мама"

# A short splash (the user's is 5 s): the window must still wait for it.
export TARVIL_SPLASH_MS=1500
ms() { echo $(($(date +%s%N) / 1000000)); }
start=$(ms)
e2e_run_app
# The main window must not exist while the splash is on screen.
while [ $(($(ms) - start)) -lt 1000 ]; do
  if xdotool search --name "^Тарвиль 1- Новый.txt\$" >/dev/null 2>&1; then
    e2e_fail "main window during the splash"
  fi
  sleep 0.1
done
win=$(e2e_wait_window "Тарвиль 1- Новый.txt" 30) || e2e_fail "no main window after the splash"
[ $(($(ms) - start)) -ge 1500 ] || e2e_fail "main window came too early"

e2e_focus "$win"
xdotool type --delay 150 "Привет мир"
e2e_wait_window "Тарвиль 1- Новый.txt\*" 30 >/dev/null || e2e_fail "caption without *"

e2e_save_as "$win" out 'Привет мир'

# Code page 1251: \xcf\xf0\xe8\xe2\xe5\xf2 \xec\xe8\xf0.
e2e_expect_file "$E2E_DIR/out.txt" 'Привет мир'
echo "e2e splash, typing and saving: passed"
