#!/bin/sh
# End to end in private tmux servers: Alt keys change nothing on the bar, in
# a pull-down and in a form; and with tmux's default escape-time, which holds
# an Escape and passes quick Escapes on together, every Escape still acts.
# Usage: tmux_keys.sh <path to orvane>
ORVANE=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
. "$(dirname "$0")/tmux_lib.sh"

# The screen checks read the pane orvane runs in: the lib's server's, or
# the inner server's when orvane runs in a tmux inside the lib's pane.
CAPTURE_SOCKET=""
CAPTURE_TARGET=e2e
INNER="$BASE-inner"
screen() { tmux -L "${CAPTURE_SOCKET:-$SOCKET}" capture-pane -p -t "$CAPTURE_TARGET" 2>/dev/null; }
screen_e() { tmux -L "${CAPTURE_SOCKET:-$SOCKET}" capture-pane -p -e -t "$CAPTURE_TARGET" 2>/dev/null; }
# Where the cursor is shown; a hidden one is left wherever an update ended.
cursor() {
    tmux -L "${CAPTURE_SOCKET:-$SOCKET}" display -p -t "$CAPTURE_TARGET" '#{cursor_flag} #{cursor_x},#{cursor_y}' 2>/dev/null |
        sed 's/^0 .*/hidden/; s/^1 //'
}
trap 'tmux -L "$INNER" kill-server 2>/dev/null; cleanup' EXIT

running() { [ ! -e "$WORK/rc" ]; }

cursor_is() { [ "$(cursor)" = "$(cat "$1")" ]; }

# Sends the Alt keys one at a time, each once the program has read the one
# before, and checks that the screen, its colours and the cursor stay as
# they were and the program still runs. After each Alt key a sentinel key
# and the key that undoes it go, each once the one before showed: what the
# Alt key did would show before the sentinel's effect.
alt_changes_nothing() { # where sentinel-key undo-key alt-keys...
    where=$1
    sentinel=$2
    undo=$3
    shift 3
    settle
    screen_e > "$WORK/before"
    cursor > "$WORK/cursor"
    for alt in "$@"; do
        key_then_read "$alt"
        running || { fail "$where: $alt ended the program"; return; }
        key_then_change "$sentinel" "$undo"
        wait_until screen_is "$WORK/before" ||
            fail "$where: $alt changed the screen: $(screen | diff - "$WORK/before" | head -4)"
        wait_until cursor_is "$WORK/cursor" || fail "$where: $alt moved the cursor to $(cursor)"
    done
}

# tmux's send-keys M-x writes Escape and x to the pane in one write, as a
# terminal sends Alt+x.
start
alt_changes_nothing "bar" Right Left M-x M-w M-1 M-F1 M-Down
key_then_wait w "thRee"
alt_changes_nothing "pull-down" Down Up M-x M-Up M-Down M-2
key_then_gone Escape "thRee"
key_then_wait d "Midrange"
key_then_wait Enter "Woofer Data"
alt_changes_nothing "form" 1 2 M-x M-1 M-Home M-Left M-Delete
key_then_wait Escape "Woofer Qts is"
# Out of the form one Escape at a time, each after the one before moved on.
i=0
while shows "Woofer Data" && [ $i -lt 12 ]; do
    key_then_change Escape
    i=$((i + 1))
done
not_shows "Woofer Data" || fail "woofer form not left"
wait_until in_key_wait || fail "not waiting for a key on the bar"
keys Escape
expect_restored "Escape on the bar" 0

# orvane in a tmux with the default escape-time, itself run in the lib's
# pane so that the keys sent there reach it as a terminal's input: tmux
# holds each Escape for its escape-time and passes quick ones on together.
printf 'set -g status off\nset -g default-terminal tmux-256color\n' > "$WORK/inner.conf"
rm -f "$WORK/pid" "$WORK/rc"
new_server "env -u TMUX tmux -L $INNER -f $WORK/inner.conf new-session -s inner \"sh -c 'echo \\\$\\\$ > $WORK/pid; exec $ORVANE'; echo \\\$? > $WORK/rc\""
CAPTURE_SOCKET=$INNER
CAPTURE_TARGET=inner
wait_for_file "$WORK/pid" || fail "orvane did not start in the inner tmux"
wait_for_text 26 13 "ESC to Exit" || fail "no title screen in the inner tmux"
escape_time=$(tmux -L "$INNER" show-options -sv escape-time 2>/dev/null)
[ "$escape_time" = 500 ] || fail "the inner tmux's escape-time is '$escape_time', not the default 500"

# The three-way form asks four questions: four quick Escapes leave it for
# the bar (one more would end the program).
key_then_wait w "thRee"
key_then_wait r "Three-Way Crossover Data"
wait_until in_key_wait || fail "inner: the three-way form does not wait for its first answer"
keys Escape Escape Escape Escape
wait_until not_shows "Three-Way Crossover Data" || fail "four quick Escapes did not leave the three-way form"
# The sentinel: on the bar, d opens the Driver menu; had the Escapes ended
# the program or left a menu open, it would not show.
key_then_wait d "Midrange"
running || fail "four quick Escapes in the three-way form ended the program"
key_then_gone Escape "Midrange"
shows "ESC to Exit" || fail "not on the bar after four quick Escapes"

# From a graph, two quick Escapes: back to the Graph menu, then to the bar.
key_then_wait g "off Axis"
keys Enter
wait_until top_rows_drawn || fail "inner: no graph drawn"
wait_until in_key_wait || fail "inner: the graph does not wait for a key"
keys Escape Escape
wait_until shows "ESC to Exit" || fail "two quick Escapes from the graph did not come back to the text screen"
# The sentinel: d opens the Driver menu from the bar, but would draw the
# Drivers graph from a Graph menu left open.
key_then_wait d "Midrange"
running || fail "two quick Escapes from the graph ended the program"
not_shows "off Axis" || fail "two quick Escapes from the graph left the Graph menu open"
key_then_gone Escape "Midrange"
keys Escape
wait_for_file "$WORK/rc" || fail "inner: Escape on the bar did not end the program"
[ "$(cat "$WORK/rc" 2>/dev/null)" = 0 ] || fail "inner: exit status $(cat "$WORK/rc" 2>/dev/null)"
finish
