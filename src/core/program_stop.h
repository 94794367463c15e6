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
    ProgramStop(int status, const std::string& text)
        : std::runtime_error(text), status_(status) {}
    int Status() const { return status_; }

private:
    int status_;
};

}  // namespace orvane
