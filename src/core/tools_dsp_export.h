#pragma once

namespace orvane {

struct Program;

// The Tools window's DSP export: the format from a pull-down (the design's
// own first), the folder from the file-name window (the design file's folder
// first), a question before a file there is replaced, then the files written
// at the design's DSP rate and a message saying what was written.
void OpenDspExport(Program& p);

}  // namespace orvane
