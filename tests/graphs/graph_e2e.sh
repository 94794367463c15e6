#!/bin/sh
# End to end in a real terminal: "Graph", "Drivers" shows a picture (Unicode
# symbols inside tmux), and a key brings back the Graph menu with the pane's
# text exactly as before. Runs the terminal build in a private tmux server,
# so it never touches a user's sessions; every wait is bounded.
set -u
orvane=$1
socket="orvane-graphs-$$"
tmx() { tmux -L "$socket" -f /dev/null "$@"; }
work=$(mktemp -d)
cleanup() {
    tmx kill-server 2>/dev/null
    [ -n "${KEEP_PANES:-}" ] && cp -r "$work" "$KEEP_PANES"
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

pane() { tmx capture-pane -p -t e2e; }

fail() {
    echo "FAIL: $1"
    echo "--- screen ---"
    pane 2>/dev/null
    exit 1
}

# Waits (at most about 10 s) until the pane shows the text, or fails.
wait_for() {
    i=0
    while [ $i -lt 100 ]; do
        if pane | grep -q -- "$1"; then return 0; fi
        sleep 0.1
        i=$((i + 1))
    done
    fail "waited for '$1'"
}

# Waits until the pane no longer shows the text, or fails.
wait_gone() {
    i=0
    while [ $i -lt 100 ]; do
        if ! pane | grep -q -- "$1"; then return 0; fi
        sleep 0.1
        i=$((i + 1))
    done
    fail "'$1' did not go away"
}

# Waits until the pane has been the same for a moment (drawing finished).
settle() {
    pane >"$work/a"
    i=0
    while [ $i -lt 50 ]; do
        sleep 0.2
        pane >"$work/b"
        cmp -s "$work/a" "$work/b" && return 0
        mv "$work/b" "$work/a"
        i=$((i + 1))
    done
    fail "the pane kept changing"
}

tmx new-session -d -s e2e -x 100 -y 30 "TERM=xterm-256color LANG=C.UTF-8 $orvane; sleep 30" ||
    fail "tmux did not start"
tmx set-option -g escape-time 0 >/dev/null
wait_for "Ways"

tmx send-keys -t e2e g
wait_for "off Axis"
settle
pane >"$work/menu"

tmx send-keys -t e2e d
wait_gone "off Axis"
settle
pane >"$work/graph"
# The picture: many non-ASCII symbols, none of the menu texts.
symbols=$(LC_ALL=C tr -d '\000-\177' <"$work/graph" | wc -c)
[ "$symbols" -gt 1000 ] || fail "no picture (only $symbols bytes of symbols)"
grep -q "Ways" "$work/graph" && fail "the menu bar shows through the picture"

tmx send-keys -t e2e Space
wait_for "off Axis"
settle
pane >"$work/back"
cmp -s "$work/menu" "$work/back" || {
    diff "$work/menu" "$work/back"
    fail "the Graph menu did not come back as it was"
}

tmx send-keys -t e2e Escape
sleep 0.2
tmx send-keys -t e2e Escape
i=0
while tmx has-session -t e2e 2>/dev/null && tmx list-panes -t e2e -F '#{pane_current_command}' | grep -q orvane; do
    [ $i -ge 50 ] && fail "orvane did not end on ESC"
    sleep 0.1
    i=$((i + 1))
done
echo "PASS"
