#pragma once

namespace orvane {

struct Program;

// The Tools window's "Measurements": per driver, the response and
// impedance files in use, the points and range read and the phase used; a
// pull-down sets or clears each file (its name typed in the file-name
// window) and chooses a driver's phase. ESC goes back to the menu bar.
void OpenMeasurements(Program& p);

}  // namespace orvane
