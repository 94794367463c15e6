#!/bin/sh
# End to end in a real terminal: F5, Measurements, the woofer's response file
# typed into the file-name window; ESC; the Drivers graph shows the measured
# woofer; F2 saves its name in the design file and F3 brings it back.
# Usage: measurements_e2e.sh <path to orvane>
PROGRAM=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
. "$(dirname "$0")/../terminal/tmux_lib.sh"
design="$WORK/design.toml"
ORVANE="$PROGRAM $design"

# A woofer measured from 10 Hz to 20 kHz at 12 points an octave: flat at
# 88 dB SPL with a second-order roll-off below 50 Hz.
awk 'BEGIN { print "* Freq(Hz) SPL(dB) Phase(degrees)"
             for (k = 0; k <= 132; k++) { f = 10 * 2 ^ (k / 12); x = (f / 50) ^ 2
                 printf "%.4f %.4f %.4f\n", f, 88 + 10 * log(x * x / (1 + x * x)) / log(10), 0.5 } }' \
    > "$WORK/w.frd"

start
key_then_wait F5 "Measurements"
key_then_wait m "response  none: the modelled driver"
key_then_wait w "The woofer response file"
type_text w.frd
key_then_wait Enter "response  w.frd  133 points, 10 to 20480 Hz"
shows "0 dB = 88.0 dB SPL" || fail "the reference level is not shown"
key_then_gone Escape "Measurements"
key_then_wait g "off Axis"
key_then_wait Enter "Woof*"
shows "*measured" || fail "the graph does not say that a curve is measured"
key_then_wait Space "off Axis"
key_then_gone Escape "off Axis"
key_then_wait F2 "Saved $design"
key_then_gone Space "Saved $design"
grep -q '^response_file = "w.frd"$' "$design" || fail "F2 did not save the file's name"
keys Escape
expect_restored "ESC after F2" 0

# F3 from another design brings the measured woofer back.
ORVANE="$PROGRAM"
start
key_then_wait F3 "Open"
type_text "$design"
key_then_wait Enter "Opened $design"
key_then_gone Space "Opened $design"
key_then_wait F5 "Measurements"
key_then_wait m "response  w.frd  133 points"
key_then_gone Escape "Measurements"
keys Escape
expect_restored "ESC after F3" 0
finish
