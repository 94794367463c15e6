#pragma once

// The directivity rows of the Tools window: the Spinorama, the horizontal
// polar at one frequency and the horizontal polar map, each a graph of the
// design as it is when chosen.

namespace orvane {

struct Program;

void ShowSpinorama(Program& p);
void ShowHorizontalPolar(Program& p);
void ShowPolarMap(Program& p);

}  // namespace orvane
