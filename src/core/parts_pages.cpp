#include "core/parts_pages.h"

#include <string>
#include <string_view>
#include <vector>

#include "network/parts_text.h"
#include "tui/display.h"

namespace orvane {

namespace {

using network::PartsList;
using network::SectionParts;

// The window takes the screen down to the row above the status line; the
// list runs in two columns of the window's 78, each with its heading line
// and 21 lines under it. A column is as wide as the longest part line (the
// widest values with the widest units), with a blank between the columns,
// so no value or unit is ever cut or runs into the next column.
constexpr int kColumnWidth = static_cast<int>(network::kPartTextWidth);
constexpr int kColumnStarts[kColumnsAPage] = {2, 2 + kColumnWidth + 1};
static_assert(kColumnStarts[1] + kColumnWidth <= kScreenColumns - 1, "the columns fit inside the frame");
constexpr int kHeadingRow = 1;
constexpr int kFirstListRow = 2;
constexpr int kLastListRow = 22;
constexpr std::size_t kListRows = kLastListRow - kFirstListRow + 1;
constexpr int kNoSectionsRow = 2;

// `text` cut into lines of at most `width` characters at blanks.
std::vector<std::string> Wrapped(std::string_view text, std::size_t width) {
    std::vector<std::string> lines;
    while (text.size() > width) {
        std::size_t cut = text.rfind(' ', width);
        if (cut == std::string_view::npos || cut == 0) cut = width;
        lines.emplace_back(text.substr(0, cut));
        text.remove_prefix(cut);
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
    if (!text.empty()) lines.emplace_back(text);
    return lines;
}

// A section's lines: its name and load, then the wiring and the departure
// of the rounded parts, then one line a part; or why it has no network.
std::vector<ListLine> SectionLines(const SectionParts& parts, std::size_t section,
                                   network::PreferredSeries series) {
    std::vector<ListLine> lines{{network::SectionName(parts), {}}};
    auto add = [&lines](std::string text) { lines.push_back({std::move(text), {}}); };
    if (!parts.exact.realisable) {
        for (std::string& line : Wrapped("no passive ladder: " + parts.exact.reason, kColumnWidth)) {
            add(std::move(line));
        }
        return lines;
    }
    add(network::RoundingText(parts, series));
    for (std::size_t k = 0; k < parts.parts.size(); ++k) {
        lines.push_back({network::PartText(parts.parts[k]), PartRef{section, k}});
    }
    if (std::string note = network::PadNote(parts); !note.empty()) add(std::move(note));
    for (std::string& line : network::CompensationLines(parts)) add(std::move(line));
    for (std::string& line : network::AsBuiltLines(parts)) add(std::move(line));
    return lines;
}

}  // namespace

std::size_t ListPages::PageCount() const {
    return (columns.size() + kColumnsAPage - 1) / kColumnsAPage;
}

std::vector<LinePlace> ListPages::PartPlaces() const {
    std::vector<LinePlace> places;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        for (std::size_t r = 0; r < columns[c].size(); ++r) {
            if (columns[c][r].part) places.push_back({c, r});
        }
    }
    return places;
}

ListPages LayOutList(const PartsList& list) {
    ListPages pages;
    auto& columns = pages.columns;
    columns.emplace_back();
    for (std::size_t s = 0; s < list.sections.size(); ++s) {
        const std::vector<ListLine> lines = SectionLines(list.sections[s], s, list.series);
        const std::size_t needed = lines.size() + (columns.back().empty() ? 0 : 1);
        if (columns.back().size() + needed > kListRows) columns.emplace_back();
        if (!columns.back().empty()) columns.back().push_back({});
        for (const ListLine& line : lines) {
            if (columns.back().size() == kListRows) columns.emplace_back();
            columns.back().push_back(line);
        }
    }
    return pages;
}

std::size_t PageOf(const LinePlace& place) { return place.column / kColumnsAPage; }

int LineColumn(const LinePlace& place) { return kColumnStarts[place.column % kColumnsAPage]; }

int LineRow(const LinePlace& place) { return kFirstListRow + static_cast<int>(place.row); }

void ShowListPage(Program& p, const PartsList& list, const ListPages& pages, std::size_t page,
                  std::optional<LinePlace> chosen) {
    WindowLayer& w = p.machine.Windows();
    w.Clear();
    if (list.sections.empty()) {
        w.WriteCells(kColumnStarts[0], kNoSectionsRow, "The design has no crossover sections.");
        return;
    }
    for (std::size_t k = 0; k < kColumnsAPage; ++k) {
        const std::size_t c = page * kColumnsAPage + k;
        if (c >= pages.columns.size()) break;
        w.WriteCells(kColumnStarts[k], kHeadingRow, network::PartColumnsHeading(list.series));
        for (std::size_t r = 0; r < pages.columns[c].size() && r < kListRows; ++r) {
            const LinePlace place{c, r};
            const bool highlighted = chosen && *chosen == place;
            if (highlighted) ReverseOn(p.machine, p.display);
            w.WriteCells(LineColumn(place), LineRow(place), pages.At(place).text);
            if (highlighted) ReverseOff(p.machine);
        }
    }
}

std::string PageTitle(std::size_t page, std::size_t pages, bool partChosen) {
    std::string title = partChosen ? "0-9 value, L lock, " : "";
    if (pages <= 1) {
        title += partChosen ? "any other key continues" : "any key continues";
    } else if (page == 0) {
        title += "PgDn next page, any other key continues";
    } else if (page + 1 == pages) {
        title += "PgUp previous page, any other key continues";
    } else {
        title += "PgDn next, PgUp previous, any other key continues";
    }
    return title;
}

}  // namespace orvane
