# Shared pieces of the end-to-end tests: a private X server, the program copied
# into a fresh folder (its program folder), and waiting for windows.

e2e_start() {  # $1 = the built tarvil
  E2E_DIR=$(mktemp -d /tmp/tarvil-e2e-XXXXXX)
  cp "$1" "$E2E_DIR/tarvil"
  # The server picks a free display itself: tests run side by side (other
  # checkouts on the same machine too) never race for one. A server that does
  # not answer is replaced by a fresh one. -noreset: without it the server
  # starts over when its last client (xdpyinfo below) leaves, and a program
  # connecting just then is refused.
  local attempt
  for attempt in 1 2 3; do
    : >"$E2E_DIR/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$E2E_DIR/display" >>"$E2E_DIR/xvfb.log" 2>&1 &
    E2E_XVFB=$!
    for _ in $(seq 100); do [ -s "$E2E_DIR/display" ] && break; sleep 0.1; done
    E2E_DISPLAY=":$(head -n 1 "$E2E_DIR/display")"
    export DISPLAY=$E2E_DISPLAY
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    xdpyinfo >/dev/null 2>&1 && kill -0 "$E2E_XVFB" 2>/dev/null && break
    echo "X server $E2E_DISPLAY did not answer (attempt $attempt):" >&2
    cat "$E2E_DIR/xvfb.log" >&2
    kill "$E2E_XVFB" 2>/dev/null || true
    wait "$E2E_XVFB" 2>/dev/null || true
  done
  trap e2e_stop EXIT
}

# A catalogue with one dictionary (code page 1251 names), marked for the start.
e2e_dictionary() {  # words, one per argument
  local words="" w
  mkdir -p "$E2E_DIR/словари"
  printf '0|main|\xf1\xeb\xee\xe2\xe0\xf0\xe8\\main.txt|1|\r\n' >"$E2E_DIR/словари/config.ini"
  : >"$E2E_DIR/словари/main.txt"
  for w in "$@"; do printf '%s\r\n' "$w" | iconv -f UTF-8 -t CP1251 >>"$E2E_DIR/словари/main.txt"; done
}

e2e_stop() {
  # Under set -e a failed kill (the program has already ended) must not stop the
  # clean-up before the X server is gone.
  if [ -n "${E2E_APP:-}" ]; then kill "$E2E_APP" 2>/dev/null || true; fi
  if [ -n "${E2E_XVFB:-}" ]; then kill "$E2E_XVFB" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$E2E_DIR"
}

e2e_run_app() {  # starts the copied program; extra arguments are passed on
  (cd "$E2E_DIR" && exec env -u QT_QPA_PLATFORM ./tarvil "$@" >"$E2E_DIR/app.log" 2>&1) &
  E2E_APP=$!
}

e2e_wait_window() {  # $1 = exact title, $2 = seconds; prints the window id
  local deadline=$((SECONDS + $2)) id
  while [ $SECONDS -lt "$deadline" ]; do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}

e2e_wait_other_window() {  # $1 = main window id, $2 = seconds; prints a new window of the program
  local deadline=$((SECONDS + $2)) id
  while [ $SECONDS -lt "$deadline" ]; do
    for id in $(xdotool search --onlyvisible --pid "$E2E_APP" 2>/dev/null || true); do
      if [ "$id" != "$1" ] && [ -n "$(xdotool getwindowname "$id" 2>/dev/null || true)" ]; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.2
  done
  return 1
}

# Runs the command "$2"... every 0.1 s until it succeeds, for at most $1 seconds.
e2e_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

