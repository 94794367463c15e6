#include "export/batch_lines.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "export/curve_files.h"

namespace orvane::exporting {

namespace {

constexpr long kMostSweepPoints = 1000000;

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && Blank(text[at])) ++at;
        if (at == text.size() || text[at] == '#') break;
        const std::size_t end = std::min(text.size(), text.find_first_of(" \t\r", at));
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

std::optional<double> Number(std::string_view text) {
    double v = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

std::optional<long> Count(std::string_view text) {
    long v = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (std::size_t colon = text.find(':'); colon != std::string_view::npos; colon = text.find(':')) {
        fields.push_back(text.substr(0, colon));
        text.remove_prefix(colon + 1);
    }
    fields.push_back(text);
    return fields;
}

// Point k of n from start to stop: computed from the ends each time, so the
// last point is stop itself and no step's rounding adds up.
double LinearPoint(double start, double stop, long k, long n) {
    if (k == n - 1) return stop;
    return start + (stop - start) * static_cast<double>(k) / static_cast<double>(n - 1);
}
double LogPoint(double start, double stop, long k, long n) {
    if (k == n - 1) return stop;
    return start * std::exp(std::log(stop / start) * static_cast<double>(k) / static_cast<double>(n - 1));
}

}  // namespace

std::optional<BatchDesign> ParseBatchLine(std::string_view text, long number) {
    const std::vector<std::string_view> words = Words(text);
    if (words.empty()) return std::nullopt;
    BatchDesign design{number, {}, {}};
    for (std::string_view word : words) {
        const std::optional<designfile::Override> o = designfile::ParseOverride(word);
        if (!o) {
            design.error = std::string(word) + ": needs KEY=VALUE";
            return design;
        }
        const auto same = [&](const designfile::Override& d) { return d.key == o->key; };
        if (std::any_of(design.overrides.begin(), design.overrides.end(), same)) {
            design.error = o->key + ": set twice on the line";
            return design;
        }
        design.overrides.push_back(*o);
    }
    return design;
}

std::variant<SweepAxis, std::string> ParseSweepAxis(std::string_view text) {
    const std::string usage = "needs KEY=START:STOP:POINTS or KEY=log:START:STOP:POINTS";
    const std::optional<designfile::Override> o = designfile::ParseOverride(text);
    if (!o) return usage;
    std::vector<std::string_view> fields = Fields(o->value);
    const bool log = !fields.empty() && fields.front() == "log";
    if (log) fields.erase(fields.begin());
    if (fields.size() != 3) return usage;
    const std::optional<double> start = Number(fields[0]);
    const std::optional<double> stop = Number(fields[1]);
    const std::optional<long> points = Count(fields[2]);
    if (!start || !stop) return "START and STOP need finite numbers";
    if (!points || *points < 1 || *points > kMostSweepPoints) {
        return "POINTS needs a whole number from 1 to " + std::to_string(kMostSweepPoints);
    }
    if (*points == 1 && *start != *stop) return "one point needs START equal to STOP";
    if (log && (*start <= 0.0 || *stop <= 0.0)) return "a log sweep needs START and STOP above 0";
    SweepAxis axis{o->key, {}};
    for (long k = 0; k < *points; ++k) {
        axis.values.push_back(log ? LogPoint(*start, *stop, k, *points)
                                  : LinearPoint(*start, *stop, k, *points));
    }
    return axis;
}

long SweepDesigns(const std::vector<SweepAxis>& axes) {
    long designs = 1;
    for (const SweepAxis& axis : axes) {
        const long n = static_cast<long>(axis.values.size());
        designs = designs > kMostSweepDesigns / n ? kMostSweepDesigns + 1 : designs * n;
    }
    return designs;
}

BatchDesign SweepDesign(const std::vector<SweepAxis>& axes, long number) {
    BatchDesign design{number, std::vector<designfile::Override>(axes.size()), {}};
    long rest = number - 1;
    for (std::size_t a = axes.size(); a-- > 0;) {
        const long n = static_cast<long>(axes[a].values.size());
        design.overrides[a] = {axes[a].key, ExactNumber(axes[a].values[static_cast<std::size_t>(rest % n)])};
        rest /= n;
    }
    return design;
}

std::vector<designfile::Override> CombinedOverrides(const std::vector<designfile::Override>& run,
                                                    const std::vector<designfile::Override>& own) {
    std::vector<designfile::Override> combined = run;
    for (const designfile::Override& o : own) {
        const auto same = [&](const designfile::Override& c) { return c.key == o.key; };
        const auto at = std::find_if(combined.begin(), combined.end(), same);
        if (at != combined.end()) {
            at->value = o.value;
        } else {
            combined.push_back(o);
        }
    }
    return combined;
}

}  // namespace orvane::exporting
