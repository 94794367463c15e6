#!/bin/sh
# Writes the two measurement files of the README's worked example from a
# known system, so that nothing in them is copied from a real driver:
#   woofer.frd   a woofer at 88 dB SPL: a second-order high-pass at 45 Hz
#                (Q 0.7) times a second-order low-pass at 2.5 kHz (Q 0.6),
#                with its phase and 60 us of time of flight in it, as a
#                measurement program writes it;
#   tweeter.frd  a tweeter at 91 dB SPL: a second-order high-pass at 1.2 kHz
#                (Q 0.8), levels only, as a maker's data sheet gives them.
# Both from 20 Hz to 20 kHz at 12 points an octave.
# Usage: make-measurements.sh [folder]   (default: this script's folder)
set -eu
folder=${1:-$(dirname "$0")}
awk -v out="$folder" 'function section(f, fc, q, high,    x, re, im, nr, ni, d) {
        # H = s^2/(s^2 + s/q + 1) (high) or 1/(s^2 + s/q + 1), s = j f/fc
        x = f / fc; re = 1 - x * x; im = x / q
        d = re * re + im * im
        if (high) { nr = -x * x; ni = 0 } else { nr = 1; ni = 0 }
        R = (nr * re + ni * im) / d; I = (ni * re - nr * im) / d
    }
    function mul(a, b, c, e) { R = a * c - b * e; I = a * e + b * c }
    BEGIN {
        pi = atan2(0, -1)
        w = out "/woofer.frd"; t = out "/tweeter.frd"
        print "* Example woofer, made by make-measurements.sh (not a real driver)" > w
        print "* Freq(Hz) SPL(dB) Phase(degrees)" > w
        print "* Example tweeter, made by make-measurements.sh (not a real driver)" > t
        print "Freq(Hz);SPL(dB)" > t
        for (k = 0; k <= 120; k++) {
            f = 20 * 2 ^ (k / 12)
            section(f, 45, 0.7, 1); hr = R; hi = I
            section(f, 2500, 0.6, 0); mul(hr, hi, R, I)
            a = -2 * pi * f * 60e-6; mul(R, I, cos(a), sin(a))
            printf "%.3f %.3f %.2f\n", f, 88 + 10 * log(R * R + I * I) / log(10), atan2(I, R) * 180 / pi > w
            section(f, 1200, 0.8, 1)
            line = sprintf("%.3f;%.3f", f, 91 + 10 * log(R * R + I * I) / log(10))
            gsub(/\./, ",", line)
            print line > t
        }
    }'
