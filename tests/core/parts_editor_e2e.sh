#!/bin/sh
# End to end in a real terminal: in F4's list Down chooses the woofer's L1,
# 1 5 Enter types 15 mH (its departure is worked out again), L locks it, F2
# saves the parts with the design.
# Usage: parts_editor_e2e.sh <path to orvane>
PROGRAM=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
. "$(dirname "$0")/../terminal/tmux_lib.sh"
design="$WORK/design.toml"
ORVANE="$PROGRAM $design"

start
key_then_wait F4 "Woofer nominal impedance in ohms is"
key_then_wait Enter "Midrange nominal impedance in ohms is"
key_then_wait Enter "Tweeter nominal impedance in ohms is"
key_then_wait Enter "Parts series (1=E6, 2=E12, 3=E24) is"
key_then_wait Enter "any key continues"
shows "normal, E12 1.2 dB off at 344 Hz" || fail "the woofer's departure is not listed"
key_then_wait Down "0-9 value, L lock, any other key continues"
key_then_change 1
key_then_wait 5 "  15.00 mH"
key_then_wait Enter "L1  series     11.98 mH        15 mH"
not_shows "normal, E12 1.2 dB off at 344 Hz" || fail "the woofer's departure did not change"
key_then_wait L "L1  series     11.98 mH       *15 mH"
key_then_gone x "Crossover Parts"
key_then_wait F2 "Saved $design"
grep -q '^\[network.stored\]$' "$design" || fail "F2 did not save the stored parts"
grep -q '^value = 0.015$' "$design" || fail "F2 did not save L1's value"
grep -q '^locked = true$' "$design" || fail "F2 did not save L1's lock"
key_then_gone Space "Saved $design"
keys Escape
expect_restored "ESC after saving" 0
finish
