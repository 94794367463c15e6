#!/bin/sh
# Shrinking the terminal below 80x25 and back, on the bar, in a form and while
# a graph is shown: the request to enlarge it appears (alone), keys typed
# meanwhile are not taken, and the screen comes back exactly, colours
# included; after the graph, the text screen comes back exactly too.
# Usage: tmux_resize.sh <path to orvane>
ORVANE=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
. "$(dirname "$0")/tmux_lib.sh"

REQUEST="Please enlarge the terminal to at least 80x25"
pane_size() { [ "$(pane_format '#{pane_width}x#{pane_height}')" = "$1" ]; }
only_request() { [ "$(screen | grep -v '^ *$' | sed 's/^ *//;s/ *$//')" = "$REQUEST" ]; }

# Shrinks the pane, types Escape while the request is shown, grows the pane
# back and waits for the screen as it was. Escape, taken, would leave the
# state: the next key (the sentinel) is read after it, so once the
# sentinel's effect shows, Escape has been read and any effect of it would
# have shown first.
shrink_and_back() { # what
    screen_e > "$WORK/before"
    tmux -L "$SOCKET" resize-window -t e2e -x 70 -y 20
    wait_until pane_size 70x20 || fail "$1: the pane did not shrink"
    wait_until only_request || fail "$1: no enlarge request alone: $(screen | grep -v '^ *$' | head -3)"
    # A key now would act unseen: it is read while the request is shown, and
    # not taken.
    read=$(bytes_read)
    keys Escape
    wait_until read_more_than "$read" || fail "$1: the program did not read the Escape"
    tmux -L "$SOCKET" resize-window -t e2e -x 100 -y 30
    wait_until pane_size 100x30 || fail "$1: the pane did not grow back"
    wait_until screen_is "$WORK/before" ||
        fail "$1: screen not back exactly: $(screen_e | diff "$WORK/before" - | head -4)"
}

# The sentinel where a key changes the screen and another puts it back: the
# bar's highlight moved and back, the woofer form's answer typed over and
# back. Escape would have ended the run (bar) or left the question (form).
sentinel_and_back() { # what key undo-key
    key_then_change "$2" "$3"
    wait_until screen_is "$WORK/before" || fail "$1: Escape was taken while the terminal was small"
}

start
shrink_and_back "bar"
sentinel_and_back "bar" Right Left
enter_state form
shrink_and_back "form"
sentinel_and_back "form" 1 2
start
enter_state graph
shrink_and_back "graph"
# Any key leaves the graph for the Graph menu; had Escape left it already,
# "d" would draw the Drivers graph again instead.
key_then_wait d "off Axis"
text_is_back() { centred_text | cmp -s - "$WORK/text"; }
wait_until text_is_back || fail "graph: text screen not back exactly after the resized graph"
shows "FREQUENCY (Hz)" && fail "graph: Escape was taken while the terminal was small"
finish
