#!/bin/sh
# Terminals that are not the usual UTF-8, 256-colour kind: in the C locale
# the frames are ASCII (+ - |); on an 8-colour terminal (TERM=screen) the
# title and menu bar still read, their text in another colour than their
# background.
# Usage: tmux_terminals.sh <path to orvane>
ORVANE=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
. "$(dirname "$0")/tmux_lib.sh"

start "LANG=C LC_ALL=C"
keys d
wait_until shows "Midrange" || fail "C locale: no Driver menu"
settle
centred_text | sed -n '3,7p' > "$WORK/menu"
printf '%s\n' "                            +--------+" "                            |Woofer  |" \
    "                            |Midrange|" "                            |Tweeter |" \
    "                            +--------+" > "$WORK/expected"
cmp -s "$WORK/menu" "$WORK/expected" || fail "C locale: pull-down frame not ASCII: $(cat "$WORK/menu")"
LC_ALL=C grep -q '[^ -~]' "$WORK/menu" && fail "C locale: non-ASCII bytes in the pull-down"

start "TERM=screen"
[ "$(infocmp screen | grep -o 'colors#[0-9]*')" = "colors#8" ] || fail "TERM=screen does not have 8 colours here"
for text in "Two- and Three-Way" "Configuration" "Boundary" "ESC to Exit"; do
    shows "$text" || fail "8 colours: \"$text\" not shown"
    set -- $(sgr_at "$text")
    [ "$1" != "$2" ] || fail "8 colours: \"$text\" in its background colour ($1 on $2)"
done
finish
