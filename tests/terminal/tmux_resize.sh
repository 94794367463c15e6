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

shrink_and_back() { # what
    screen_e > "$WORK/before"
    tmux -L "$SOCKET" resize-window -t e2e -x 70 -y 20
    wait_until pane_size 70x20 || fail "$1: the pane did not shrink"
    wait_until only_request || fail "$1: no enlarge request alone: $(screen | grep -v '^ *$' | head -3)"
    # A key now would act unseen: it is not taken.
    keys Escape
    sleep 0.2
    tmux -L "$SOCKET" resize-window -t e2e -x 100 -y 30
    wait_until pane_size 100x30 || fail "$1: the pane did not grow back"
    settle
    screen_e > "$WORK/after"
    cmp -s "$WORK/before" "$WORK/after" || fail "$1: screen not back exactly: $(diff "$WORK/before" "$WORK/after" | head -4)"
}

start
shrink_and_back "bar"
enter_state form
shrink_and_back "form"
start
enter_state graph
shrink_and_back "graph"
keys x
wait_for_text 26 13 "ESC to Exit" || fail "graph: no text screen after the graph"
settle
centred_text > "$WORK/back"
cmp -s "$WORK/text" "$WORK/back" || fail "graph: text screen not back exactly after the resized graph"
finish
