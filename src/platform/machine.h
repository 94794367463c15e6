#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/adapter.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "platform/keys.h"
#include "platform/window_layer.h"

namespace orvane {

// Everything one running program instance has of its platform: the console,
// the text windows, the graphics screen, the video mode, blinking and the
// heap. It is passed down explicitly (there is no global platform state), so
// many instances can run side by side in one process.
class Machine {
public:
    struct Options {
        std::size_t heapLimitBytes = std::numeric_limits<std::size_t>::max();
    };

    explicit Machine(Console& console) : Machine(console, Options{}) {}
    Machine(Console& console, Options options);

    WindowLayer& Windows() { return windows_; }
    const WindowLayer& Windows() const { return windows_; }
    Graphics& Gfx() { return graphics_; }
    const Graphics& Gfx() const { return graphics_; }
    Heap& HeapStore() { return heap_; }

    // The adapter, as the console identified it once at construction.
    const AdapterIdentity& Adapter() const { return adapter_; }

    // Switches the video mode; false when the adapter lacks it or the console
    // refuses. A graphics mode starts with a black screen; a text mode
    // switches blinking back on, as the BIOS does.
    bool SetVideoMode(int mode);
    int VideoMode() const { return mode_; }
    bool InGraphics() const;

    void SetBlink(bool on) { blink_ = on; }
    bool Blink() const { return blink_; }

    // Presents the current screen (text or graphics), then waits for a key.
    KeyPress ReadKey();
    void FlushTypeAhead();
    // The first key typed ahead, without waiting or taking it (Console::PeekKey).
    std::optional<KeyPress> PeekKey() { return console_.PeekKey(); }

    // Shows the current screen without waiting (before the program ends).
    void Present();

    // What the program is doing now ("menu bar", "form Woofer", ...), named
    // in the diagnostics when a scripted run runs out of keys.
    void SetState(std::string_view state) { state_ = state; }
    const std::string& State() const { return state_; }

    // Ends the run with a short text (throws ProgramStop).
    [[noreturn]] void Fatal(std::string_view text, int status = 1);

private:
    Console& console_;
    AdapterIdentity adapter_;
    WindowLayer windows_;
    Graphics graphics_;
    Heap heap_;
    int mode_ = kModeColourText;
    bool blink_ = true;
    std::string state_ = "start-up";
};

}  // namespace orvane
