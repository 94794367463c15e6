#pragma once

namespace orvane {

struct Program;

// The Tools window's Tolerance run: the number of builds, the seed and the
// window asked in a small form (the design's [tolerance] figures first),
// the builds worked with a progress bar (ESC stops them and keeps the
// builds so far), then the Sum graph's frame with the nominal build and the
// 5th, 50th and 95th percentile curves, the title line above the legend
// saying the share within the window, the pair difference and the three
// largest causes.
void OpenTolerance(Program& p);

}  // namespace orvane
