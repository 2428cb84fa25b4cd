#!/usr/bin/env bash
# First start in an empty program folder with the shipped dictionary beside the
# program: one question offers «Русский» with the typing helps; «Да» copies it
# into словари, keeps the helps in tarvil.ini (dictionary mode at start in
# configP.ini), and typing completes at once (no
# F8), the words ranked by the smart suggestions' counts.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_start "$1"
mkdir -p "$E2E_DIR/share/tarvil"
cp "$2" "$E2E_DIR/share/tarvil/russian.txt"
cp "$(dirname "$1")/ru-frequencies.txt" "$E2E_DIR/"

# The counted words of the dictionary that begin with «прив»: a ranked list offers
# one of them first, an unranked one the dictionary's first («привадив»).
iconv -f CP1251 -t UTF-8 "$E2E_DIR/ru-frequencies.txt" | tr -d '\r' |
  awk -F'\t' 'NF == 2 && $1 ~ /^прив/ && $1 !~ / / {print $1}' | sort >"$E2E_DIR/counted.txt"
iconv -f CP1251 -t UTF-8 "$2" | tr -d '\r' | grep '^прив' | sort >"$E2E_DIR/words-utf8.txt"
comm -12 "$E2E_DIR/counted.txt" "$E2E_DIR/words-utf8.txt" >"$E2E_DIR/ranked.txt"
[ -s "$E2E_DIR/ranked.txt" ] || e2e_fail "no counted word begins with «прив»"
mapfile -t probes < <(e2e_counts_probes "$E2E_DIR/ru-frequencies.txt" прив "$2")

e2e_russian_layout
e2e_run_app
question=$(e2e_wait_window "Внимание!" 30) || e2e_fail "no question about the ready dictionary"
e2e_focus "$question"
xdotool key Return  # "Да"
win=$(e2e_wait_window "Тарвиль 1- Новый.txt" 30) || e2e_fail "no main window"
cmp -s "$2" "$E2E_DIR/словари/Русский.txt" || e2e_fail "the dictionary was not copied"
expected=$(printf '0|Русский|словари\\Русский.txt|1|\r\n' | iconv -f UTF-8 -t CP1251 | od -An -tx1)
[ "$expected" = "$(od -An -tx1 "$E2E_DIR/словари/config.ini")" ] || e2e_fail "catalogue: $(cat -A "$E2E_DIR/словари/config.ini")"
for line in smart=true typography=true layoutFix=true; do
  grep -qx "$line" "$E2E_DIR/tarvil.ini" || e2e_fail "tarvil.ini without $line: $(cat "$E2E_DIR/tarvil.ini")"
done
# Dictionary mode at every start: the parameters' own switch.
head -n 1 "$E2E_DIR/configP.ini" | grep -q '^Clovar=1/' || e2e_fail "configP.ini: $(head -n 1 "$E2E_DIR/configP.ini" | iconv -f CP1251 -t UTF-8)"

e2e_focus "$win"
# The counts are read beside the window, as the dictionary is.
e2e_wait_mode_on
e2e_wait_counts "${probes[@]}"
xdotool type --delay 150 "ну прив"
xdotool key alt+1
# The word taken, as the recovery copy has it.
picked=""
for _ in $(seq 150); do
  for copy in "$E2E_DIR"/несохраненые/восстановление-*.txt; do
    [ -f "$copy" ] || continue
    text=$(sed '1,/^$/d' "$copy" | tr -d '\r')
    case "$text" in "Ну прив"*" ") picked=${text#Ну }; picked=${picked% } ;; esac
  done
  [ -n "$picked" ] && break
  sleep 0.2
done
[ -n "$picked" ] || e2e_fail "no word was taken from the list"
grep -qx "$picked" "$E2E_DIR/ranked.txt" || e2e_fail "«$picked» taken first: the list was not ranked by the counts"
e2e_save_as "$win" out "Ну $picked "
expected=$(printf 'Ну %s ' "$picked" | iconv -f UTF-8 -t CP1251 | od -An -tx1)
actual=$(od -An -tx1 "$E2E_DIR/out.txt")
[ "$expected" = "$actual" ] || e2e_fail "file: $(iconv -f CP1251 -t UTF-8 "$E2E_DIR/out.txt"), expected «Ну $picked »"
echo "e2e ready dictionary: passed"
