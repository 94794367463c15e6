#!/bin/sh
# Installs, from Debian 12 packages, whatever this machine lacks of the named
# sets (default: run):
#   run    what orvane needs to build and run
#   test   run, and what the test suite and the benchmarks need
#   fuzz   clang and its runtime, for the optional libFuzzer target
# Uses apt-get directly as root, through sudo otherwise; when neither is
# possible it prints the command to run and fails.
#
#   tools/install-deps.sh [run] [test] [fuzz]
set -eu

# console-setup-linux: the console fonts the graphics text is converted from
# at build time; libtomlplusplus-dev: the design files; libkissfft-dev: the
# FFTs of the FIR export; libyaml-cpp-dev: the DSP configurations;
# libnlopt-cxx-dev: the network optimizer.
RUN_PACKAGES="cmake g++ make pkg-config libncurses-dev \
libpng-dev zlib1g-dev console-setup-linux libcli11-dev libtomlplusplus-dev \
libkissfft-dev libyaml-cpp-dev libnlopt-cxx-dev"
# groff-base, dpkg-dev and file: the manual page and Debian package checks.
# ngspice: the crossover network tests simulate the exported netlists;
# lintian: the Debian package check.
TEST_PACKAGES="libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev tmux \
groff-base dpkg-dev file ngspice lintian"
FUZZ_PACKAGES="clang libclang-rt-14-dev"

[ $# -gt 0 ] || set -- run
packages=""
for set in "$@"; do
    case "$set" in
        run) packages="$packages $RUN_PACKAGES" ;;
        test) packages="$packages $RUN_PACKAGES $TEST_PACKAGES" ;;
        fuzz) packages="$packages $FUZZ_PACKAGES" ;;
        *) echo "unknown package set '$set' (run, test or fuzz)" >&2; exit 2 ;;
    esac
done

missing=""
for p in $packages; do
    case " $missing " in *" $p "*) continue ;; esac
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    case "$status" in
        *"install ok installed"*) ;;
        *) missing="$missing $p" ;;
    esac
done

if [ -z "$missing" ]; then
    exit 0
fi

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    SUDO="sudo"
elif command -v sudo >/dev/null 2>&1 && [ -t 0 ]; then
    SUDO="sudo"
else
    echo "Cannot install packages without root. Run as root:" >&2
    echo "  apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y$missing" >&2
    exit 1
fi

# sudo resets the environment, so the setting that keeps debconf from asking
# (console-setup asks about the keyboard) is passed through env.
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
# shellcheck disable=SC2086
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
