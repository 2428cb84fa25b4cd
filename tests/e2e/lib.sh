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

e2e_mode_on() {  # starts the program, waits for its window (in $win) and switches dictionary mode on
  e2e_run_app "$@"
  win=$(e2e_wait_window "Тарвиль 1- Новый.txt" 20) || e2e_fail "no main window"
  xdotool windowfocus --sync "$win"
  sleep 0.3
  xdotool key F8
  sleep 1
}

# A Russian layout, as its users type: Cyrillic letters come from their own keys,
# not from the one spare key xdotool remaps for each (which loses letters under
# load), and two of them can be held down at once.
e2e_russian_layout() {
  setxkbmap ru
  E2E_RUSSIAN=1
}

# Waits (at most 30 s) until the program holds the text $1 (printf format,
# UTF-8): the copy of the unsaved text it writes after a pause in typing shows
# it. A key still waiting in the queue would otherwise be read with the next
# layout. Another text is left for the caller's check of the saved file.
e2e_wait_text() {
  local want copy
  want=$(printf "$1" | tr -d '\r')
  for _ in $(seq 150); do
    for copy in "$E2E_DIR"/несохраненые/восстановление-*.txt; do
      [ -f "$copy" ] && [ "$(sed '1,/^$/d' "$copy" | tr -d '\r')" = "$want" ] && return 0
    done
    sleep 0.2
  done
  return 1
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
  dialog=$(e2e_wait_other_window "$1" 10) || e2e_fail "no save dialog"
  xdotool windowfocus --sync "$dialog"
  sleep 0.3
  xdotool type --delay 20 "$E2E_DIR/$2"
  xdotool key Return
  e2e_wait_window "Тарвиль 1- $2.txt" 10 >/dev/null || e2e_fail "caption after saving"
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
