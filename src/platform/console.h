#pragma once

#include <optional>
#include <string_view>

#include "platform/adapter.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/text_screen.h"

namespace orvane {

// What the program needs of the machine it runs on: keys, the adapter, video
// modes, and a way to show the current text screen or graphics screen. The
// terminal console and the scripted console implement it.
class Console {
public:
    virtual ~Console() = default;

    virtual AdapterIdentity IdentifyAdapter() = 0;

    // Called after the platform has checked that the adapter has the mode;
    // the console may still refuse it (false).
    virtual bool AcceptVideoMode(int mode) = 0;

    // Shows the text screen. `blink`: attribute bit 7 blinks (true) or selects
    // a bright background (false).
    virtual void PresentText(const TextCells& cells, ScreenCursor cursor, bool blink) = 0;

    // Shows the graphics screen of the given mode (palette indices).
    virtual void PresentGraphics(const Framebuffer& pixels, int mode) = 0;

    // Waits for one key. `state` names what the program is doing, for the
    // diagnostics of a console that cannot deliver a key.
    virtual KeyPress ReadKey(std::string_view state) = 0;

    // Discards the keys typed ahead while the program was busy: those that
    // were waiting when the last read began, less the one it took.
    virtual void FlushTypeAhead() = 0;

    // The first key typed ahead while the program is busy, without waiting
    // for one and without taking it (the next read does), or none. A long
    // run looks at it to be stopped (ESC); a console without type-ahead has
    // none.
    virtual std::optional<KeyPress> PeekKey() { return std::nullopt; }
};

}  // namespace orvane
