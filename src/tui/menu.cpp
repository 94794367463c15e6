#include "tui/menu.h"

#include <algorithm>
#include <bitset>
#include <cctype>
#include <string>

#include "tui/keyboard.h"

namespace orvane {

namespace {

constexpr std::size_t kBlankedMax = 17;

int ItemCount(const Menu& menu) { return static_cast<int>(menu.items.size()); }

bool IsEnabled(const Menu& menu, int k) {
    return k >= 0 && k < ItemCount(menu) && ((menu.enabled >> k) & 1u) != 0;
}

void WriteItem(WindowLayer& w, const MenuItem& item, std::string_view text) {
    w.WriteCells(item.column, item.row, text);
}

int NextEnabled(const Menu& menu, int from) {
    const int n = ItemCount(menu);
    for (int step = 1; step <= n; ++step) {
        const int k = (from + step) % n;
        if (IsEnabled(menu, k)) return k;
    }
    return from;
}

int PreviousEnabled(const Menu& menu, int from) {
    const int n = ItemCount(menu);
    for (int step = 1; step <= n; ++step) {
        const int k = ((from - step) % n + n) % n;
        if (IsEnabled(menu, k)) return k;
    }
    return from;
}

int FirstEnabled(const Menu& menu) {
    for (int k = 0; k < ItemCount(menu); ++k) {
        if (IsEnabled(menu, k)) return k;
    }
    return -1;
}

char HotLetter(const Menu& menu, int k) {
    const auto at = static_cast<std::size_t>(k);
    return at < menu.hotLetters.size() ? menu.hotLetters[at] : '\0';
}

// The enabled item whose hot letter the key is: upper case first, then lower.
int ItemOfLetter(const Menu& menu, std::uint8_t ch) {
    for (int k = 0; k < ItemCount(menu); ++k) {
        const char hot = HotLetter(menu, k);
        if (IsEnabled(menu, k) && hot != 0 &&
            std::toupper(static_cast<unsigned char>(hot)) == ch)
            return k;
    }
    for (int k = 0; k < ItemCount(menu); ++k) {
        const char hot = HotLetter(menu, k);
        if (IsEnabled(menu, k) && hot != 0 && static_cast<std::uint8_t>(hot) == ch) return k;
    }
    return -1;
}

std::bitset<256> AcceptedLetters(const Menu& menu) {
    std::bitset<256> letters;
    for (int k = 0; k < ItemCount(menu); ++k) {
        const auto hot = static_cast<unsigned char>(HotLetter(menu, k));
        if (!IsEnabled(menu, k) || hot == 0) continue;
        letters.set(static_cast<unsigned char>(std::tolower(hot)));
        letters.set(static_cast<unsigned char>(std::toupper(hot)));
    }
    return letters;
}

bool IsMoveKey(const KeyPress& key) {
    return key.ch == 0 && (key.scan == kScanUp || key.scan == kScanLeft ||
                           key.scan == kScanRight || key.scan == kScanDown);
}

bool IsAccepted(const KeyPress& key, const std::bitset<256>& letters) {
    if (IsMoveKey(key)) return true;
    if (key.ch == kCharEnter || key.ch == kCharEscape) return true;
    return key.ch != 0 && letters.test(key.ch);
}

// A text up to its first zero, if it has one, and at most `width` long.
std::string_view Bounded(std::string_view text, std::size_t width) {
    return text.substr(0, std::min(text.find('\0'), width));
}

}  // namespace

std::string_view ItemText(const MenuItem& item) { return Bounded(item.text, kMenuTextWidth); }

Menu CreateMenu(Machine& machine, const DisplayInfo& display,
                std::span<const MenuItem> items, int initialItem, const MenuDef& def) {
    const WindowDesc desc{.left = def.left,
                          .top = def.top,
                          .right = def.right,
                          .bottom = def.bottom,
                          .textColour = def.textColour,
                          .backColour = def.backColour,
                          .cursorOn = false,
                          .lineWrap = false,
                          .hidden = def.pullDown,
                          .framed = def.framed,
                          .frameChars = def.frameChars,
                          .frameTextColour = def.frameTextColour,
                          .frameBackColour = def.frameBackColour};

    Menu menu;
    menu.window = OpenWindowColours(machine, display, desc);
    menu.pullDown = def.pullDown;
    const std::size_t count = std::min<std::size_t>(items.size(), kMenuMaxItems);
    menu.items.assign(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(count));
    menu.enabled = def.enabled;
    menu.title = Bounded(def.title, kScreenColumns);
    menu.hotLetters = Bounded(def.hotLetters, kMenuMaxItems);
    menu.current = initialItem;
    RedrawMenu(machine, menu, initialItem);
    return menu;
}

void RedrawMenu(Machine& machine, Menu& menu, int item) {
    WindowLayer& w = machine.Windows();
    // Drawing into a hidden pull-down must not show it.
    const bool wasShown = w.IsShown(menu.window);
    w.Use(menu.window);
    w.SetTitle(menu.window, menu.title, TitlePlacement::TopCentre);
    for (int k = 0; k < ItemCount(menu); ++k) {
        const MenuItem& it = menu.items[static_cast<std::size_t>(k)];
        const std::string_view text = ItemText(it);
        if (IsEnabled(menu, k)) {
            WriteItem(w, it, text);
        } else {
            WriteItem(w, it, std::string(std::min(text.size(), kBlankedMax), ' '));
        }
    }
    if (!wasShown) w.Hide(menu.window);
    menu.current = item;
}

void EnableItem(Machine& machine, Menu& menu, int item) {
    if (item >= 0 && item < 32) menu.enabled |= 1u << item;
    RedrawMenu(machine, menu, menu.current);
}

void DisableItem(Machine& machine, Menu& menu, int item) {
    if (item >= 0 && item < 32) menu.enabled &= ~(1u << item);
    RedrawMenu(machine, menu, menu.current);
}

int MenuSelect(Machine& machine, const DisplayInfo& display, Menu& menu) {
    return MenuSelectOrCommand(machine, display, menu, {}).item;
}

MenuAnswer MenuSelectOrCommand(Machine& machine, const DisplayInfo& display, Menu& menu,
                               std::span<const std::uint8_t> commandScans) {
    WindowLayer& w = machine.Windows();
    // The program never leaves a menu without a choice; such a menu could
    // only be left with ESC, so that is its answer.
    if (FirstEnabled(menu) < 0) return {};
    const auto isCommand = [commandScans](const KeyPress& key) {
        return key.ch == 0 && std::find(commandScans.begin(), commandScans.end(), key.scan) !=
                                  commandScans.end();
    };
    const std::bitset<256> letters = AcceptedLetters(menu);
    const WindowHandle noteTop = w.TopWindow();
    if (menu.pullDown) w.PutOnTop(menu.window);
    w.Use(menu.window);

    int at = IsEnabled(menu, menu.current) ? menu.current : FirstEnabled(menu);
    MenuAnswer result;
    for (;;) {
        const MenuItem& item = menu.items[static_cast<std::size_t>(at)];
        ReverseOn(machine, display);
        WriteItem(w, item, ItemText(item));
        KeyPress key;
        do {
            machine.SetState(menu.stateName);
            key = ReadKeyCode(machine);
        } while (!IsAccepted(key, letters) && !isCommand(key) && !IsHelpKey(key));
        ReverseOff(machine);
        WriteItem(w, item, ItemText(item));

        if (IsHelpKey(key)) {
            ShowHelp(machine, display, menu.help);
            continue;
        }
        if (isCommand(key)) {
            result.commandScan = key.scan;
            break;
        }
        if (key.ch == 0) {
            if (key.scan == kScanRight || key.scan == kScanDown) {
                at = NextEnabled(menu, at);
            } else {
                at = PreviousEnabled(menu, at);
            }
            continue;
        }
        if (key.ch == kCharEnter) {
            menu.current = at;
            result.item = at;
        } else if (key.ch != kCharEscape) {
            result.item = ItemOfLetter(menu, key.ch);
            menu.current = result.item;
        }
        break;
    }
    if (menu.pullDown) {
        w.Hide(menu.window);
        if (noteTop != kRootWindow && noteTop != kNoWindow) w.PutOnTop(noteTop);
    }
    return result;
}

}  // namespace orvane
