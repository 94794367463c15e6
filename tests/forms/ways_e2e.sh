#!/bin/sh
# End to end in a real terminal: "Ways", "tWo", every field accepted with
# Enter, and the Driver menu has no "Midrange"; "thRee" brings it back.
# Runs the terminal build in a private tmux server, so it never touches a
# user's sessions; every wait is bounded.
set -u
orvane=$1
socket="orvane-forms-$$"
tmx() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() { tmx kill-server 2>/dev/null; }
trap cleanup EXIT INT TERM

fail() {
    echo "FAIL: $1"
    echo "--- screen ---"
    tmx capture-pane -p -t e2e 2>/dev/null
    exit 1
}

# Waits (at most about 10 s) until the pane shows the text, or fails.
wait_for() {
    i=0
    while [ $i -lt 100 ]; do
        if tmx capture-pane -p -t e2e | grep -q -- "$1"; then return 0; fi
        sleep 0.1
        i=$((i + 1))
    done
    fail "waited for '$1'"
}

# Keys one at a time, each after the program has had time to take the last.
keys() {
    for k in "$@"; do
        tmx send-keys -t e2e "$k"
        sleep 0.15
    done
}

# The Driver pull-down is the only place "Midrange" can show.
driver_menu() { tmx capture-pane -p -t e2e; }

tmx new-session -d -s e2e -x 100 -y 30 "TERM=xterm-256color LANG=C.UTF-8 $orvane; sleep 30" ||
    fail "tmux did not start"
tmx set-option -g escape-time 0 >/dev/null
wait_for "Ways"

keys w w
wait_for "Two-Way Crossover Data"
keys Enter Enter Enter Enter Enter
keys d
wait_for "Tweeter"
driver_menu | grep -q Midrange && fail "Midrange still offered after tWo"

keys Escape w r
wait_for "Three-Way Crossover Data"
keys Enter Enter Enter Enter
keys d
wait_for "Tweeter"
driver_menu | grep -q Midrange || fail "Midrange not back after thRee"

keys Escape Escape
i=0
while tmx has-session -t e2e 2>/dev/null && tmx list-panes -t e2e -F '#{pane_current_command}' | grep -q orvane; do
    [ $i -ge 50 ] && fail "orvane did not end on ESC"
    sleep 0.1
    i=$((i + 1))
done
echo "PASS"
