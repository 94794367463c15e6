#!/bin/sh
# SIGSEGV sent to orvane in each of its five states (the title screen under
# the bar, a pull-down, a form, the parts window, a graph), and the other
# signals of a fault (ABRT, BUS, FPE, ILL, TRAP, SYS) on the bar: each gives
# the terminal back before the signal's default action ends the program.
# The shell then sees the status of that signal (128 + its number), with
# echo and canonical input on, the normal screen back, the cursor visible
# and the colours at their defaults; no stty sane needed.
# Usage: tmux_crash_signals.sh <path to orvane>
ORVANE=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
. "$(dirname "$0")/tmux_lib.sh"

# No core files of the signals sent; the status is the same either way. A
# sanitizer's runtime would keep these signals for itself: it leaves them.
ulimit -c 0
SANITIZERS="ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0"

crash_in() { # state signal status
    what="SIG$2 in $1"
    start "$SANITIZERS"
    enter_state "$1"
    kill -"$2" "$(cat "$WORK/pid")"
    expect_restored "$what" "$3"
    wait_until shows AFTER || fail "$what: the shell did not carry on"
    [ "$(pane_format '#{alternate_on}')" = 0 ] || fail "$what: still on the alternate screen"
    [ "$(pane_format '#{cursor_flag}')" = 1 ] || fail "$what: cursor hidden"
    [ "$(sgr_at AFTER)" = "d d -" ] || fail "$what: colours not reset: $(sgr_at AFTER)"
}

for state in bar menu form parts graph; do
    crash_in $state SEGV 139
done
for row in ABRT=134 BUS=135 FPE=136 ILL=132 TRAP=133 SYS=159; do
    crash_in bar "${row%=*}" "${row#*=}"
done
finish
