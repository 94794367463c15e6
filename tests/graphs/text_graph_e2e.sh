#!/bin/sh
# End to end in tmux at 80x25: the Drivers graph is shown in text (tmux keeps
# the text form), and the pane, read back as text, holds its labels: the
# axis title, the value and frequency labels and the legend words; in braille
# it is the text golden of the graph (curves and all), with
# ORVANE_GRAPHICS=ascii its lines are ASCII. An unknown form is
# refused with one line. Runs the terminal build in a private tmux server;
# every wait is bounded.
# Usage: text_graph_e2e.sh <path to orvane>
ORVANE=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
. "$(dirname "$0")/../terminal/tmux_lib.sh"

# The text rows of the graph's golden, as the pane shows them.
sed '/^colours$/,$d' "$(dirname "$0")/golden/text-drivers-80x25.txt" > "$WORK/golden"
pane_is_golden() { screen | cmp -s - "$WORK/golden"; }

# The Drivers graph at 80x25, written to $WORK/graph; the program then ends.
# With "golden", the pane must come to show the golden text.
drivers_graph() { # environment assignments [golden]
    start "$1"
    tmux -L "$SOCKET" resize-window -t e2e -x 80 -y 25
    # At 80x25 the screen fills the pane: the title screen's last line is row 24.
    wait_for_text 24 3 "ESC to Exit" || fail "$1: no title screen at 80x25"
    key_then_wait g "off Axis"
    key_then_wait d "FREQUENCY (Hz)"
    if [ "${2:-}" = golden ]; then
        wait_until pane_is_golden || fail "$1: the pane is not the golden text:
$(screen | diff "$WORK/golden" - | head -12)"
    else
        settle
    fi
    screen > "$WORK/graph"
    for label in "Driver Magnitudes" "FREQUENCY (Hz)" "-18" "-9" " 6" "10" "1k" "20k" "Woof" "Mid" "Twtr" "Sum"; do
        grep -qF -- "$label" "$WORK/graph" || fail "$1: \"$label\" not in the graph:
$(cat "$WORK/graph")"
    done
    grep -q "Ways" "$WORK/graph" && fail "$1: the menu bar shows through the graph"
    key_then_gone Space "FREQUENCY (Hz)"
    key_then_gone Escape "off Axis"
    keys Escape
    expect_restored "$1: Escape" 0
}
# Braille is U+2800 to U+28FF, E2 A0 80 to E2 A3 BF in UTF-8; nothing else
# in a graph has the lead byte E2.
braille_cells() { LC_ALL=C tr -cd '\342' < "$WORK/graph" | wc -c; }

drivers_graph "LANG=C.UTF-8" golden
[ "$(braille_cells)" -gt 500 ] || fail "only $(braille_cells) braille cells"

drivers_graph "LANG=C.UTF-8 ORVANE_GRAPHICS=ascii"
[ "$(braille_cells)" -eq 0 ] || fail "ascii: $(braille_cells) braille cells"
LC_ALL=C tr -d '\000-\177' < "$WORK/graph" | grep -q . && fail "ascii: bytes beyond ASCII"
[ "$(LC_ALL=C tr -cd "|/_'\\\\-" < "$WORK/graph" | wc -c)" -gt 500 ] || fail "ascii: few line strokes:
$(cat "$WORK/graph")"

ORVANE_GRAPHICS=braille "$ORVANE" </dev/null >/dev/null 2>"$WORK/err"
status=$?
[ $status -eq 2 ] || fail "unknown form: status $status"
[ "$(wc -l < "$WORK/err")" -eq 1 ] || fail "unknown form: not one line: $(cat "$WORK/err")"
grep -qF "auto, kitty, iterm2, sixel, text, ascii" "$WORK/err" || fail "unknown form: $(cat "$WORK/err")"
finish
