#include "platform/terminal_policy/graphics_form.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

namespace orvane {
namespace {

TEST(GraphicsForm, EveryNameIsAcceptedAndNothingElse) {
    EXPECT_EQ(GraphicsFormNames(), "auto, kitty, iterm2, sixel, text, ascii");
    EXPECT_EQ(GraphicsFormNamed("auto"), GraphicsForm::Auto);
    EXPECT_EQ(GraphicsFormNamed("kitty"), GraphicsForm::Kitty);
    EXPECT_EQ(GraphicsFormNamed("iterm2"), GraphicsForm::Iterm2);
    EXPECT_EQ(GraphicsFormNamed("sixel"), GraphicsForm::Sixel);
    EXPECT_EQ(GraphicsFormNamed("text"), GraphicsForm::Text);
    EXPECT_EQ(GraphicsFormNamed("ascii"), GraphicsForm::Ascii);
    for (const char* name : {"", "Text", "sixels", "text ", "braille"}) {
        EXPECT_EQ(GraphicsFormNamed(name), std::nullopt) << name;
        EXPECT_EQ(UnknownGraphicsForm(name), "unknown graphics form '" + std::string(name) +
                                                 "'; accepted: auto, kitty, iterm2, sixel, text, ascii");
    }
    EXPECT_EQ(UnknownGraphicsForm("sixel"), "");
}

// The command line wins over the environment; an empty or unset variable is
// auto, an unknown one the reason to refuse the run.
TEST(GraphicsForm, CommandLineThenEnvironmentThenAuto) {
    using Chosen = std::variant<GraphicsForm, std::string>;
    EXPECT_EQ(ChosenGraphicsForm(std::nullopt, nullptr), Chosen(GraphicsForm::Auto));
    EXPECT_EQ(ChosenGraphicsForm(std::nullopt, ""), Chosen(GraphicsForm::Auto));
    EXPECT_EQ(ChosenGraphicsForm(std::nullopt, "sixel"), Chosen(GraphicsForm::Sixel));
    EXPECT_EQ(ChosenGraphicsForm(GraphicsForm::Text, "sixel"), Chosen(GraphicsForm::Text));
    EXPECT_EQ(ChosenGraphicsForm(GraphicsForm::Kitty, "nonsense"), Chosen(GraphicsForm::Kitty));
    const Chosen refused = ChosenGraphicsForm(std::nullopt, "pictures");
    ASSERT_TRUE(std::holds_alternative<std::string>(refused));
    EXPECT_EQ(std::get<std::string>(refused),
              "ORVANE_GRAPHICS: unknown graphics form 'pictures'; accepted: auto, kitty, iterm2, sixel, text, ascii");
}

}  // namespace
}  // namespace orvane
