#!/bin/sh
# End to end in a real terminal: "Graph", "Drivers" shows a picture (Unicode
# symbols inside tmux), and a key brings back the Graph menu with the pane's
# text exactly as before. Runs the terminal build in a private tmux server,
# so it never touches a user's sessions; every wait is bounded.
# Usage: graph_e2e.sh <path to orvane>
ORVANE=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
. "$(dirname "$0")/../terminal/tmux_lib.sh"

start "LANG=C.UTF-8"
key_then_wait g "off Axis"
settle
screen > "$WORK/menu"

# The picture: many non-ASCII symbols, none of the menu texts. The screen
# may stand cleared for a moment while the symbols are worked out.
symbol_bytes() { screen | LC_ALL=C tr -d '\000-\177' | wc -c; }
picture_shown() { [ "$(symbol_bytes)" -gt 1000 ]; }
key_then_gone d "off Axis"
wait_until picture_shown || fail "no picture (only $(symbol_bytes) bytes of symbols)"
settle
screen > "$WORK/graph"
grep -q "Ways" "$WORK/graph" && fail "the menu bar shows through the picture"

key_then_wait Space "off Axis"
settle
screen > "$WORK/back"
cmp -s "$WORK/menu" "$WORK/back" || fail "the Graph menu did not come back as it was: $(diff "$WORK/menu" "$WORK/back" | head -4)"

key_then_gone Escape "off Axis"
keys Escape
expect_restored "Escape" 0
finish
