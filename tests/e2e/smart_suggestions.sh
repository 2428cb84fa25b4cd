#!/usr/bin/env bash
# Smart suggestions in the real window: switched on in the parameters dialog,
# the most frequent word taken with Alt+1, the habitual space after it absorbed,
# the choice kept in tarvil.ini and what was typed learned into the program folder.
# The words are typed once the list is ranked by the counts, which load beside
# the window.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_start "$1"
e2e_russian_layout
cp "$(dirname "$1")/ru-frequencies.txt" "$E2E_DIR/"
mapfile -t probes < <(e2e_counts_probes "$E2E_DIR/ru-frequencies.txt" при)
mapfile -t probe_words < <(e2e_probe_words "${probes[@]}")
e2e_dictionary "привет" "пример" "природа" "${probe_words[@]}"

e2e_mode_on
xdotool key F9
dialog=$(e2e_wait_other_window "$win" 30) || e2e_fail "no parameters dialog"
e2e_focus "$dialog"
# The last tab, "Подсказки": its check box, then OK.
xdotool key ctrl+shift+Tab Tab space Tab space
info=$(e2e_wait_window "Внимание!" 30) || e2e_fail "no confirmation"
e2e_focus "$info"
xdotool key Return
e2e_until 30 grep -qx "smart=true" "$E2E_DIR/tarvil.ini" ||
  e2e_fail "tarvil.ini: $(cat "$E2E_DIR/tarvil.ini" 2>&1)"

e2e_focus "$win"
e2e_wait_counts "${probes[@]}"
# Each word is waited for: the list of the next one is ranked by what was learned.
xdotool type --delay 150 "при"
xdotool key alt+1
e2e_wait_text 'Пример ' || e2e_fail "the first word did not come: «$(e2e_copy_text)»"
xdotool key space
xdotool type --delay 150 "при"
xdotool key alt+1
e2e_save_as "$win" out 'Пример пример '
e2e_expect_file "$E2E_DIR/out.txt" 'Пример пример '

"$CLOSE_WINDOW" "$win"
e2e_wait_app_end
head -n 1 "$E2E_DIR/выученное.txt" | grep -q "^tarvil learned 1" || e2e_fail "no learned file"
grep -q "$(printf 'w\tпример\t2' | iconv -f UTF-8 -t CP1251)" "$E2E_DIR/выученное.txt" ||
  e2e_fail "learned: $(iconv -f CP1251 -t UTF-8 "$E2E_DIR/выученное.txt")"
echo "e2e smart suggestions: passed"
