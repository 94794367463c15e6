#!/bin/sh
# End to end in a real terminal: F4 on the bar opens the parts window, four
# Enters take the impedances and the series, any key brings back the bar as
# it was.
# Usage: parts_window_e2e.sh <path to orvane>
ORVANE=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
. "$(dirname "$0")/../terminal/tmux_lib.sh"

start
settle
centred_text > "$WORK/bar"
key_then_wait F4 "Woofer nominal impedance in ohms is"
key_then_wait Enter "Midrange nominal impedance in ohms is"
key_then_wait Enter "Tweeter nominal impedance in ohms is"
key_then_wait Enter "Parts series (1=E6, 2=E12, 3=E24) is"
key_then_wait Enter "any key continues"
shows "L1  series     11.98 mH        12 mH" || fail "the woofer's first part is not listed"
shows "connect normally, E12 departs 1.8 dB" || fail "the midrange's departure is not listed"
key_then_gone x "any key continues"
settle
centred_text | cmp -s - "$WORK/bar" || fail "the bar is not as it was before F4"
keys Escape
expect_restored "ESC after the parts window" 0
finish
