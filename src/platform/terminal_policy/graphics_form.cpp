#include "platform/terminal_policy/graphics_form.h"

#include <array>
#include <utility>

namespace orvane {

namespace {

constexpr std::array<std::pair<std::string_view, GraphicsForm>, 6> kForms = {{
    {"auto", GraphicsForm::Auto},
    {"kitty", GraphicsForm::Kitty},
    {"iterm2", GraphicsForm::Iterm2},
    {"sixel", GraphicsForm::Sixel},
    {"text", GraphicsForm::Text},
    {"ascii", GraphicsForm::Ascii},
}};

}  // namespace

std::string GraphicsFormNames() {
    std::string names;
    for (const auto& [name, form] : kForms) {
        if (!names.empty()) names += ", ";
        names += name;
    }
    return names;
}

std::optional<GraphicsForm> GraphicsFormNamed(std::string_view name) {
    for (const auto& [known, form] : kForms) {
        if (name == known) return form;
    }
    return std::nullopt;
}

std::string UnknownGraphicsForm(std::string_view name) {
    if (GraphicsFormNamed(name)) return {};
    return "unknown graphics form '" + std::string(name) + "'; accepted: " + GraphicsFormNames();
}

std::variant<GraphicsForm, std::string> ChosenGraphicsForm(std::optional<GraphicsForm> commandLine,
                                                           const char* environment) {
    if (commandLine) return *commandLine;
    if (environment == nullptr || *environment == '\0') return GraphicsForm::Auto;
    if (const auto form = GraphicsFormNamed(environment)) return *form;
    return "ORVANE_GRAPHICS: " + UnknownGraphicsForm(environment);
}

}  // namespace orvane
