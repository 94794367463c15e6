#include "core/tools_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/main_program.h"
#include "core/tool_items.h"
#include "tui/menu.h"
#include "tui/menu_tree.h"

namespace orvane {

namespace {

// Below the bar, left of the Graph menu's column, so that the window covers
// no pull-down's title on the bar.
constexpr int kToolsLeft = 30;
constexpr int kToolsTop = 2;

// The texts and letters of the rows, kept for the run: the menu holds views
// of them.
struct ToolsMenuTexts {
    std::vector<std::string_view> texts;
    std::string hotLetters;
};

const ToolsMenuTexts& MenuTexts() {
    static const ToolsMenuTexts texts = [] {
        ToolsMenuTexts t;
        for (const ToolItem& item : ToolItems()) {
            t.texts.push_back(item.text);
            t.hotLetters.push_back(item.hotLetter);
        }
        return t;
    }();
    return texts;
}

int WidestText(const ToolsMenuTexts& t) {
    std::size_t widest = 0;
    for (const std::string_view text : t.texts) widest = std::max(widest, text.size());
    return static_cast<int>(std::min<std::size_t>(widest, kMenuTextWidth));
}

// The window is built the first time F5 is pressed and kept for the run, as
// the bar's pull-downs are.
Menu& ToolsMenu(Program& p) {
    const ToolsMenuTexts& t = MenuTexts();
    const int count = static_cast<int>(t.texts.size());
    Menu& menu = PullDownOnce(p.toolsMenu, p.machine, p.display,
                              {.left = kToolsLeft,
                               .top = kToolsTop,
                               .right = kToolsLeft + WidestText(t) + 1,
                               .bottom = kToolsTop + count + 1,
                               .texts = t.texts,
                               .hotLetters = t.hotLetters,
                               .initial = 0,
                               .stateName = "Tools window"});
    menu.help = HelpPage::kTools;
    return menu;
}

}  // namespace

void OpenToolsWindow(Program& p) {
    const auto items = ToolItems();
    if (items.empty()) return;
    const int chosen = MenuSelect(p.machine, p.display, ToolsMenu(p));
    if (chosen >= 0 && chosen < static_cast<int>(items.size())) items[chosen].open(p);
}

}  // namespace orvane
