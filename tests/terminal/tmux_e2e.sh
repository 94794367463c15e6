#!/bin/sh
# End-to-end runs of orvane in a private tmux server: the centred screen,
# a graph and back, Escape, Ctrl-Z and fg, and the refusals. Signals, resizing
# and other terminals have scripts of their own beside this one.
# Usage: tmux_e2e.sh <path to orvane>
ORVANE=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
. "$(dirname "$0")/tmux_lib.sh"

# The title screen, centred: the status line is the 25th of 80x25 rows drawn
# from row 2, column 10 of the 100x30 pane; cells outside it are blank.
start
wait_for_text 26 13 "ESC to Exit" || fail "status line not at the centred position"
settle
screen | sed -n '1,2p;28,30p' | grep -q '[^ ]' && fail "text outside the 80x25 screen"
screen | sed -n '3,27p' | cut -c1-10 | grep -q '[^ ]' && fail "text left of the 80x25 screen"

# A graph (symbols in tmux), then any key: the text screen comes back exactly.
key_then_wait g "off Axis"
keys Enter
wait_until top_rows_drawn || fail "no graph drawn over the whole pane height"
keys x
wait_for_text 26 13 "ESC to Exit" || fail "text screen not back after the graph"
settle
screen | sed -n '1,2p;28,30p' | grep -q '[^ ]' && fail "graph remains outside the screen after returning"

# Escape twice: the pull-down, then the bar, ends the run; the terminal is
# restored and the final screen stays on the normal screen.
key_then_gone Escape "off Axis"
keys Escape
expect_restored "Escape" 0
screen | grep -qF "ESC to Exit" || fail "final screen not left visible"

# Ctrl-Z suspends to the shell; fg brings the screen back exactly, on the
# bar, while a graph is shown and in a form.
stopped() { screen | grep -qi "stopped"; }
back_as_before() { screen_e | cmp -s - "$WORK/before"; }
ended_with() { screen | grep -q "done=$1"; }
prompt_shown() { screen | grep -q '[$#] *$'; }
# The process id of the orvane the pane's shell runs, where the waits for
# the program look for it.
note_orvane_pid() {
    shell=$(pane_format '#{pane_pid}')
    for stat in /proc/[0-9]*/stat; do
        set -- $(cat "$stat" 2>/dev/null)
        if [ "${2:-}" = "(orvane)" ] && [ "${4:-}" = "$shell" ]; then
            echo "$1" > "$WORK/pid"
            return 0
        fi
    done
    return 1
}
new_server "sh -i"
wait_until prompt_shown || fail "no prompt of the interactive shell"
keys "PS1='$ '; $ORVANE" Enter
wait_for_text 26 13 "ESC to Exit" || fail "start from an interactive shell"
note_orvane_pid || fail "no orvane under the interactive shell"
for state in bar graph form; do
    enter_state $state
    screen_e > "$WORK/before"
    keys C-z
    wait_until stopped || fail "Ctrl-Z in $state did not suspend"
    keys "fg" Enter
    wait_until back_as_before || fail "fg in $state: screen not back exactly: $(screen_e | diff "$WORK/before" - | head -4)"
    if [ $state = graph ]; then
        key_then_wait x "off Axis"
        key_then_gone Escape "off Axis"
    fi
done
# Still running after all that: Ctrl-C ends it from the form.
keys C-c
wait_until orvane_ended || fail "Ctrl-C did not end orvane after the suspends"
keys "echo done=\$?" Enter
wait_until ended_with 130 || fail "orvane did not end with Ctrl-C after the suspends"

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

finish
