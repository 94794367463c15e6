#!/bin/sh
# Rebuilds every picture in docs/images from the key scripts beside them:
# builds orvane-script, runs each script headless and copies the screens and
# graphs the README shows under their names. Set ORVANE_BUILD_DIR to use
# another build folder than build/release.
set -eu
cd "$(dirname "$0")/.."
build=${ORVANE_BUILD_DIR:-build/release}
images=docs/images
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target orvane-script >/dev/null
tool=$build/orvane-script

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run SCRIPT: runs docs/images/SCRIPT.keys into $work/SCRIPT; a script that
# does not end the program normally stops the whole rebuild.
run() {
    "$tool" --text-png --text-graphs --out "$work/$1" "$images/$1.keys"
}

# screen SCRIPT first|last TEXT NAME: the first or last text screen of the
# run that shows TEXT becomes NAME.png.
screen() {
    found=$(grep -l -F -- "$3" "$work/$1"/screen-*.txt | if [ "$2" = first ]; then head -n 1; else tail -n 1; fi) || true
    if [ -z "$found" ]; then
        echo "make-docs: no screen of $1 shows '$3'" >&2
        exit 1
    fi
    cp "${found%.txt}.png" "$images/$4.png"
}

# graph SCRIPT N NAME: the N-th graph the run showed becomes NAME.png.
graph() {
    found=$(ls "$work/$1"/graph-*.png | sed -n "$2p")
    if [ -z "$found" ]; then
        echo "make-docs: $1 showed fewer than $2 graphs" >&2
        exit 1
    fi
    cp "$found" "$images/$3.png"
}

# text_graph SCRIPT N NAME: the N-th graph of the run as the terminal shows
# it in text at 80x25 becomes NAME.txt and NAME.ans (the README holds the
# text of drivers-text.txt as it is).
text_graph() {
    found=$(ls "$work/$1"/graph-*.txt | sed -n "$2p")
    if [ -z "$found" ]; then
        echo "make-docs: $1 showed fewer than $2 graphs" >&2
        exit 1
    fi
    cp "$found" "$images/$3.txt"
    cp "${found%.txt}.ans" "$images/$3.ans"
}

run screens
screen screens first "ESC to Exit" title
screen screens first "off Axis" graph-menu
screen screens last "Woofer polarity is" woofer-form
screen screens last "High crossover frequency" three-way-form

run builtin-graphs
graph builtin-graphs 1 drivers
graph builtin-graphs 2 crossover
graph builtin-graphs 3 sum
graph builtin-graphs 4 phase
graph builtin-graphs 5 polar
graph builtin-graphs 6 off-axis
text_graph builtin-graphs 1 drivers-text

run two-way
screen two-way last "Tweeter/woofer vertical distance" two-way-geometry-form
graph two-way 1 two-way-drivers
graph two-way 2 two-way-crossover
graph two-way 3 two-way-sum

echo "make-docs: pictures written to $images"
