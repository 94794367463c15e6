#!/bin/sh
# End to end in tmux: the status line names the function keys, F1 on the
# menu bar opens its help window and a key closes it, leaving the screen as
# it was; on a monochrome terminal (TERM=vt100) the Drivers graph in text
# shows its curves' markers as characters. Every wait is bounded.
# Usage: help_e2e.sh <path to orvane>
ORVANE=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
. "$(dirname "$0")/../terminal/tmux_lib.sh"

start "LANG=C.UTF-8"
wait_for_text 26 26 "F1 Help  F2 Save  F3 Open  F4 Parts  F5 Tools" \
    || fail "the status line does not name the function keys:
$(screen | sed -n 27p)"
settle
screen > "$WORK/before"
key_then_wait F1 "Help: Menu bar"
shows "F4  the crossover's parts list" || fail "the bar's help does not list F4:
$(screen)"
key_then_gone Space "Help: Menu bar"
settle
screen | cmp -s - "$WORK/before" || fail "the screen after the help differs:
$(screen | diff "$WORK/before" - | head -8)"
keys Escape
expect_restored "Escape" 0

# A terminal without colours: every curve in one colour, told apart by the
# markers' characters.
start "LANG=C.UTF-8 TERM=vt100"
key_then_wait g "off Axis"
key_then_wait d "FREQUENCY (Hz)"
settle
screen > "$WORK/graph"
for marker in "+" "■" "▲"; do
    grep -qF -- "$marker" "$WORK/graph" || fail "monochrome: no $marker marker in the graph:
$(cat "$WORK/graph")"
done
key_then_gone Space "FREQUENCY (Hz)"
key_then_gone Escape "off Axis"
keys Escape
expect_restored "monochrome: Escape" 0
finish
