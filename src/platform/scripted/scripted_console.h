#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/console.h"
#include "platform/scripted/key_script.h"

namespace orvane {

// Exit statuses of scripted runs that the console itself ends.
inline constexpr int kStatusScriptRanOut = 3;
inline constexpr int kStatusNoKeyRead = 4;

// A presented text screen.
struct TextPresentation {
    TextCells cells{};
    ScreenCursor cursor;
    bool blink = true;
    bool operator==(const TextPresentation&) const = default;
};

// A presented graphics screen (a copy of its pixels).
struct GraphicsPresentation {
    Framebuffer pixels;
    int mode = 0;
    bool operator==(const GraphicsPresentation& o) const {
        return mode == o.mode && pixels.Width() == o.pixels.Width() &&
               pixels.Height() == o.pixels.Height() && pixels.Pixels() == o.pixels.Pixels();
    }
};

using Presentation = std::variant<TextPresentation, GraphicsPresentation>;

// A console that takes its keys from a key script and records what the
// program shows. Tests and orvane-script run the real program on it.
//
// Type-ahead: a key typed on its own reaches the buffer only when the
// program waits for it, so a flush never loses it; the keys of a burst reach
// the buffer together at that moment, so the read takes the first and a
// flush discards the rest. When the script is used up, the next read ends
// the run (ProgramStop) naming the program's state: keys are never invented.
class ScriptedConsole : public Console {
public:
    struct Options {
        std::vector<int> refusedModes;  // video modes AcceptVideoMode refuses
        bool recordScreens = true;      // keep every presentation (off in soak runs)
        // Ends the run when this many screens are presented without a key
        // being read (a program that loops without waiting); 0: no bound.
        std::size_t maxPresentsWithoutKey = 0;
    };

    ScriptedConsole(KeyScript script, AdapterIdentity adapter)
        : ScriptedConsole(std::move(script), adapter, Options{}) {}
    ScriptedConsole(KeyScript script, AdapterIdentity adapter, Options options);

    AdapterIdentity IdentifyAdapter() override { return adapter_; }
    bool AcceptVideoMode(int mode) override;
    void PresentText(const TextCells& cells, ScreenCursor cursor, bool blink) override;
    void PresentGraphics(const Framebuffer& pixels, int mode) override;
    KeyPress ReadKey(std::string_view state) override;
    // A program that looks for a key while busy sees the script's next key
    // as typed then: the rest of the burst being read, else the next step,
    // which reaches the buffer now. Left for the next read.
    std::optional<KeyPress> PeekKey() override;
    void FlushTypeAhead() override;

    // Every presentation in order, consecutive identical ones collapsed
    // (empty when recording is off).
    const std::vector<Presentation>& Presentations() const { return presentations_; }
    // The last text and graphics screens, kept even when recording is off.
    const std::optional<TextPresentation>& LastText() const { return lastText_; }
    const std::optional<GraphicsPresentation>& LastGraphics() const { return lastGraphics_; }

    std::size_t KeysRead() const { return keysRead_; }
    std::size_t KeysDiscarded() const { return keysDiscarded_; }
    std::size_t KeysLeft() const;  // in the script and the buffer
    std::size_t PresentCount() const { return presentCount_; }  // before collapsing

private:
    void Presented();

    KeyScript script_;
    std::size_t nextStep_ = 0;
    std::deque<KeyPress> typeAhead_;
    AdapterIdentity adapter_;
    Options options_;
    std::vector<Presentation> presentations_;
    // Whether the last present was text (true) or graphics (false), for
    // collapsing when recording is off; nothing before the first present.
    std::optional<bool> lastWasText_;
    std::optional<TextPresentation> lastText_;
    std::optional<GraphicsPresentation> lastGraphics_;
    std::size_t keysRead_ = 0;
    std::size_t keysDiscarded_ = 0;
    std::size_t presentCount_ = 0;
    std::size_t presentsSinceKey_ = 0;
    std::string lastState_ = "start-up";
};

}  // namespace orvane
