#pragma once

// Design texts for the tests: the built-in design's file with lines swapped,
// and where a line is.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "designfile/design_file.h"

namespace orvane::test {

using LineEdits = std::vector<std::pair<std::string, std::string>>;

// `text` with the first line that equals each `from` replaced by its `to`
// ("" removes the line, a `to` of several lines adds them).
inline std::string Edited(std::string text, const LineEdits& edits) {
    for (const auto& [from, to] : edits) {
        const std::string line = "\n" + from + "\n";
        const auto at = text.find(line);
        EXPECT_NE(at, std::string::npos) << "no line " << from;
        if (at == std::string::npos) continue;
        const std::string replacement = to.empty() ? std::string() : to + "\n";
        text = text.substr(0, at + 1) + replacement + text.substr(at + line.size());
    }
    return text;
}

// The line number of the first line that equals `line`.
inline int LineOf(std::string_view text, std::string_view line) {
    std::string wanted(1, '\n');
    wanted.append(line);
    wanted.push_back('\n');
    const auto at = text.find(wanted);
    EXPECT_NE(at, std::string_view::npos) << "no line " << line;
    int number = 2;
    for (std::size_t i = 0; i < at; ++i) number += text[i] == '\n' ? 1 : 0;
    return number;
}

inline std::string BuiltInText() { return designfile::DesignText(designfile::BuiltInDesign()); }

// The built-in file made two-way as a designer would edit it: the ways, and
// the midrange's lines out (the tweeter then measured from the woofer).
inline const LineEdits kTwoWayEdits = {
    {"ways = 3", "ways = 2"},
    {"midrange_offset = 1.75", ""},
    {"mid_woofer_distance = 8.75", "tweeter_woofer_distance = 7.5"},
    {"mid_tweeter_distance = 5.75", ""}};

inline std::string TwoWayText() { return Edited(BuiltInText(), kTwoWayEdits); }

}  // namespace orvane::test
