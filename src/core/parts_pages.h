#pragma once

// The F4 list laid out in the work window: every section's lines (its name,
// wiring and departure, its parts, its compensation and departures as
// built) in two columns a page, each line knowing the part it shows, so
// that a part can be chosen, highlighted and edited in place.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/main_program.h"
#include "network/parts_list.h"

namespace orvane {

// A ladder part of the list: its section and its place among the
// section's parts (SectionParts::parts).
struct PartRef {
    std::size_t section = 0;
    std::size_t part = 0;
    friend bool operator==(const PartRef&, const PartRef&) = default;
};

struct ListLine {
    std::string text;
    std::optional<PartRef> part;  // the ladder part the line shows, if any
};

// Where a line stands: its column of the whole list (two a page) and its
// row in that column.
struct LinePlace {
    std::size_t column = 0;
    std::size_t row = 0;
    friend bool operator==(const LinePlace&, const LinePlace&) = default;
};

inline constexpr std::size_t kColumnsAPage = 2;

struct ListPages {
    std::vector<std::vector<ListLine>> columns;
    std::size_t PageCount() const;
    // The places of the ladder parts, in the list's order.
    std::vector<LinePlace> PartPlaces() const;
    const ListLine& At(const LinePlace& place) const { return columns[place.column][place.row]; }
};

// The sections in columns: a section that does not fit in what is left of
// a column starts the next one; a section longer than a column runs on.
ListPages LayOutList(const network::PartsList& list);

std::size_t PageOf(const LinePlace& place);

// Draws a page of the list in the work window (which must be in use), with
// the line at `chosen` (on this page) highlighted as a menu highlights its
// item.
void ShowListPage(Program& p, const network::PartsList& list, const ListPages& pages,
                  std::size_t page, std::optional<LinePlace> chosen);

// The work window's cell of a line's first character: column, row.
int LineColumn(const LinePlace& place);
int LineRow(const LinePlace& place);

// The way on, for the frame: how to turn the pages of a list of more than
// one, and with a part chosen, how to change it.
std::string PageTitle(std::size_t page, std::size_t pages, bool partChosen);

}  // namespace orvane
