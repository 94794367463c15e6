#!/bin/sh
# End to end in a real terminal: orvane design.toml, change the woofer's Qts,
# ESC on the bar; N leaves the file as it was, Y writes the change.
# Usage: save_question_e2e.sh <path to orvane>
PROGRAM=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
. "$(dirname "$0")/../terminal/tmux_lib.sh"
design="$WORK/design.toml"
ORVANE="$PROGRAM $design"

# Woofer form: the Qts field's first digit 0 becomes 1 (0.375 -> 1.375), and
# every other question is answered with Enter.
change_qts() {
    key_then_wait d "Midrange"
    key_then_wait Enter "Woofer Data"
    key_then_wait Enter "Woofer Qts is"
    key_then_change 1 Enter Enter Enter Enter Enter Enter
    key_then_wait Enter "roll-off order"
    key_then_change Enter Enter Enter
    key_then_gone Enter "Woofer Data"
}

run_and_answer() { # answer
    start
    wait_until shows "design.toml" || fail "the status line does not name the file"
    change_qts
    key_then_wait Escape "Save changes to $design? (Y/N)"
    keys "$1"
    expect_restored "answer $1" 0
}

# The file is written first with F2, so it exists before the runs.
start
key_then_wait F2 "Saved $design"
key_then_gone Space "Saved $design"
keys Escape
expect_restored "ESC without changes" 0
cp "$design" "$WORK/before.toml"

run_and_answer n
cmp -s "$design" "$WORK/before.toml" || fail "N changed the file"

run_and_answer y
grep -q '^q = 1.375$' "$design" || fail "Y did not save the new Qts"
finish
