#!/bin/sh
# End to end in a real terminal: F2 takes a 120-character path, scrolled
# within its window, and saves under that name; F2 onto another file that is
# there asks "Replace NAME? (Y/N)": N leaves it byte for byte, Y replaces it.
# Usage: file_name_e2e.sh <path to orvane>
PROGRAM=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
. "$(dirname "$0")/../terminal/tmux_lib.sh"
ORVANE="$PROGRAM"

# Digits in turn, so that every step of the scrolling shows.
long="$WORK/"
while [ ${#long} -lt 115 ]; do long="${long}$((${#long} % 10))"; done
long="$long.toml"
[ ${#long} -eq 120 ] || fail "the long name is ${#long} characters"

start
key_then_wait F2 "File name"
type_text "$long"
# The window keeps its one line: the name's end is in it, not its start.
shows "$(printf '%s' "$long" | cut -c76-120)" || fail "the end of the name is not in the field"
wait_until shows "Save Design" || fail "the name window lost its title"
key_then_wait Enter "Saved"
[ -f "$long" ] || fail "no file under the 120-character name"
grep -q '^format = 1$' "$long" || fail "the file under the long name is no design file"
key_then_gone Space "Saved"
keys Escape
expect_restored "ESC after saving" 0

notes="$WORK/notes.txt"
printf 'my notes\n' > "$notes"
cp "$notes" "$WORK/notes.before"
start
key_then_wait F2 "File name"
type_text "$notes"
key_then_wait Enter "Replace $notes? (Y/N)"
key_then_gone n "Replace"
shows "File name" || fail "N did not go back to the name"
key_then_gone Escape "File name"
cmp -s "$notes" "$WORK/notes.before" || fail "N changed notes.txt"
key_then_wait F2 "File name"
type_text "$notes"
key_then_wait Enter "Replace $notes? (Y/N)"
key_then_wait y "Saved"
grep -q '^format = 1$' "$notes" || fail "Y did not replace notes.txt"
key_then_gone Space "Saved"
keys Escape
expect_restored "ESC after replacing" 0
finish
