#!/bin/sh
# End to end in a private tmux server: every pull-down of the menu bar opens
# with its items at their places, and ESC closes it leaving the screen under
# it exactly as it was, colours included.
# Usage: tmux_menus.sh <path to orvane>
ORVANE=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
. "$(dirname "$0")/tmux_lib.sh"

# The 80x25 screen starts at row 2, column 10 of the pane (0-based).
item_at() { # screen column, screen row, text
    text_at "$(($2 + 2))" "$(($1 + 10))" "$3"
}

# Each bar item in turn: its pull-down's column (inside the frame) and items,
# one per row from screen row 3.
check_pull_down() { # name column item...
    name=$1
    column=$2
    shift 2
    settle
    screen_e > "$WORK/before"
    keys Enter
    wait_until item_at "$column" 3 "$1" || fail "$name: the pull-down did not open"
    row=3
    for item in "$@"; do
        item_at "$column" "$row" "$item" || fail "$name: \"$item\" not at column $column, row $row"
        row=$((row + 1))
    done
    keys Escape
    wait_until not_shows_item "$column" 3 "$1" || fail "$name: ESC did not close the pull-down"
    settle
    screen_e | cmp -s - "$WORK/before" || fail "$name: the screen under the pull-down was not restored"
    key_then_change Right
}
not_shows_item() { ! item_at "$1" "$2" "$3"; }

start
check_pull_down Ways 2 "tWo" "thRee"
check_pull_down Configuration 13 "Standard" "D'Appolito"
check_pull_down Driver 29 "Woofer" "Midrange" "Tweeter"
check_pull_down gEeometry 43 "Edit"
check_pull_down Graph 57 "Drivers" "Crossover" "Sum" "Phase" "pOlar" "off Axis"
check_pull_down Boundary 71 "Circular" "Linear"

keys Escape
expect_restored "Escape" 0
finish
