#!/bin/sh
# SIGINT (Ctrl-C), SIGQUIT (Ctrl-\ typed, and sent), SIGTERM, SIGHUP, SIGPIPE
# and SIGUSR1 on the bar, in a form and while a graph is shown: each ends
# orvane with 128 + the signal and leaves the terminal
# usable: echo and canonical input on, the cursor visible, the colours back
# to the defaults, the normal screen back with the last text screen on it
# and nothing of the graph left over.
# Usage: tmux_signals.sh <path to orvane>
ORVANE=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
. "$(dirname "$0")/tmux_lib.sh"

after_shown() { screen | sed -n '26p' | grep -qx AFTER; }

for state in bar form graph; do
    for row in INT=130 QUIT-typed=131 QUIT=131 TERM=143 HUP=129 PIPE=141 USR1=138; do
        signal=${row%=*}
        status=${row#*=}
        what="SIG$signal in $state"
        start
        enter_state $state
        case $signal in
        INT) keys C-c ;;
        QUIT-typed) keys 'C-\' ;;
        *) kill -"$signal" "$(cat "$WORK/pid")" ;;
        esac
        expect_restored "$what" $status
        wait_until after_shown || fail "$what: the shell's line is not right below the final screen"
        [ "$(pane_format '#{alternate_on}')" = 0 ] || fail "$what: still on the alternate screen"
        [ "$(pane_format '#{cursor_flag}')" = 1 ] || fail "$what: cursor hidden"
        [ "$(sgr_at AFTER)" = "d d -" ] || fail "$what: colours not reset: $(sgr_at AFTER)"
        # The final screen is the last text screen, exactly, at the top left;
        # nothing beyond it (a graph covers the whole pane).
        screen | sed -n '1,25p' | sed 's/ *$//' > "$WORK/final"
        cmp -s "$WORK/final" "$WORK/text" || fail "$what: final screen differs: $(diff "$WORK/text" "$WORK/final" | head -5)"
        screen | sed -n '1,25p' | columns 81 | grep -q '[^ ]' && fail "$what: text right of the final screen"
        screen | sed -n '27,30p' | grep -q '[^ ]' && fail "$what: text below the final screen"
    done
done
finish
