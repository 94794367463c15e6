#include "network/ladder_synthesis.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

namespace orvane::network {

namespace {

// A reactance function num/den in p, as an admittance or an impedance. Both
// polynomials hold only even or only odd powers, so the coefficients a
// parity makes zero are exactly zero and stay so.
struct Reactance {
    Polynomial num;
    Polynomial den;
    bool admittance = true;
};

enum class At { kInfinity, kOrigin };

int HighPower(const Polynomial& p) { return static_cast<int>(p.size()) - 1; }

int LowPower(const Polynomial& p) {
    int k = 0;
    while (k < HighPower(p) && p[static_cast<std::size_t>(k)] == 0.0L) ++k;
    return k;
}

void TrimTop(Polynomial& p) {
    while (p.size() > 1 && p.back() == 0.0L) p.pop_back();
}

// Divides out the powers of p that numerator and denominator share.
void CancelOrigin(Reactance& f) {
    while (f.num.size() > 1 && f.den.size() > 1 && f.num.front() == 0.0L && f.den.front() == 0.0L) {
        f.num.erase(f.num.begin());
        f.den.erase(f.den.begin());
    }
}

int Degree(const Reactance& f) {
    return std::max(HighPower(f.num), HighPower(f.den)) - std::min(LowPower(f.num), LowPower(f.den));
}

bool HasPole(const Reactance& f, At at) {
    if (at == At::kInfinity) return HighPower(f.num) > HighPower(f.den);
    return LowPower(f.den) > LowPower(f.num);
}

void TurnOver(Reactance& f) {
    std::swap(f.num, f.den);
    f.admittance = !f.admittance;
}

bool Positive(long double k) { return std::isfinite(k) && k > 0.0L; }

// Removes the whole pole of f at infinity or at the origin (turning f over
// first when the pole is in its reciprocal) and gives the element it makes.
// The residue of a reactance function is positive; a residue that is not
// means D was not a Hurwitz polynomial.
std::optional<LadderElement> RemovePole(Reactance& f, At at) {
    if (!HasPole(f, at)) TurnOver(f);
    const bool shunt = f.admittance;
    const Placement placement = shunt ? Placement::kShunt : Placement::kSeries;
    if (at == At::kInfinity) {
        // f = k p + rest: a shunt capacitor or a series inductor of k.
        const int top = HighPower(f.num);
        const long double k = f.num.back() / f.den.back();
        if (!Positive(k)) return std::nullopt;
        for (int i = 0; i <= HighPower(f.den); ++i) {
            f.num[static_cast<std::size_t>(i + 1)] -= k * f.den[static_cast<std::size_t>(i)];
        }
        f.num[static_cast<std::size_t>(top)] = 0.0L;
        TrimTop(f.num);
        CancelOrigin(f);
        return LadderElement{shunt ? Part::kCapacitor : Part::kInductor, placement,
                             static_cast<double>(k)};
    }
    // f = k / p + rest: a shunt inductor or a series capacitor of 1/k.
    const int low = LowPower(f.num);
    const long double k = f.num[static_cast<std::size_t>(low)] / f.den[static_cast<std::size_t>(low + 1)];
    if (!Positive(k)) return std::nullopt;
    for (int i = low + 1; i <= HighPower(f.den); ++i) {
        if (i - 1 <= HighPower(f.num)) {
            f.num[static_cast<std::size_t>(i - 1)] -= k * f.den[static_cast<std::size_t>(i)];
        }
    }
    f.num[static_cast<std::size_t>(low)] = 0.0L;
    TrimTop(f.num);
    CancelOrigin(f);
    return LadderElement{shunt ? Part::kInductor : Part::kCapacitor, placement,
                         static_cast<double>(1.0L / k)};
}

// The last element, next to the source, is in series whatever f is: the
// short-circuited source end leaves k p (an inductor) or k / p (a capacitor).
std::optional<LadderElement> LastElement(Reactance f) {
    if (f.admittance) TurnOver(f);
    const long double k = f.num[static_cast<std::size_t>(LowPower(f.num))] /
                          f.den[static_cast<std::size_t>(LowPower(f.den))];
    if (!Positive(k)) return std::nullopt;
    if (HighPower(f.num) > HighPower(f.den)) {
        return LadderElement{Part::kInductor, Placement::kSeries, static_cast<double>(k)};
    }
    return LadderElement{Part::kCapacitor, Placement::kSeries, static_cast<double>(1.0L / k)};
}

// y22 of the ladder with the source end short-circuited: with D = m + n
// (even and odd parts) and p^z in the numerator, m/n for even z and n/m for
// odd z, so that y21 = p^z / n or p^z / m is odd.
Reactance ShortCircuitAdmittance(const Polynomial& d, int zerosAtOrigin) {
    Polynomial even(d.size(), 0.0L);
    Polynomial odd(d.size(), 0.0L);
    for (std::size_t i = 0; i < d.size(); ++i) (i % 2 == 0 ? even : odd)[i] = d[i];
    TrimTop(even);
    TrimTop(odd);
    Reactance f;
    f.admittance = true;
    if (zerosAtOrigin % 2 == 0) {
        f.num = even;
        f.den = odd;
    } else {
        f.num = odd;
        f.den = even;
    }
    CancelOrigin(f);
    return f;
}

const char* kNotHurwitz =
    "the section's polynomial is not Hurwitz: the expansion gives a negative element";

std::optional<std::string> CheckPolynomial(const Polynomial& d) {
    if (d.size() < 2) return std::string("the section has no poles");
    for (long double c : d) {
        if (!std::isfinite(c)) return std::string("the section's polynomial is not finite");
        if (c <= 0.0L) {
            return std::string("the section's polynomial has a coefficient that is not positive, "
                               "so it is not Hurwitz");
        }
    }
    return std::nullopt;
}

// Expands y22 in the given order of removals (one per element but the last)
// and gives the ladder from the source end, or nothing when an element
// would be negative.
std::optional<Ladder> Expand(Reactance f, const std::vector<At>& order) {
    Ladder fromLoad;
    for (At at : order) {
        if (Degree(f) <= 1) return std::nullopt;
        const auto element = RemovePole(f, at);
        if (!element) return std::nullopt;
        fromLoad.push_back(*element);
    }
    if (Degree(f) != 1) return std::nullopt;
    const auto last = LastElement(f);
    if (!last) return std::nullopt;
    fromLoad.push_back(*last);
    return Ladder(fromLoad.rbegin(), fromLoad.rend());
}

bool ZeroAtOrigin(const LadderElement& e) {
    return (e.part == Part::kCapacitor) == (e.placement == Placement::kSeries);
}

int ZerosAtOrigin(const Ladder& ladder) {
    int count = 0;
    for (const LadderElement& e : ladder) count += ZeroAtOrigin(e) ? 1 : 0;
    return count;
}

// K of a ladder realising p^z / D: its gain at p = 1 times D(1).
long double ConstantOf(const Ladder& ladder, const Polynomial& d) {
    return LadderGainAt(ladder, 1.0L) * Evaluate(d, 1.0L);
}

Prototype Failed(std::string reason) {
    Prototype p;
    p.reason = std::move(reason);
    return p;
}

std::string Format(const char* format, double a, double b, double c) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// Corners the normalisation can take the logarithm of.
std::optional<std::string> CheckCorners(const SectionFunction& section) {
    for (const PoleFactor& factor : section.factors) {
        if (!(factor.cornerHz > 0.0) || !std::isfinite(factor.cornerHz)) {
            return std::string("a corner frequency of the section is not a positive number");
        }
        if (factor.degree < 1) return std::string("a factor of the section has no poles");
    }
    if (section.factors.empty()) return std::string("the section has no poles");
    return std::nullopt;
}

}  // namespace

long double LadderGainAt(const Ladder& ladder, long double p) {
    // [v1; i1] = M [v2; i2]; with i2 = v2 (1 ohm), v2 / v1 = 1 / (A + B).
    long double a = 1.0L, b = 0.0L, c = 0.0L, d = 1.0L;
    for (const LadderElement& e : ladder) {
        long double immittance = 0.0L;
        switch (e.part) {
            case Part::kInductor: immittance = e.value * p; break;
            case Part::kCapacitor: immittance = e.value * p; break;
            case Part::kResistor: immittance = e.value; break;
        }
        if (e.placement == Placement::kSeries) {
            // Impedance: L p, 1 / (C p), R.
            const long double z = e.part == Part::kCapacitor ? 1.0L / immittance : immittance;
            b += a * z;
            d += c * z;
        } else {
            // Admittance: C p, 1 / (L p), 1 / R.
            const long double y = e.part == Part::kCapacitor ? immittance : 1.0L / immittance;
            a += b * y;
            c += d * y;
        }
    }
    return 1.0L / (a + b);
}

Prototype LowPassPrototype(const Polynomial& d) {
    if (auto problem = CheckPolynomial(d)) return Failed(*problem);
    const std::vector<At> order(d.size() - 2, At::kInfinity);
    const auto ladder = Expand(ShortCircuitAdmittance(d, 0), order);
    if (!ladder) return Failed(kNotHurwitz);
    Prototype p;
    p.ok = true;
    p.ladder = *ladder;
    p.gain = ConstantOf(p.ladder, d);
    return p;
}

Prototype HighPassPrototype(const Polynomial& d) {
    Prototype p = LowPassPrototype(Polynomial(d.rbegin(), d.rend()));
    if (!p.ok) return p;
    for (LadderElement& e : p.ladder) {
        e.part = e.part == Part::kInductor ? Part::kCapacitor : Part::kInductor;
        e.value = 1.0 / e.value;
    }
    p.gain = ConstantOf(p.ladder, d);
    return p;
}

Prototype BandPassPrototype(const Polynomial& d, int zerosAtOrigin, long double neededGain) {
    if (auto problem = CheckPolynomial(d)) return Failed(*problem);
    const int steps = static_cast<int>(d.size()) - 2;
    const Reactance y22 = ShortCircuitAdmittance(d, zerosAtOrigin);
    std::optional<Prototype> fitting;   // smallest K not below neededGain
    std::optional<Prototype> largest;   // largest K of all
    for (unsigned mask = 0; mask < (1u << steps); ++mask) {
        std::vector<At> order;
        for (int i = 0; i < steps; ++i) order.push_back((mask >> i) & 1u ? At::kOrigin : At::kInfinity);
        const auto ladder = Expand(y22, order);
        if (!ladder || ZerosAtOrigin(*ladder) != zerosAtOrigin) continue;
        Prototype p;
        p.ok = true;
        p.ladder = *ladder;
        p.gain = ConstantOf(p.ladder, d);
        if (!largest || p.gain > largest->gain) largest = p;
        if (p.gain >= neededGain * (1.0L - 1e-12L) && (!fitting || p.gain < fitting->gain)) fitting = p;
    }
    if (fitting) return *fitting;
    if (largest) return *largest;
    return Failed(kNotHurwitz);
}

SectionNetwork SynthesiseSection(const SectionFunction& section, double load) {
    SectionNetwork network;
    network.load = load;
    if (!(load > 0.0) || !std::isfinite(load)) {
        network.reason = "the driver's impedance is not a positive number";
        return network;
    }
    if (auto problem = CheckCorners(section)) {
        network.reason = *problem;
        return network;
    }
    const NormalisedSection s = Normalise(section);
    const int degree = static_cast<int>(s.denominator.size()) - 1;
    const long double needed = std::fabs(s.k);
    Prototype p;
    if (s.zerosAtOrigin == 0) {
        p = LowPassPrototype(s.denominator);
    } else if (s.zerosAtOrigin == degree) {
        p = HighPassPrototype(s.denominator);
    } else {
        p = BandPassPrototype(s.denominator, s.zerosAtOrigin, needed);
    }
    if (!p.ok) {
        network.reason = p.reason;
        return network;
    }
    if (!std::isfinite(needed) || needed == 0.0L) {
        network.reason = "the section's gain is not a finite number other than 0";
        return network;
    }
    const long double attenuation = needed / p.gain;
    if (attenuation > 1.0L + 1e-9L) {
        const double gain = std::fabs(section.gain);
        network.reason = Format(
            "its gain of %.4g is above the %.4g a passive ladder gives (%.2f dB short)", gain,
            static_cast<double>(gain / attenuation),
            static_cast<double>(20.0L * std::log10(attenuation)));
        return network;
    }
    const double w0 = 2.0 * std::numbers::pi * s.f0;
    for (LadderElement e : p.ladder) {
        e.value = e.part == Part::kInductor ? e.value * load / w0 : e.value / (load * w0);
        network.ladder.push_back(e);
    }
    if (attenuation < 1.0L - 1e-12L) {
        network.pad = LPad(load, static_cast<double>(attenuation));
    }
    network.reversed = s.k < 0.0L;
    network.realisable = true;
    return network;
}

Ladder LPad(double load, double attenuation) {
    // Series R (1 - a), shunt R a / (1 - a): with the load across the
    // shunt, the pad shows the ladder the load again.
    return {{Part::kResistor, Placement::kSeries, load * (1.0 - attenuation)},
            {Part::kResistor, Placement::kShunt, load * attenuation / (1.0 - attenuation)}};
}

Ladder AllElements(const SectionNetwork& network) {
    Ladder all = network.ladder;
    all.insert(all.end(), network.pad.begin(), network.pad.end());
    return all;
}

}  // namespace orvane::network
