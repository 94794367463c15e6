#include "platform/scripted/scripted_console.h"

#include <algorithm>

#include "platform/program_stop.h"

namespace orvane {

ScriptedConsole::ScriptedConsole(KeyScript script, AdapterIdentity adapter, Options options)
    : script_(std::move(script)), adapter_(adapter), options_(std::move(options)) {}

bool ScriptedConsole::AcceptVideoMode(int mode) {
    const auto& refused = options_.refusedModes;
    return std::find(refused.begin(), refused.end(), mode) == refused.end();
}

void ScriptedConsole::PresentText(const TextCells& cells, ScreenCursor cursor, bool blink) {
    TextPresentation shown{cells, cursor, blink};
    const bool same = lastWasText_ == true && lastText_ == shown;
    if (!same) {
        if (options_.recordScreens) presentations_.emplace_back(shown);
        lastText_ = std::move(shown);
    }
    lastWasText_ = true;
    Presented();
}

void ScriptedConsole::PresentGraphics(const Framebuffer& pixels, int mode) {
    GraphicsPresentation shown{pixels, mode};
    const bool same = lastWasText_ == false && lastGraphics_ == shown;
    if (!same) {
        if (options_.recordScreens) presentations_.emplace_back(shown);
        lastGraphics_ = std::move(shown);
    }
    lastWasText_ = false;
    Presented();
}

void ScriptedConsole::Presented() {
    ++presentCount_;
    ++presentsSinceKey_;
    if (options_.maxPresentsWithoutKey != 0 &&
        presentsSinceKey_ > options_.maxPresentsWithoutKey) {
        throw ProgramStop(kStatusNoKeyRead, std::to_string(presentsSinceKey_) +
                                                " screens shown without a key read after state: " +
                                                lastState_);
    }
}

KeyPress ScriptedConsole::ReadKey(std::string_view state) {
    lastState_ = state;
    presentsSinceKey_ = 0;
    if (typeAhead_.empty()) {
        if (nextStep_ >= script_.steps.size()) {
            throw ProgramStop(kStatusScriptRanOut,
                              "key script ran out in state: " + std::string(state));
        }
        const KeyStep& step = script_.steps[nextStep_++];
        typeAhead_.assign(step.keys.begin(), step.keys.end());
    }
    const KeyPress key = typeAhead_.front();
    typeAhead_.pop_front();
    ++keysRead_;
    return key;
}

std::optional<KeyPress> ScriptedConsole::PeekKey() {
    if (typeAhead_.empty() && nextStep_ < script_.steps.size()) {
        const KeyStep& step = script_.steps[nextStep_++];
        typeAhead_.assign(step.keys.begin(), step.keys.end());
    }
    if (typeAhead_.empty()) return std::nullopt;
    return typeAhead_.front();
}

void ScriptedConsole::FlushTypeAhead() {
    keysDiscarded_ += typeAhead_.size();
    typeAhead_.clear();
}

std::size_t ScriptedConsole::KeysLeft() const {
    std::size_t n = typeAhead_.size();
    for (std::size_t i = nextStep_; i < script_.steps.size(); ++i) n += script_.steps[i].keys.size();
    return n;
}

}  // namespace orvane
