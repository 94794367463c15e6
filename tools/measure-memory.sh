#!/bin/sh
# Peak resident memory of orvane on a terminal, from the kernel's high-water
# mark (VmHWM in /proc/<pid>/status; VmRSS beside it), after 1, 10, half
# and all of the graphs (the Drivers graph, then a key back to the Graph menu). It runs in a private tmux
# server, so graphs are drawn as symbols.
# Usage: tools/measure-memory.sh [path to orvane] [graphs]
#   (default build/release/orvane, as tools/test.sh builds it; 100 graphs)
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
GRAPHS=${2:-100}
given=${1:-$root/build/release/orvane}
if [ ! -x "$given" ]; then
    echo "no orvane at $given (build it first: cmake --build build/release --target orvane)" >&2
    exit 1
fi
ORVANE=$(cd "$(dirname "$given")" && pwd)/$(basename "$given")
SOCKET="orvane-measure-$$"
WORK=$(mktemp -d)
trap 'tmux -L "$SOCKET" kill-server 2>/dev/null; rm -rf "$WORK"' EXIT
unset TMUX
printf 'set -g escape-time 0\nset -g default-terminal tmux-256color\n' > "$WORK/tmux.conf"
tmux -L "$SOCKET" -f "$WORK/tmux.conf" new-session -d -s m -x 100 -y 30 \
    "sh -c 'echo \$\$ > $WORK/pid; exec $ORVANE'; sleep 30"
screen() { tmux -L "$SOCKET" capture-pane -p -t m; }
wait_until() { i=0; while [ $i -lt 200 ]; do "$@" && return 0; sleep 0.02; i=$((i + 1)); done; echo "timed out: $*" >&2; exit 1; }
menu_shown() { screen | grep -q "off Axis"; }
graph_shown() { ! menu_shown; }
rss() { awk '/VmRSS/ { print $2 " kB" }' "/proc/$(cat "$WORK/pid")/status"; }
hwm() { awk '/VmHWM/ { print $2 " kB" }' "/proc/$(cat "$WORK/pid")/status"; }

wait_until test -s "$WORK/pid"
wait_until eval 'screen | grep -q "ESC to Exit"'
echo "after start-up: $(hwm)"
tmux -L "$SOCKET" send-keys -t m g
wait_until menu_shown
for n in $(seq 1 "$GRAPHS"); do
    tmux -L "$SOCKET" send-keys -t m Enter
    wait_until graph_shown
    tmux -L "$SOCKET" send-keys -t m x
    wait_until menu_shown
    case $n in 1 | 10 | $((GRAPHS / 2)) | "$GRAPHS") echo "after $n graphs: $(hwm), now $(rss)" ;; esac
done
tmux -L "$SOCKET" send-keys -t m Escape
