#!/bin/sh
# End to end in a real terminal: F5, Optimize on the built-in design with
# its drivers' electrical data; Enter starts the search, ESC while the bar
# runs stops it keeping the best so far, the list follows, Y keeps the parts
# and the As built graph says it is drawn of them.
# Usage: optimize_e2e.sh <path to orvane>
PROGRAM=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
. "$(dirname "$0")/../terminal/tmux_lib.sh"
design="$WORK/design.toml"
ORVANE="$PROGRAM $design"

awk '{ print }
     /^\[woofer\]$/ { print "re = 6.0\nle = 0.9\nqes = 0.45\nqms = 3.5" }
     /^\[midrange\]$/ { print "re = 5.8\nle = 0.25\nqes = 0.5\nqms = 3.0" }
     /^\[tweeter\]$/ { print "re = 4.6\nle = 0.02\nqes = 1.2\nqms = 2.5" }' \
    "$(dirname "$0")/../support/layouts/builtin.toml" > "$design"

start
key_then_wait F5 "Optimize"
key_then_wait o "Enter starts, ESC goes back"
shows "Free        18 of 18 parts" || fail "the first screen does not say what is free"
key_then_wait Enter "evaluations; ESC stops"
key_then_wait Escape "Stopped by ESC: error"
key_then_wait Space "Optimized Parts:"
key_then_wait Space "Keep these parts in the design? (Y/N)"
key_then_gone y "Keep these parts in the design?"
key_then_wait F5 "As built"
key_then_wait a "As Built, stored parts (dots: design)"
key_then_wait Space "ESC to Exit"
# The parts kept are a change of the design: ESC asks whether to save it.
key_then_wait Escape "Save changes to $design? (Y/N)"
keys n
expect_restored "ESC after the optimizer" 0
finish
