#!/usr/bin/env bash
# With SavePeriod 1, typed text is in несохраненые/Новый.txt one period later; the
# period is 6 s here instead of the minute (TARVIL_AUTOSAVE_SECONDS).
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_start "$1"
export TARVIL_AUTOSAVE_SECONDS=6
e2e_russian_layout
e2e_dictionary "мама"
{
  printf 'Clovar=0/x\r\nFontText=MS Sans Serif|4468738|1|12|0|/x\r\nFontClovar=MS Sans Serif|4468738|1|12|0|/x\r\n'
  printf 'SavePeriod=1/x\r\nKeyKClovar=DOWN/x\r\nKeyExitClovar=ESC/x\r\nKeyAddClovar=F5/x\r\n'
  printf 'KeyOnOffClovar=F8/x\r\nKeySelectClovar=ENTER/x\r\nVirtualKLABA=1/x\r\nZbykKLABA=1/x\r\n'
  printf 'Deistvia=01..!?02.,:;03.-+=04.<{([05.>])}0  \r\n'
  printf 'KV=|ENTER-13|UP-$26|DOWN-$28|NEXT-$22|RIGHT-$27|LEFT-$25|ESC-27|F2-$71|F3-$72|F4-$73|F5-$74|F6-$75|F7-$76|F8-$77|F9-$78|F10-$79|\r\n'
} >"$E2E_DIR/configP.ini"

ms() { echo $(($(date +%s%N) / 1000000)); }
e2e_run_app
win=$(e2e_wait_window "Тарвиль 1- Новый.txt" 30) || e2e_fail "no main window"
# The window was created before it was found.
found=$(ms)
e2e_focus "$win"
xdotool type --delay 150 "Черновик"
e2e_wait_window "Тарвиль 1- Новый.txt\*" 30 >/dev/null || e2e_fail "caption without *"
e2e_wait_text 'Черновик' || e2e_fail "the typed text did not come: «$(e2e_copy_text)»"
# The first autosave comes one period after the window was created: not at
# the first change (half the period is the margin for finding the window late).
e2e_wait_window "Тарвиль 1- Новый.txt" 60 >/dev/null || e2e_fail "no autosave within 60 s"
[ $(($(ms) - found)) -ge 3000 ] || e2e_fail "autosaved too early"
e2e_expect_file "$E2E_DIR/несохраненые/Новый.txt" 'Черновик'
echo "e2e autosave: passed"
