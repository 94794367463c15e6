#!/bin/sh
# Runs the README's command examples of the headless programs as a newcomer
# would on a fresh clone: in an empty folder that has only the clone's docs
# and the programs where the README says the set-up leaves them
# (build/release). The commands are read from the README itself, every
# indented block of the sections named below, so the test fails when the
# README and the programs drift apart. Fenced blocks (another language, or a
# command that needs other machines) are shown, not run.
#   readme_commands_test.sh SOURCE_DIR BUILD_DIR
set -u
source_dir=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$work/clone/build"
ln -s "$build" "$work/clone/build/release"
ln -s "$source_dir/docs" "$work/clone/docs"

# The indented code blocks of one "## " section, each into its own file
# block-SECTION-N.sh.
extract() {
    awk -v want="$1" -v out="$work/block-$2-" '
        /^## / { inside = (index($0, want) == 4); block_open = 0; next }
        !inside { next }
        /^    / {
            if (!block_open) { n++; block_open = 1 }
            print substr($0, 5) > (out n ".sh")
            next
        }
        { block_open = 0 }
    ' "$source_dir/README.md"
}

run_section() {
    title=$1
    tag=$2
    least=$3
    extract "$title" "$tag"
    count=$(ls "$work"/block-"$tag"-*.sh 2>/dev/null | wc -l)
    [ "$count" -ge "$least" ] || fail "$title: $count command blocks found, $least expected"
    for block in $(ls "$work"/block-"$tag"-*.sh 2>/dev/null | sort -V); do
        if ! (cd "$work/clone" && sh -e "$block") >"$work/out" 2>"$work/err"; then
            fail "$title: this block failed:"
            cat "$block" "$work/out" "$work/err"
        elif [ -s "$work/err" ]; then
            fail "$title: this block wrote to stderr:"
            cat "$block" "$work/err"
        fi
    done
}

run_section "orvane-export:" export 2
run_section "orvane-script:" script 1

[ $failures -eq 0 ] || exit 1
echo "the README's commands ran"
