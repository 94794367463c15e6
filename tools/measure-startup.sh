#!/bin/sh
# The parts of orvane's start-up that the benchmarks do not see: starting the
# process (exec, dynamic linking, the terminal check) until it exits. Stdin
# is not a terminal, so orvane refuses at once with its one line; the mean of
# many runs is the cost of getting to the point where the terminal is taken
# over. The rest (terminal set-up to the first complete screen) is
# BM_TerminalStartUp in orvane-bench.
# Usage: tools/measure-startup.sh [path to orvane] [runs]   (default build/orvane, 200)
set -u
ORVANE=${1:-build/orvane}
RUNS=${2:-200}
start=$(date +%s%N)
i=0
while [ $i -lt "$RUNS" ]; do
    "$ORVANE" < /dev/null > /dev/null 2>&1
    i=$((i + 1))
done
end=$(date +%s%N)
echo "process start to exit: $(( (end - start) / RUNS / 1000 )) us per run (mean of $RUNS)"
