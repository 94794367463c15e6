#!/bin/sh
# End to end in a real terminal: "Ways", "tWo", every field accepted with
# Enter, and the Driver menu has no "Midrange"; "thRee" brings it back.
# Runs the terminal build in a private tmux server, so it never touches a
# user's sessions; every wait is bounded.
# Usage: ways_e2e.sh <path to orvane>
ORVANE=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
. "$(dirname "$0")/../terminal/tmux_lib.sh"

start "LANG=C.UTF-8"
key_then_wait w "thRee"
key_then_wait w "Two-Way Crossover Data"
# Each Enter accepts a field and moves the cursor on; the last ends the form.
key_then_change Enter Enter Enter Enter
key_then_gone Enter "Two-Way Crossover Data"
key_then_wait d "Tweeter"
shows Midrange && fail "Midrange still offered after tWo"

key_then_gone Escape "Tweeter"
key_then_wait w "thRee"
key_then_wait r "Three-Way Crossover Data"
key_then_change Enter Enter Enter
key_then_gone Enter "Three-Way Crossover Data"
key_then_wait d "Tweeter"
shows Midrange || fail "Midrange not back after thRee"

key_then_gone Escape "Tweeter"
keys Escape
expect_restored "Escape" 0
finish
