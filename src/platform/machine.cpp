#include "platform/machine.h"

#include <string>

#include "platform/program_stop.h"

namespace orvane {

Machine::Machine(Console& console, Options options)
    : console_(console), adapter_(console.IdentifyAdapter()), heap_(options.heapLimitBytes) {}

bool Machine::SetVideoMode(int mode) {
    const auto geometry = GeometryOfMode(mode);
    if (!geometry || !AdapterSupportsMode(adapter_, mode)) return false;
    if (!console_.AcceptVideoMode(mode)) return false;
    mode_ = mode;
    if (geometry->graphics) {
        graphics_.Reset(geometry->width, geometry->height, geometry->cellHeight);
    } else {
        blink_ = true;
    }
    return true;
}

bool Machine::InGraphics() const {
    const auto geometry = GeometryOfMode(mode_);
    return geometry && geometry->graphics;
}

void Machine::Present() {
    if (InGraphics()) {
        console_.PresentGraphics(graphics_.Pixels(), mode_);
    } else {
        console_.PresentText(windows_.Screen(), windows_.Cursor(), blink_);
    }
}

KeyPress Machine::ReadKey() {
    Present();
    return console_.ReadKey(state_);
}

void Machine::FlushTypeAhead() { console_.FlushTypeAhead(); }

void Machine::Fatal(std::string_view text, int status) {
    throw ProgramStop(status, std::string(text));
}

}  // namespace orvane
