#pragma once

#include <stdexcept>
#include <string>

namespace orvane {

// Ends a run of the program from anywhere below the main program: a fatal
// condition (heap exhausted at start-up, a singular matrix in the design, a
// text mode that cannot be restored) or the end of a key script. The main
// program catches it, restores the console and reports `text`.
class ProgramStop : public std::runtime_error {
public:
    // Where the text goes besides the report: kReportOnly, or also written at
    // the cursor of the current window before the program ends, so the last
    // screen shows it (the design's "MatInv").
    enum class Show { kReportOnly, kAtCursor };

    ProgramStop(int status, const std::string& text, Show show = Show::kReportOnly)
        : std::runtime_error(text), status_(status), show_(show) {}
    int Status() const { return status_; }
    Show Where() const { return show_; }

private:
    int status_;
    Show show_;
};

}  // namespace orvane
