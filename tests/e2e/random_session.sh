#!/usr/bin/env bash
# A seeded random session in the real window with the full forms dictionary as
# «Русский»: words, signs, Backspace, Ctrl+Z, list picks, the add key, the
# dictionary editor opened and OKed, the mode switched off and on, the text
# saved and the program closed. Then nothing the user owns may be damaged: the
# word file has every word it had and the added ones, and the saved document
# holds every letter typed after the last deletion.
#   random_session.sh path/to/tarvil [seed]   (seed 1 unless given or TARVIL_SEED is set)
set -euo pipefail
. "$(dirname "$0")/lib.sh"
FORMS="${TARVIL_SHARED_DATA:-$(dirname "$0")/../../../shared/data}/ru-forms-cp1251.txt"
if [ ! -f "$FORMS" ]; then
  echo "the forms dictionary is missing: $FORMS" >&2
  [ "${CI:-}" = true ] && exit 1
  echo "*** NOT TESTED HERE: random session (no forms dictionary) ***" >&2
  exit 0
fi
export LC_ALL=C.UTF-8  # character-wise substrings of the Cyrillic words
SEED=${2:-${TARVIL_SEED:-1}}  # another sequence: TARVIL_SEED=N
echo "seed $SEED (run again with: $0 $1 $SEED)"
RANDOM=$SEED

e2e_start "$1"
e2e_russian_layout
mkdir -p "$E2E_DIR/словари"
printf '0|\xd0\xf3\xf1\xf1\xea\xe8\xe9|\xf1\xeb\xee\xe2\xe0\xf0\xe8\\\xd0\xf3\xf1\xf1\xea\xe8\xe9.txt|1|\r\n' \
  >"$E2E_DIR/словари/config.ini"
WORDS="$E2E_DIR/словари/Русский.txt"
cp "$FORMS" "$WORDS"
before=$(wc -l <"$WORDS")

# Words to type, drawn by the seed: plain lower-case Russian words of the list.
pool=$(LC_ALL=C awk -v seed="$SEED" 'BEGIN { srand(seed) } /^[\340-\377]+$/ && rand() < 0.0002' "$FORMS" |
  iconv -f CP1251 -t UTF-8 | head -n 400)
mapfile -t pool <<<"$pool"
[ "${#pool[@]}" -gt 50 ] || e2e_fail "too few words drawn: ${#pool[@]}"
word() { echo "${pool[$((RANDOM % ${#pool[@]}))]}"; }
type_text() { xdotool type --delay 40 "$1"; }

e2e_mode_on
typed_after_deletions=()  # words typed since the last Backspace or Ctrl+Z
added="щъыэю"             # no dictionary holds it: the add key puts it in

session_step() {  # one random action; $1 = 1 when deletions are allowed
  local r=$((RANDOM % 100)) w
  if [ "$r" -lt 45 ]; then
    w=$(word)
    [ $((RANDOM % 3)) -eq 0 ] && w=${w:0:$((1 + RANDOM % ${#w}))}
    type_text "$w"
    typed_after_deletions+=("$w")
    case $((RANDOM % 6)) in
      0) type_text "," ;;
      1) type_text "." ;;
      2) type_text " -" ;;
      *) ;;
    esac
    xdotool key space
  elif [ "$r" -lt 55 ] && [ "$1" = 1 ]; then
    xdotool key BackSpace
    typed_after_deletions=()
  elif [ "$r" -lt 62 ] && [ "$1" = 1 ]; then
    xdotool key ctrl+z
    typed_after_deletions=()
  elif [ "$r" -lt 75 ]; then
    # A beginning, then the list: Down and Enter, or Alt+digit. (The list goes
    # on past the words that begin with the letters: a pick may replace them.)
    w=$(word)
    w=${w:0:$((1 + RANDOM % ${#w}))}
    type_text "$w"
    if [ $((RANDOM % 2)) -eq 0 ]; then xdotool key Down Return; else xdotool key "alt+$((1 + RANDOM % 3))"; fi
    xdotool key Escape
  elif [ "$r" -lt 85 ]; then
    w=$(word)
    type_text "${w:0:3}"
    xdotool key Escape
    xdotool key space
  else
    xdotool key Return
  fi
}

for _ in $(seq 12); do session_step 1; done
typed_after_deletions=()
for _ in $(seq 8); do session_step 0; done

# The add key, with a word no dictionary holds, typed at the end of the text
# (nothing behind the caret that the word at the caret could take in).
xdotool key ctrl+End space
type_text "$added"
typed_after_deletions+=("$added")
xdotool key F5

# The dictionary editor: opened and OKed (OK comes just before Cancel, the last
# of the window's controls). OK loads the checked dictionary again.
xdotool key F6
editor=$(e2e_wait_window "Редактор словарей" 30) || e2e_fail "no dictionary editor"
e2e_focus "$editor"
xdotool key shift+Tab shift+Tab space
e2e_until 30 eval '! xdotool search --onlyvisible --name "^Редактор словарей\$" >/dev/null 2>&1' ||
  e2e_fail "the editor did not close on OK"
e2e_focus "$win"
for _ in $(seq 6); do session_step 0; done

# Dictionary mode off (the added words are written) and on again.
xdotool key F8
e2e_until 30 grep -q "$(printf '%s' "$added" | iconv -f UTF-8 -t CP1251)" "$WORDS" ||
  e2e_fail "«$added» was not written when the mode went off"
xdotool key F8  # the list loads meanwhile: what is typed before goes in as typed
for _ in $(seq 6); do session_step 0; done

# A last word at the end: once the copy of the text ends with it, every key
# before it has been read, and the layout may change for the file name.
xdotool key ctrl+End space
type_text "конец"
e2e_until 30 eval '[[ "$(e2e_copy_text)" == *онец ]]' || e2e_fail "the typing did not come: $(e2e_copy_text)"
setxkbmap us
E2E_RUSSIAN=
e2e_save_as "$win" out
"$CLOSE_WINDOW" "$win"
e2e_wait_app_end

after=$(wc -l <"$WORDS")
[ "$after" -ge $((before + 1)) ] || e2e_fail "the word file had $before lines, has $after"
grep -qx "$(printf '%s\r' "$added" | iconv -f UTF-8 -t CP1251)" "$WORDS" ||
  e2e_fail "«$added» is not in the word file; words added: $(tr -d '\r' <"$WORDS" | LC_ALL=C sort -u |
    LC_ALL=C comm -23 - <(LC_ALL=C sort -u "$FORMS") | iconv -f CP1251 -t UTF-8 | tr '\n' ' '); the text: $(iconv -f CP1251 -t UTF-8 "$E2E_DIR/out.txt")"
# Every line of the list file is still there (the file is sorted on write, so compare as sets).
missing=$(tr -d '\r' <"$WORDS" | LC_ALL=C sort -u | LC_ALL=C comm -13 - <(LC_ALL=C sort -u "$FORMS") | head -n 5)
[ -z "$missing" ] || e2e_fail "words gone from the file: $(printf '%s' "$missing" | iconv -f CP1251 -t UTF-8)"

iconv -f CP1251 -t UTF-8 "$E2E_DIR/out.txt" >"$E2E_DIR/out-utf8.txt"
for w in "${typed_after_deletions[@]}"; do
  LC_ALL=C.UTF-8 grep -qiF -- "$w" "$E2E_DIR/out-utf8.txt" ||
    e2e_fail "«$w» is not in the saved text: $(cat "$E2E_DIR/out-utf8.txt")"
done
echo "e2e random session (seed $SEED): passed, ${#typed_after_deletions[@]} words checked"