e2e_has_focus() {  # $1 = window
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

# Gives window $1 the keyboard and waits until the X server says it has it. Keys
# sent after that reach the window in order, however late it reads them.
e2e_focus() {
  xdotool windowactivate --sync "$1" 2>/dev/null || true
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  e2e_until 10 e2e_has_focus "$1" || e2e_fail "window $1 did not get the keyboard"
}

e2e_open_main() {  # starts the program and focuses its new-document window (in $win)
  e2e_run_app "$@"
  win=$(e2e_wait_window "Тарвиль 1- Новый.txt" 30) || e2e_fail "no main window"
  e2e_focus "$win"
}

# The body of the program's copy of the unsaved text, or nothing when it has none.
e2e_copy_text() {
  local copy
  for copy in "$E2E_DIR"/несохраненые/восстановление-*.txt; do
    [ -f "$copy" ] && { sed '1,/^$/d' "$copy" | tr -d '\r'; return 0; }
  done
  return 1
}

e2e_copy_is() {  # $1 = the text (UTF-8, no CR)
  local text
  text=$(e2e_copy_text) && [ "$text" = "$1" ]
}

# Starts the program, waits for its window (in $win) and switches dictionary
# mode on. The list loads off the window's thread: the mode is on once the first
# letter of the text gets its capital, so a probe letter is typed (and taken
# back) until it does. Needs e2e_russian_layout.
e2e_mode_on() {
  e2e_open_main "$@"
  xdotool key F8
  e2e_wait_mode_on
}

# The probe of e2e_mode_on, for a program that switches the mode on itself; the
# text must be empty.
e2e_wait_mode_on() {
  local deadline=$((SECONDS + 60)) text
  while :; do
    xdotool key Cyrillic_en
    e2e_until 30 eval 'text=$(e2e_copy_text) && [ -n "$text" ]' || e2e_fail "the probe letter did not come"
    xdotool key BackSpace
    e2e_until 30 e2e_copy_is "" || e2e_fail "the probe letter was not taken back"
    [ "$text" = "Н" ] && return 0
    [ "$text" = "н" ] || e2e_fail "the probe letter came as «$text»"
    [ $SECONDS -lt "$deadline" ] || e2e_fail "dictionary mode did not come on"
  done
}

# Smart suggestions rank the list by counts read off the window's thread; until
# they are in, the list goes in the dictionary's order. A probe is a beginning
# of three letters, the word the counts put first in the list for it and the
# word the dictionary's order puts first: "beginning counted first" (UTF-8).
# No probe begins as $2 does. $1 = the counts file (code page 1251). With $3, a
# word file (code page 1251, in the list's order as the program writes it), the
# probes are the dictionary's own words; without, each counted word comes with
# a made-up word that no count knows and sorts before it, and the dictionary
# must hold both (e2e_probe_words).
e2e_counts_probes() {
  local avoid keyed=/dev/null
  avoid=$(printf '%s' "${2:0:3}" | iconv -f UTF-8 -t CP1251)
  if [ -n "${3:-}" ]; then
    # Each word beside its key: its letters, lower case, ё as е.
    keyed="$E2E_DIR/probe-keys.txt"
    LC_ALL=C tr -d '\r' <"$3" >"$E2E_DIR/probe-words.txt"
    LC_ALL=C tr 'A-Z\300-\337\250\270' 'a-z\340-\377\345\345' <"$E2E_DIR/probe-words.txt" |
      LC_ALL=C tr -cd 'a-z\340-\377\n' | paste - "$E2E_DIR/probe-words.txt" >"$keyed"
  fi
  LC_ALL=C awk -F'\t' -v avoid="$avoid" -v made_up="$([ -z "${3:-}" ] && echo 1)" '
    FILENAME == ARGV[1] {  # the counts, from the most counted down
      if (NF == 2 && $1 ~ /^[\340-\377][\340-\377][\340-\377]+$/) {
        counted[$1]
        words[++n] = $1
        begins[substr($1, 1, 3)]
      }
      next
    }
    {  # key, word: the first word of each beginning, and whether another word
       # shares its key (then either may come first)
      if ($1 < last) { unordered = $2; exit }
      last = $1
      if ($2 in counted) held[$2]
      b = substr($1, 1, 3)
      if (!(b in begins)) next
      if (!(b in first)) { first[b] = $2; firstKey[b] = $1 } else if ($1 == firstKey[b]) tie[b]
    }
    END {
      if (unordered != "") { print "not in the list'"'"'s order at " unordered >"/dev/stderr"; exit 1 }
      # The counts go from the most counted down: the first word of a beginning
      # the dictionary holds is the one the counts put first.
      for (i = 1; i <= n && found < 20; i++) {
        w = words[i]
        b = substr(w, 1, 3)
        if (b == avoid || b in seen) continue
        if (made_up) {
          other = b "\340"
          if (length(w) < 4 || other == w || other in counted) continue
        } else {
          if (!(w in held)) continue
          seen[b]
          other = first[b]
          if (other == w || b in tie) continue
        }
        seen[b]
        found++
        print b " " w " " other
      }
    }' "$1" "$keyed" | iconv -f CP1251 -t UTF-8
}

e2e_probe_words() {  # the words a dictionary must hold for probes "beginning counted first"
  local probe
  for probe in "$@"; do printf '%s\n' "${probe##* }" "$(echo "$probe" | cut -d' ' -f2)"; done
}

# Waits until the list is ranked by the counts: types a probe's beginning, takes
# the list's first line (Alt+1) and empties the text again, until the counted
# word comes first. Each beginning is tried once, as the word taken is learned
# and would come first after that anyway. Needs e2e_russian_layout, smart
# suggestions on and an empty text; arguments: probes of e2e_counts_probes.
e2e_wait_counts() {
  local probe begin counted first text tried=0
  for probe in "$@"; do
    tried=$((tried + 1))
    read -r begin counted first <<<"$probe"
    xdotool type --delay 60 "$begin"
    xdotool key alt+1
    # The word taken comes with a space.
    e2e_until 30 eval 'text=$(e2e_copy_text) && [ "${text% }" != "$text" ]' ||
      e2e_fail "no word was taken for the probe «$begin»: «$(e2e_copy_text)»"
    # Esc closes the list of next words; Enter begins a new line, so the next
    # word is not ranked as one that follows the probe's.
    xdotool key Escape Return ctrl+Home ctrl+shift+End Delete
    e2e_until 30 e2e_copy_is "" || e2e_fail "the probe «$text» was not taken back: «$(e2e_copy_text)»"
    printf '%s\n' "$text" | LC_ALL=C.UTF-8 grep -qix -- "$counted " &&
      { echo "the list is ranked by the counts (probe $tried)"; return 0; }
    printf '%s\n' "$text" | LC_ALL=C.UTF-8 grep -qix -- "$first " ||
      e2e_fail "the probe «$begin» took «$text», neither «$counted» nor «$first»"
  done
  e2e_fail "the list was not ranked by the counts after $# probes"
}

# A Russian layout, as its users type: Cyrillic letters come from their own keys,
# not from the one spare key xdotool remaps for each (which loses letters when
# the program reads the key after the key was remapped again), and two of them
# can be held down at once. «» are on the third level (right Alt) of Б and Ю.
# A second group holds only the Latin H: ISO_Next_Group ctrl+h ISO_Next_Group
# presses Ctrl+H without changing the keyboard's map, which a program still
# reading earlier keys would read them with. (A whole Latin second group would
# turn Alt with a Cyrillic letter into Alt with a Latin one for Qt.)
e2e_russian_layout() {
  xkbcomp -w0 - "$DISPLAY" <<'KEYMAP'
xkb_keymap {
  xkb_keycodes { include "evdev+aliases(qwerty)" };
  xkb_types { include "complete" };
  xkb_compat { include "complete" };
  xkb_symbols {
    include "pc+ru+typo(base)+inet(evdev)+level3(ralt_switch)+capslock(grouplock)"
    key <AC06> { symbols[Group2] = [ h, H ] };
  };
  xkb_geometry { include "pc(pc105)" };
};
KEYMAP
  E2E_RUSSIAN=1
}


# Waits (at most 30 s) until the program holds the text $1 (printf format,
# UTF-8): the copy of the unsaved text it writes after a pause in typing shows
# it. A key still waiting in the queue would otherwise be read with the next
# layout.
e2e_wait_text() {
  local want
  want=$(printf "$1" | tr -d '\r')
  e2e_until 30 e2e_copy_is "$want"
}

e2e_file_is() {  # $1 = file, $2 = the bytes as od -An -tx1 prints them
  [ -f "$1" ] && [ "$(od -An -tx1 "$1")" = "$2" ]
}

# Waits (at most 15 s) until file $1 holds the text $2 (printf format, UTF-8;
# its arguments follow) in code page 1251; fails showing what it holds.
e2e_expect_file() {
  local expected
  expected=$(printf "${@:2}" | iconv -f UTF-8 -t CP1251 | od -An -tx1)
  e2e_until 15 e2e_file_is "$1" "$expected" ||
    e2e_fail "$(basename "$1"): $(iconv -f CP1251 -t UTF-8 "$1" 2>&1 | od -c | head -20)"
}

# $1 = main window, $2 = file name (no extension) in E2E_DIR, $3 = the text typed
# (printf format; needed after e2e_russian_layout): Ctrl+S and the dialog.
e2e_save_as() {
  local dialog
  if [ -n "${E2E_RUSSIAN:-}" ]; then  # the file name is Latin
    e2e_wait_text "$3" || echo "the text did not come in 30 s; saving what there is" >&2
    setxkbmap us
    E2E_RUSSIAN=
  fi
  xdotool key ctrl+s
  dialog=$(e2e_wait_other_window "$1" 30) || e2e_fail "no save dialog"
  e2e_focus "$dialog"
  xdotool type --delay 20 "$E2E_DIR/$2"
  xdotool key Return
  e2e_wait_window "Тарвиль 1- $2.txt" 30 >/dev/null || e2e_fail "caption after saving"
}

e2e_app_running() {
  kill -0 "$E2E_APP" 2>/dev/null
}

e2e_wait_app_end() {  # waits (at most 30 s) until the program has ended
  e2e_until 30 eval '! e2e_app_running' || e2e_fail "the program did not end"
}

e2e_fail() {
  echo "FAIL: $*" >&2
  [ -f "$E2E_DIR/app.log" ] && cat "$E2E_DIR/app.log" >&2
  if grep -q "could not connect to display" "$E2E_DIR/app.log" 2>/dev/null; then
    echo "X server $DISPLAY (pid $E2E_XVFB, $(kill -0 "$E2E_XVFB" 2>/dev/null && echo running || echo gone)):" >&2
    cat "$E2E_DIR/xvfb.log" >&2
  fi
  exit 1
}
