#include "core/parts_editor.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/message_window.h"
#include "export/optimize_run.h"
#include "forms/editors.h"
#include "network/list_as_built.h"
#include "network/part_value.h"
#include "network/parts_text.h"
#include "tui/help_window.h"
#include "tui/keyboard.h"

namespace orvane {

namespace {

using network::PartLine;
using network::PartsList;

// The number field a value is typed in: over the rounded value's cells, in
// the unit the list shows it in, with two decimals (the list's units keep a
// value from 1 to 999, so that is three or more digits).
constexpr int kValueWidth = static_cast<int>(network::kRoundedNumberWidth);
constexpr int kValueDecimals = 2;
// The largest number the field shows (9999.99).
constexpr double kLargestInField = 9999.99;

bool TurnsPage(const KeyPress& key) {
    return key.ch == 0 && (key.scan == kScanPgDn || key.scan == kScanPgUp);
}

bool IsCursorKey(const KeyPress& key) {
    return key.ch == 0 && (key.scan == kScanUp || key.scan == kScanDown || key.scan == kScanLeft ||
                           key.scan == kScanRight);
}

bool IsDigitKey(const KeyPress& key) { return key.ch >= '0' && key.ch <= '9'; }

bool IsLockKey(const KeyPress& key) { return key.ch == 'L' || key.ch == 'l'; }

// The first part shown on `page`: the choice a first cursor key and a turned
// page make.
std::optional<std::size_t> FirstOnPage(const std::vector<LinePlace>& places, std::size_t page) {
    for (std::size_t k = 0; k < places.size(); ++k) {
        if (PageOf(places[k]) == page) return k;
    }
    return std::nullopt;
}

// The part of `column` nearest to `row` (the upper one of two as near).
std::optional<std::size_t> NearestInColumn(const std::vector<LinePlace>& places, std::size_t column,
                                           std::size_t row) {
    std::optional<std::size_t> nearest;
    std::size_t distance = 0;
    for (std::size_t k = 0; k < places.size(); ++k) {
        if (places[k].column != column) continue;
        const std::size_t d = places[k].row > row ? places[k].row - row : row - places[k].row;
        if (!nearest || d < distance) {
            nearest = k;
            distance = d;
        }
    }
    return nearest;
}

// Every section's values in the list's order, as ApplyPartValues takes
// them.
std::vector<double> ValuesOf(const PartsList& list) {
    std::vector<double> values;
    for (const network::SectionParts& s : list.sections) {
        for (const PartLine& part : s.parts) values.push_back(part.rounded);
    }
    return values;
}

// The value typed for `part` in the number field over its rounded value,
// the field's first key the digit that started it. A 0 is asked again, as
// the forms ask it; ESC keeps the old value (none is given back).
std::optional<double> TypedValue(Program& p, const PartLine& part, const LinePlace& place,
                                 std::uint8_t digit) {
    const network::ValueUnit unit = network::UnitShown(
        part.exact.part, part.rounded, network::RoundedDigits(part.exact.part, part.rounded));
    double number = network::InUnit(part.rounded, unit);
    // A value the field cannot show starts it empty, rather than cut.
    if (!(number <= kLargestInField)) number = 0.0;
    const int column = LineColumn(place) + static_cast<int>(network::RoundedValueOffset());
    std::optional<FormKey> first = FormKey{digit, true};
    for (;;) {
        const bool entered = EditReal(p.machine, p.workWindow, number, column, LineRow(place),
                                      kValueWidth, kValueDecimals, false, first);
        first.reset();
        if (!entered) return std::nullopt;
        const double value = network::FromUnit(number, unit);
        if (number > 0.0 && std::isfinite(value) && value > 0.0) return value;
    }
}

// The list with its parts as they now stand: each section's departure and
// its departures as built worked out again; the design's stored parts are
// these.
void PartsChanged(Program& p, PartsList& list, const PartsEditing& editing) {
    exporting::ApplyPartValues(list, ValuesOf(list));
    network::AddAsBuiltDepartures(list, editing.loads, editing.losses);
    p.storedParts = exporting::StoredPartsOf(list);
}

// The state a test or the soak sees the list in.
std::string ListState(std::size_t page) {
    if (page == 0) return "parts list";
    std::string state = "parts list page ";
    state += std::to_string(page + 1);
    return state;
}

// Where a cursor key (Up, Down, Left or Right) takes the choice among the
// parts at `places` (the list's order), from `chosen` (an index into
// `places`, or none yet) on `page`.
std::optional<std::size_t> MovedChoice(const std::vector<LinePlace>& places,
                                       std::optional<std::size_t> chosen, std::size_t page,
                                       std::uint8_t scan) {
    if (places.empty()) return std::nullopt;
    if (!chosen) {
        const std::optional<std::size_t> first = FirstOnPage(places, page);
        return first ? first : std::optional<std::size_t>(0);
    }
    const std::size_t k = *chosen;
    const LinePlace& at = places[k];
    switch (scan) {
        case kScanUp: return k > 0 ? k - 1 : k;
        case kScanDown: return k + 1 < places.size() ? k + 1 : k;
        case kScanLeft:
        case kScanRight: {
            // Across the page: the left column has its neighbour on the
            // right, the right column on the left; none beyond.
            const bool left = at.column % kColumnsAPage == 0;
            if (left != (scan == kScanRight)) return k;
            const std::size_t other = left ? at.column + 1 : at.column - 1;
            const std::optional<std::size_t> across = NearestInColumn(places, other, at.row);
            return across ? across : chosen;
        }
        default: return k;
    }
}

}  // namespace

void BrowsePartsList(Program& p, PartsList& list, const PartsEditing* editing) {
    WindowLayer& w = p.machine.Windows();
    ListPages pages = LayOutList(list);
    const std::vector<LinePlace> places = pages.PartPlaces();
    const std::size_t count = std::max<std::size_t>(1, pages.PageCount());
    std::size_t page = 0;
    std::optional<std::size_t> chosen;
    w.CursorOff();
    for (;;) {
        const std::optional<LinePlace> at =
            chosen ? std::optional<LinePlace>(places[*chosen]) : std::nullopt;
        ShowListPage(p, list, pages, page, at);
        // Shown like a message: the cursor off and the way on in the frame.
        w.SetTitle(p.workWindow, PageTitle(page, count, at.has_value()), TitlePlacement::BottomCentre);
        p.machine.SetState(ListState(page));
        const KeyPress key = ReadKeyCode(p.machine);
        if (IsHelpKey(key)) {
            ShowHelp(p.machine, p.display, HelpPage::kParts);
            continue;
        }
        if (TurnsPage(key) && count > 1) {
            if (key.scan == kScanPgDn && page + 1 < count) ++page;
            if (key.scan == kScanPgUp && page > 0) --page;
            if (chosen) chosen = FirstOnPage(places, page);
            continue;
        }
        if (editing != nullptr && IsCursorKey(key) && !places.empty()) {
            chosen = MovedChoice(places, chosen, page, key.scan);
            page = PageOf(places[*chosen]);
            continue;
        }
        if (editing == nullptr || !at || !(IsDigitKey(key) || IsLockKey(key))) break;
        if (!editing->refusal.empty()) {
            Tell(p, editing->refusal);
            continue;
        }
        const PartRef ref = *pages.At(*at).part;
        PartLine& part = list.sections[ref.section].parts[ref.part];
        if (IsLockKey(key)) {
            part.locked = !part.locked;
        } else if (const std::optional<double> value = TypedValue(p, part, *at, key.ch)) {
            part.rounded = *value;
        } else {
            continue;
        }
        PartsChanged(p, list, *editing);
        // The lines change, never their number: every part keeps its place.
        pages = LayOutList(list);
    }
    w.CursorOn();
    w.SetTitle(p.workWindow, "", TitlePlacement::BottomCentre);
}

}  // namespace orvane
