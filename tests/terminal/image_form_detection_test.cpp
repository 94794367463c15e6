#include "platform/terminal/image_form_detection.h"

#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(ImageFormDetection, RepliesAreParsed) {
    struct Case {
        const char* name;
        std::string_view bytes;
        bool kitty, attributes, sixels;
        std::optional<SixelLimit> limit = std::nullopt;
    } cases[] = {
        {"kitty and DA1", "\x1b_Gi=31;OK\x1b\\\x1b[?62;22c", true, true, false},
        {"kitty error", "\x1b_Gi=31;ENOTSUPPORTED:\x1b\\\x1b[?62;c", false, true, false},
        {"sixel terminal", "\x1b[?63;1;2;4;6;9;15;22c", false, true, true},
        {"sixels listed last", "\x1b[?64;4c", false, true, true},
        {"attribute 44 is not 4", "\x1b[?62;44;c", false, true, false},
        {"plain VT100", "\x1b[?1;2c", false, true, false},
        {"nothing", "", false, false, false},
        {"incomplete DA1", "\x1b[?62;4", false, false, false},
        {"sixel limit (xterm -ti vt340)", "\x1b[?2;0;1000;1000S\x1b[?63;1;2;4;6;9;15;22c", false, true, true,
         SixelLimit{1000, 1000}},
        {"the limit's numbers are not attributes", "\x1b[?2;0;4;800S\x1b[?62;22c", false, true, false,
         SixelLimit{4, 800}},
        {"limit refused (status 3)", "\x1b[?2;3;0S\x1b[?64;4c", false, true, true},
        {"zero limit", "\x1b[?2;0;0;0S\x1b[?64;4c", false, true, true},
    };
    for (const auto& c : cases) {
        const TerminalReplies r = ParseTerminalReplies(c.bytes);
        EXPECT_EQ(r.kittyImages, c.kitty) << c.name;
        EXPECT_EQ(r.attributes, c.attributes) << c.name;
        EXPECT_EQ(r.sixels, c.sixels) << c.name;
        EXPECT_EQ(r.sixelLimit, c.limit) << c.name;
    }
}

TEST(ImageFormDetection, TerminalAnswersOutrankTheEnvironment) {
    const TerminalReplies silent{};
    const TerminalReplies plain{false, true, false, {}};
    const TerminalReplies sixel{false, true, true, {}};
    const TerminalReplies kitty{true, true, false, {}};
    const EnvironmentGuess none{};
    const EnvironmentGuess dbKitty{true, false, false};
    const EnvironmentGuess dbSixel{false, false, true};
    const EnvironmentGuess dbIterm{false, true, true};
    struct Case {
        const char* name;
        TerminalReplies replies;
        EnvironmentGuess db;
        bool tmux;
        ImageForm expected;
    } cases[] = {
        {"kitty answered", kitty, none, false, ImageForm::Kitty},
        {"sixels announced (xterm -ti vt340)", sixel, none, false, ImageForm::Sixel},
        {"tmux: always text", kitty, dbKitty, true, ImageForm::Symbols},
        {"silent terminal: database kitty", silent, dbKitty, false, ImageForm::Kitty},
        {"silent terminal: database sixels", silent, dbSixel, false, ImageForm::Sixel},
        {"answered without sixels overrules the database", plain, dbSixel, false, ImageForm::Symbols},
        {"answered, not kitty, overrules the database", plain, dbKitty, false, ImageForm::Symbols},
        {"iTerm2 from the database", plain, dbIterm, false, ImageForm::Iterm2},
        {"nothing known", silent, none, false, ImageForm::Symbols},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseImageForm(c.replies, c.db, c.tmux), c.expected) << c.name;
    }
}

TEST(ImageFormDetection, TheUsersChoiceOverrulesTheDetection) {
    EXPECT_EQ(ChosenImageForm(GraphicsForm::Auto, ImageForm::Sixel), ImageForm::Sixel);
    EXPECT_EQ(ChosenImageForm(GraphicsForm::Auto, ImageForm::Symbols), ImageForm::Symbols);
    EXPECT_EQ(ChosenImageForm(GraphicsForm::Kitty, ImageForm::Symbols), ImageForm::Kitty);
    EXPECT_EQ(ChosenImageForm(GraphicsForm::Iterm2, ImageForm::Kitty), ImageForm::Iterm2);
    EXPECT_EQ(ChosenImageForm(GraphicsForm::Sixel, ImageForm::Symbols), ImageForm::Sixel);
    EXPECT_EQ(ChosenImageForm(GraphicsForm::Text, ImageForm::Kitty), ImageForm::Symbols);
    EXPECT_EQ(ChosenImageForm(GraphicsForm::Ascii, ImageForm::Sixel), ImageForm::Symbols);
}

TEST(ImageFormDetection, EnvironmentNamesTheTerminalsThatShowPictures) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> env;
        EnvironmentGuess expected;
    } cases[] = {
        {"kitty", {{"TERM", "xterm-kitty"}}, {true, false, false}},
        {"kitty by its window variable", {{"TERM", "xterm-256color"}, {"KITTY_WINDOW_ID", "1"}}, {true, false, false}},
        {"iTerm2", {{"TERM_PROGRAM", "iTerm.app"}}, {false, true, false}},
        {"iTerm2 over ssh", {{"LC_TERMINAL", "iTerm2"}}, {false, true, false}},
        {"WezTerm", {{"TERM_PROGRAM", "WezTerm"}}, {false, true, true}},
        {"foot", {{"TERM", "foot"}}, {false, false, true}},
        {"mlterm", {{"TERM", "xterm"}, {"MLTERM", "3.9.3"}}, {false, false, true}},
        {"a plain xterm", {{"TERM", "xterm-256color"}}, {false, false, false}},
        {"nothing set", {}, {false, false, false}},
    };
    for (const auto& c : cases) {
        const EnvironmentGuess g = GuessFromEnvironment([&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(g, c.expected) << c.name;
    }
}

}  // namespace
}  // namespace orvane
