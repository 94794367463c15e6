#pragma once

namespace orvane {

struct Program;

// The Tools window's "As built": each way and the sum at the listener with
// the crossover built of F4's parts (the series and impedances F4 last
// used; the design's stored parts when they were made for its crossover,
// which the title then says) into the drivers' own impedances, the
// designed sum dotted under them.
void OpenAsBuiltGraph(Program& p);

// The Tools window's "Impedance": the amplifier's load as built of the
// same parts as "As built", |Z| on a logarithmic ohm scale and its phase,
// the lowest |Z| with its frequency and the lowest EPDR said in the legend.
void OpenImpedanceGraph(Program& p);

}  // namespace orvane
