#!/usr/bin/env bash
# The real program: no main window during the splash, then the new-document
# caption; Cyrillic typed with xdotool is saved with Ctrl+S through the dialog
# in code page 1251.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_start "$1"
e2e_russian_layout
e2e_dictionary "мама"

e2e_run_app
start=$SECONDS
# The main window must not exist while the splash is on screen.
sleep 1
for _ in $(seq 15); do
  [ $((SECONDS - start)) -ge 4 ] && break
  if xdotool search --name "^Тарвиль 1- Новый.txt\$" >/dev/null 2>&1; then
    e2e_fail "main window during the splash"
  fi
  sleep 0.2
done
win=$(e2e_wait_window "Тарвиль 1- Новый.txt" 20) || e2e_fail "no main window after the splash"
[ $((SECONDS - start)) -ge 4 ] || e2e_fail "main window came too early"

xdotool windowactivate --sync "$win" 2>/dev/null || true
xdotool windowfocus --sync "$win"
sleep 0.3
xdotool type --delay 150 "Привет мир"
e2e_wait_window "Тарвиль 1- Новый.txt\*" 5 >/dev/null || e2e_fail "caption without *"

e2e_save_as "$win" out 'Привет мир'

expected=$(printf '\xcf\xf0\xe8\xe2\xe5\xf2 \xec\xe8\xf0' | od -An -tx1)
actual=$(od -An -tx1 "$E2E_DIR/out.txt")
[ "$expected" = "$actual" ] || e2e_fail "file bytes: $actual"
echo "e2e splash, typing and saving: passed"
