#pragma once

namespace orvane {

struct Program;

// The Tools window's "Electrical data": each driver's Re, Le, Qes and Qms
// and whether a Zobel and a notch go across it, asked in a form (an Re of 0
// leaves the driver without electrical data: its nominal resistance), then
// any driver whose Qs do not make its q said in a message.
void OpenElectricalData(Program& p);

}  // namespace orvane
