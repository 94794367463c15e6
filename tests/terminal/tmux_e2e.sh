#!/bin/sh
# End-to-end runs of orvane in a private tmux server: the centred screen,
# a graph and back, Escape, SIGTERM, Ctrl-C, SIGHUP, Ctrl-Z and fg, and the
# refusals.
# Usage: tmux_e2e.sh <path to orvane>
set -u
ORVANE=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
WORK=$(mktemp -d)
BASE="orvane-e2e-$$"
SERVERS=0
SOCKET="$BASE-0"
export TERM=xterm-256color
unset TMUX
failures=0

cleanup() {
    tmux -L "$SOCKET" kill-server 2>/dev/null
    rm -rf "$WORK"
}

# Each run gets a server of its own, so a server still shutting down is never
# reused.
new_server() { # command
    tmux -L "$SOCKET" kill-server 2>/dev/null
    SERVERS=$((SERVERS + 1))
    SOCKET="$BASE-$SERVERS"
    tmux -L "$SOCKET" -f "$WORK/tmux.conf" new-session -d -s e2e -x 100 -y 30 "$1"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The pane as text, one line per row.
screen() { tmux -L "$SOCKET" capture-pane -p -t e2e 2>/dev/null; }

# Waits (at most 5 s) until the pane shows the text at the row and column.
wait_for_text() { # row column text
    i=0
    while [ $i -lt 50 ]; do
        if screen | sed -n "$(($1 + 1))p" | cut -c"$(($2 + 1))"- | grep -qF -- "$3"; then
            return 0
        fi
        sleep 0.1
        i=$((i + 1))
    done
    return 1
}

wait_for_file() {
    i=0
    while [ $i -lt 50 ]; do
        [ -s "$1" ] && return 0
        sleep 0.1
        i=$((i + 1))
    done
    return 1
}

# Starts orvane in a fresh 100x30 pane; the pane's shell notes the process
# id, the exit status and the terminal modes after orvane ends.
start() {
    rm -f "$WORK/pid" "$WORK/rc" "$WORK/stty"
    new_server "sh -c 'echo \$\$ > $WORK/pid; exec $ORVANE'; echo \$? > $WORK/rc.tmp; stty -a > $WORK/stty; mv $WORK/rc.tmp $WORK/rc; sleep 60"
    wait_for_file "$WORK/pid" || fail "orvane did not start"
}

expect_restored() { # what ended it, expected status
    if ! wait_for_file "$WORK/rc"; then
        fail "$1: orvane did not end"
        return
    fi
    [ "$(cat "$WORK/rc")" = "$2" ] || fail "$1: exit status $(cat "$WORK/rc"), expected $2"
    grep -Eq '(^| )icanon( |$)' "$WORK/stty" || fail "$1: icanon not restored"
    grep -Eq '(^| )echo( |$)' "$WORK/stty" || fail "$1: echo not restored"
}

printf 'set -g escape-time 0\nset -g default-terminal tmux-256color\n' > "$WORK/tmux.conf"

# The title screen, centred: the status line is the 25th of 80x25 rows drawn
# from row 2, column 10 of the 100x30 pane; cells outside it are blank.
start
wait_for_text 26 13 "ESC to Exit" || fail "status line not at the centred position"
screen | sed -n '1,2p;28,30p' | grep -q '[^ ]' && fail "text outside the 80x25 screen"
screen | sed -n '3,27p' | cut -c1-10 | grep -q '[^ ]' && fail "text left of the 80x25 screen"

# A graph (symbols in tmux), then any key: the text screen comes back exactly.
tmux -L "$SOCKET" send-keys -t e2e g
sleep 0.3
tmux -L "$SOCKET" send-keys -t e2e Enter
i=0
while [ $i -lt 50 ] && ! screen | sed -n '1,2p' | grep -q '[^ ]'; do sleep 0.1; i=$((i + 1)); done
[ $i -lt 50 ] || fail "no graph drawn over the whole pane height"
tmux -L "$SOCKET" send-keys -t e2e x
wait_for_text 26 13 "ESC to Exit" || fail "text screen not back after the graph"
sleep 0.2
screen | sed -n '1,2p;28,30p' | grep -q '[^ ]' && fail "graph remains outside the screen after returning"

# Escape twice: the pull-down, then the bar, ends the run; the terminal is
# restored and the final screen stays on the normal screen.
tmux -L "$SOCKET" send-keys -t e2e Escape
sleep 0.3
tmux -L "$SOCKET" send-keys -t e2e Escape
expect_restored "Escape" 0
screen | grep -qF "ESC to Exit" || fail "final screen not left visible"

# SIGTERM restores the terminal too.
start
wait_for_text 26 13 "ESC to Exit" || fail "second start"
kill -TERM "$(cat "$WORK/pid")"
expect_restored "SIGTERM" 143

# Ctrl-C (SIGINT from the terminal) and SIGHUP end it the same way.
start
wait_for_text 26 13 "ESC to Exit" || fail "third start"
tmux -L "$SOCKET" send-keys -t e2e C-c
expect_restored "Ctrl-C" 130

start
wait_for_text 26 13 "ESC to Exit" || fail "fourth start"
kill -HUP "$(cat "$WORK/pid")"
expect_restored "SIGHUP" 129

# Ctrl-Z suspends to the shell; fg brings the screen back.
new_server "sh -i"
sleep 0.3
tmux -L "$SOCKET" send-keys -t e2e "PS1='$ '; $ORVANE" Enter
wait_for_text 26 13 "ESC to Exit" || fail "start from an interactive shell"
tmux -L "$SOCKET" send-keys -t e2e C-z
i=0
while [ $i -lt 50 ] && ! screen | grep -qi "stopped"; do sleep 0.1; i=$((i + 1)); done
[ $i -lt 50 ] || fail "Ctrl-Z did not suspend"
tmux -L "$SOCKET" send-keys -t e2e "fg" Enter
sleep 0.3
wait_for_text 26 13 "ESC to Exit" || fail "fg did not bring the screen back"
screen | sed -n '1,2p' | grep -q '[^ ]' && fail "shell text left over the screen after fg"
tmux -L "$SOCKET" send-keys -t e2e Escape
sleep 0.3
tmux -L "$SOCKET" send-keys -t e2e "echo done=\$?" Enter
i=0
while [ $i -lt 50 ] && ! screen | grep -q "done=0"; do sleep 0.1; i=$((i + 1)); done
[ $i -lt 50 ] || fail "orvane did not end after fg and Escape"

# Refusals: one clear line on stderr, a non-zero status.
"$ORVANE" < /dev/null > "$WORK/out" 2> "$WORK/err"
status=$?
[ $status -ne 0 ] || fail "stdin not a terminal: status 0"
[ "$(wc -l < "$WORK/err")" -eq 1 ] || fail "stdin not a terminal: not one line: $(cat "$WORK/err")"
grep -q "not a terminal" "$WORK/err" || fail "stdin not a terminal: unclear: $(cat "$WORK/err")"

new_server "TERM=dumb $ORVANE 2> $WORK/dumb.err; echo \$? > $WORK/dumb.rc; sleep 60"
wait_for_file "$WORK/dumb.rc" || fail "TERM=dumb: did not end"
[ "$(cat "$WORK/dumb.rc")" != 0 ] || fail "TERM=dumb: status 0"
[ "$(wc -l < "$WORK/dumb.err")" -eq 1 ] || fail "TERM=dumb: not one line"
grep -q "cannot position the cursor" "$WORK/dumb.err" || fail "TERM=dumb: unclear: $(cat "$WORK/dumb.err")"

if [ $failures -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "all end-to-end checks passed"
