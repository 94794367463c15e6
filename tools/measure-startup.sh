#!/bin/sh
# The parts of orvane's start-up that the benchmarks do not see: starting the
# process (exec, dynamic linking, the terminal check) until it exits. Stdin
# is not a terminal, so orvane refuses at once with its one line; the mean of
# many runs is the cost of getting to the point where the terminal is taken
# over. The rest (terminal set-up to the first complete screen) is
# BM_TerminalStartUp in orvane-bench.
# Usage: tools/measure-startup.sh [path to orvane] [runs]
#   (default build/release/orvane, as tools/test.sh builds it; 200 runs)
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
ORVANE=${1:-$root/build/release/orvane}
RUNS=${2:-200}
if [ ! -x "$ORVANE" ]; then
    echo "no orvane at $ORVANE (build it first: cmake --build build/release --target orvane)" >&2
    exit 1
fi
# A launch that fails for another reason than the missing terminal (a
# library not found, say) would be timed as a start-up.
refusal=$("$ORVANE" < /dev/null 2>&1 > /dev/null)
case "$refusal" in
    *terminal*) ;;
    *) echo "$ORVANE did not refuse for want of a terminal: $refusal" >&2; exit 1 ;;
esac
start=$(date +%s%N)
i=0
while [ $i -lt "$RUNS" ]; do
    "$ORVANE" < /dev/null > /dev/null 2>&1
    i=$((i + 1))
done
end=$(date +%s%N)
echo "process start to exit: $(( (end - start) / RUNS / 1000 )) us per run (mean of $RUNS)"
