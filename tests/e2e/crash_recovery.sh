#!/usr/bin/env bash
# The real program killed with SIGKILL while the user types: the recovery copy in
# несохраненые holds every character typed up to 2 s before the kill (and nothing
# that was not typed). Each trial types at its own pace and is killed at a random
# moment. The first trial also starts the program again, restores the text from
# the offered copy and saves it through the dialog. TRIALS sets the number of
# trials (2 by default); the summary line gives the figures.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_start "$1"
# The copy's own pause (a second), as its user has it: the 2 s below hang on it.
unset TARVIL_RECOVERY_PAUSE_MS
e2e_dictionary "мама"
TRIALS=${TRIALS:-2}
# Latin letters: xdotool types them one call per key without remapping the keyboard.
words=(chernovik pisma moemu drugu segodnya teplo zavtra snova poydem gulyat v park)
worst=0

now() { date +%s.%N; }

for trial in $(seq "$TRIALS"); do
  rm -f "$E2E_DIR"/несохраненые/восстановление-*
  e2e_run_app
  win=$(e2e_wait_window "Тарвиль 1- Новый.txt" 30) || e2e_fail "no main window"
  e2e_focus "$win"
  # Typing with pauses of random length; the kill comes at a random moment.
  killAt=$(awk -v s=$RANDOM 'BEGIN { srand(s); printf "%.2f", 1.5 + rand() * 6 }')
  start=$(now)
  typed="" stamps=()
  while :; do
    for word in "${words[@]}"; do
      for ((i = 0; i < ${#word}; i++)); do
        xdotool type --delay 30 "${word:i:1}"
        typed+="${word:i:1}"
        stamps+=("$(now)")
        awk -v a="$(now)" -v b="$start" -v k="$killAt" 'BEGIN { exit !(a - b >= k) }' && break 3
      done
      xdotool type --delay 30 " "
      typed+=" "
      stamps+=("$(now)")
      sleep "0.$((RANDOM % 9))"
      awk -v a="$(now)" -v b="$start" -v k="$killAt" 'BEGIN { exit !(a - b >= k) }' && break 2
    done
  done
  killed=$(now)
  kill -9 "$E2E_APP"
  wait "$E2E_APP" 2>/dev/null || true
  E2E_APP=
  copy=$(ls "$E2E_DIR"/несохраненые/восстановление-*.txt 2>/dev/null | head -n 1 || true)
  saved=""
  [ -n "$copy" ] && saved=$(sed '1,/^$/d' "$copy")
  # Everything typed up to 2 s before the kill must be in the copy.
  must=0
  for ((i = 0; i < ${#stamps[@]}; i++)); do
    awk -v t="${stamps[i]}" -v k="$killed" 'BEGIN { exit !(k - t >= 2) }' && must=$((i + 1))
  done
  [ "${typed:0:${#saved}}" = "$saved" ] || e2e_fail "trial $trial: the copy holds what was not typed: '$saved'"
  [ ${#saved} -ge "$must" ] ||
    e2e_fail "trial $trial: the copy has ${#saved} characters, ${must} were typed 2 s before the kill"
  missing=$((${#typed} - ${#saved}))
  [ "$missing" -gt "$worst" ] && worst=$missing
  echo "trial $trial: killed after ${killAt} s, typed ${#typed}, in the copy ${#saved}"

  if [ "$trial" = 1 ] && [ -n "$saved" ]; then
    e2e_run_app
    question=$(e2e_wait_window "Внимание!" 30) || e2e_fail "no recovery question"
    e2e_focus "$question"
    xdotool key Return  # Восстановить
    win=$(e2e_wait_window "Тарвиль 1- Новый.txt\*" 30) || e2e_fail "no restored unsaved document"
    e2e_focus "$win"
    e2e_save_as "$win" restored
    e2e_expect_file "$E2E_DIR/restored.txt" '%s' "$saved"
    ls "$E2E_DIR"/несохраненые/восстановление-*.txt >/dev/null 2>&1 &&
      e2e_fail "a copy is left after the restored text was saved"
    "$CLOSE_WINDOW" "$win" >/dev/null 2>&1 || xdotool key ctrl+q || true
    e2e_until 5 eval '! e2e_app_running' || kill "$E2E_APP" 2>/dev/null || true
    wait "$E2E_APP" 2>/dev/null || true
    E2E_APP=
  fi
done
echo "e2e crash recovery: passed, $TRIALS trials, at most $worst characters typed after the last copy"
