#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End to end on a private X server: starts base50 under Xvfb and a window manager, and uses it
# as a person would, through real key and mouse events and the clipboard.
# Usage: e2e.sh PATH/TO/base50 [SCREENSHOT.png]
set -euo pipefail

# Where a tool is missing the test cannot run: it says so, and CTest counts it as skipped.
for tool in Xvfb openbox xdotool xclip xwininfo xprop wmctrl convert import; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

program=$(realpath "$1")
screenshot=${2:-$(mktemp -d)/base50-window.png}
work=$(mktemp -d)
caption='Kodera    Avkoda'
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect() {  # expect WHAT ACTUAL EXPECTED
  if [ "$2" == "$3" ]; then echo "ok: $1"; else fail "$1: got '$2', expected '$3'"; fi
}

# A display of our own, and a window manager so that windows take focus and close as usual.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
openbox >"$work/openbox.log" 2>&1 &
wm=$!
cleanup() {
  [ "$BASHPID" == "$$" ] || return 0  # command substitutions inherit the trap
  kill "${app:-}" "$wm" "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
sleep 0.5

"$program" >"$work/app.log" 2>&1 &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "^${caption}\$" | head -1)
[ -n "$window" ] || { echo "FAIL: the window did not appear"; cat "$work/app.log"; exit 1; }
expect "caption" "$(xdotool getwindowname "$window")" "$caption"
expect "mapped" "$(xwininfo -id "$window" | awk '/Map State/ {print $3}')" "IsViewable"
geometry=$(xwininfo -id "$window")
width=$(awk '/^  Width:/ {print $2}' <<<"$geometry")
height=$(awk '/^  Height:/ {print $2}' <<<"$geometry")
left=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$geometry")
top=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$geometry")
expect "client size" "${width}x${height}" "230x139"
# Centred on the 1024 x 768 screen frame and all, once the window manager has framed it.
sleep 0.5
geometry=$(xwininfo -id "$window")
left=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$geometry")
top=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$geometry")
read -r frame_left frame_right frame_top frame_bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | grep -o '[0-9]\+' | tr '\n' ' '; echo)
[ "${frame_top:-0}" -gt 0 ] && echo "ok: framed by the window manager" || fail "no frame extents"
centre_x=$(( left - frame_left + (frame_left + width + frame_right) / 2 ))
centre_y=$(( top - frame_top + (frame_top + height + frame_bottom) / 2 ))
if [ $(( (centre_x - 512) ** 2 + (centre_y - 384) ** 2 )) -le 4 ]; then
  echo "ok: centred with its frame"
else
  fail "framed window centred at $centre_x,$centre_y, not 512,384"
fi
case "$(xprop -id "$window" _NET_WM_ICON 2>/dev/null | head -c 200)" in
  *"_NET_WM_ICON(CARDINAL) = "*) echo "ok: window icon" ;;
  *) fail "no window icon" ;;
esac
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 0.3

# Positions of the controls' centres inside the window.
click_at() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.15; }
number_field() { click_at 56 42; }
code_field() { click_at 168 42; }
encode() { click_at 56 76; }
decode() { click_at 168 76; }
clear_fields() { click_at 168 116; }
keys() { xdotool key --delay 20 "$@"; sleep 0.15; }
type_text() { xdotool type --delay 30 "$1"; sleep 0.15; }
to_clipboard() { printf '%s' "$1" | xclip -selection clipboard >/dev/null 2>&1; sleep 0.1; }  # xclip stays to serve it
from_clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }
# Reads a field back as a person would: select all, copy. Copying an empty field copies
# nothing, which the marker shows; the copy may take a moment to reach the clipboard.
read_field() {
  to_clipboard "<nothing copied>"
  "$1"; keys ctrl+a ctrl+c
  local text
  for _ in $(seq 15); do
    text=$(from_clipboard)
    [ "$text" == "<nothing copied>" ] || break
    sleep 0.1
  done
  [ "$text" == "<nothing copied>" ] || printf '%s' "$text"
}
paste_into() { to_clipboard "$2"; "$1"; keys ctrl+a ctrl+v; }

expect "number field at start" "$(read_field number_field)" "885"
expect "code field at start" "$(read_field code_field)" "000000HZ"

# Typing: the number field keeps digits only, the code field turns lowercase into uppercase.
number_field; keys ctrl+a BackSpace; type_text "12a-3. 4"; keys Return
expect "typed number" "$(read_field number_field)" "1234"
number_field; keys End BackSpace
expect "backspace" "$(read_field number_field)" "123"
code_field; keys ctrl+a BackSpace; type_text "hH7!z"
expect "typed code" "$(read_field code_field)" "H7Z"

number_field; keys End alt+6 alt+h
expect "Alt combinations type nothing" "$(read_field number_field)" "123"
number_field; keys End ctrl+h
expect "Ctrl+H deletes" "$(read_field number_field)" "12"
number_field; keys End; type_text "3"

encode
expect "encode 123" "$(read_field code_field)" "0000002N"
paste_into number_field $'885\n'
expect "a pasted line break is dropped" "$(read_field number_field)" "885"
paste_into code_field "HZ"
number_field; keys ctrl+a BackSpace shift+Tab Return  # the decode button has the focus
expect "Enter presses the focused button" "$(read_field number_field)" "885"
paste_into code_field "000J@WZœ"
decode
expect "decode 000J@WZœ" "$(read_field number_field)" "123456789"
paste_into code_field "000000hz"
decode
expect "decode lowercase" "$(read_field number_field)" "-1"
clear_fields
expect "cleared number" "$(read_field number_field)" ""
expect "cleared code" "$(read_field code_field)" ""

# Overflow: the error box, then both fields as they were and the window still converting.
nines=$(printf '9%.0s' $(seq 310))
paste_into number_field "$nines"
paste_into code_field "KEEP"
encode
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^base50$' | head -1)
if [ -z "$box" ]; then
  fail "no error box"
else
  to_clipboard ""
  keys ctrl+c  # the error box copies its message
  box_text=$(from_clipboard | tr -d '\r')
  case "$box_text" in *"Floating point overflow."*) echo "ok: error box text" ;; *) fail "error box text: '$box_text'" ;; esac
  keys Return
  sleep 0.3
  [ -z "$(xdotool search --onlyvisible --name '^base50$' 2>/dev/null)" ] || fail "error box still open"
fi
expect "number kept" "$(read_field number_field)" "$nines"
expect "code kept" "$(read_field code_field)" "KEEP"
paste_into number_field "885"
encode
expect "converts after the error" "$(read_field code_field)" "000000HZ"

# A picture of the window: teal background, yellow captions.
import -window "$window" "$screenshot"
pixel() { convert "$screenshot" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:; }
expect "background" "$(pixel 2 2)" "0,128,128"
expect "background between buttons" "$(pixel 110 100)" "0,128,128"
yellow_in() { convert "$screenshot" -crop "$1" +repage -format %c histogram:info: | grep -c '(255,255,0)' || true; }
[ "$(yellow_in 68x16+8+8)" -ge 1 ] && echo "ok: yellow left caption" || fail "no yellow in the left caption"
[ "$(yellow_in 73x16+120+8)" -ge 1 ] && echo "ok: yellow right caption" || fail "no yellow in the right caption"

# Closing the window ends the program with status 0.
wmctrl -i -c "$window"
status=0
timeout 10 tail --pid="$app" -f /dev/null || fail "the program did not end after its window closed"
wait "$app" || status=$?
app=
expect "exit status" "$status" "0"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"; exit 1
fi
echo "all end-to-end checks passed"
