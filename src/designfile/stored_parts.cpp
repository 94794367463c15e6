#include "designfile/stored_parts.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <toml++/toml.h>

#include "designfile/file_values.h"
#include "files/whole_file.h"

namespace orvane::designfile {

namespace {

constexpr std::array<std::string_view, 3> kWays = {"woofer", "midrange", "tweeter"};
constexpr std::array<std::string_view, 3> kKinds = {"inductor", "capacitor", "resistor"};
constexpr std::array<std::string_view, 2> kPlacements = {"series", "shunt"};
constexpr std::array<std::string_view, 3> kSeries = {"E6", "E12", "E24"};

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string Choices(std::span<const std::string_view> words) {
    std::string out;
    for (std::string_view w : words) {
        if (!out.empty()) out += ", ";
        out += w;
    }
    return out;
}

// A table header's name as written between its brackets, without blanks
// ("network.stored" for "[ network . stored ]  # parts"); empty for any
// other line.
std::string HeaderName(std::string_view line) {
    std::string name;
    for (char c : line.substr(0, line.find('#'))) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') name += c;
    }
    if (name.empty() || name.front() != '[') return {};
    return name;
}

bool IsStoredHeader(std::string_view header) {
    return header == "[network.stored]" || header == "[[network.stored.parts]]";
}

bool IsCommentOrBlank(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t\r\n");
    return first == std::string_view::npos || line[first] == '#';
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end == std::string_view::npos ? text.size() : end + 1));
        text.remove_prefix(lines.back().size());
    }
    return lines;
}

// The comments and blank lines right above line `i` (what a table's header
// has written above it), set to `to`.
void MarkLeadIn(const std::vector<std::string_view>& lines, std::vector<bool>& dropped, std::size_t i,
                bool to) {
    for (std::size_t k = i; k > 0 && IsCommentOrBlank(lines[k - 1]); --k) dropped[k - 1] = to;
}

// The text without the stored table's lines: from its headers, with the
// comments that lead up to them, to the next table's header, whose own
// comments stay. Nothing when the text holds no such table.
std::optional<std::string> WithoutStoredTable(std::string_view text) {
    const std::vector<std::string_view> lines = Lines(text);
    std::vector<bool> dropped(lines.size(), false);
    bool inStored = false;
    bool any = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string header = HeaderName(lines[i]);
        if (!header.empty()) {
            const bool stored = IsStoredHeader(header);
            if (stored || inStored) MarkLeadIn(lines, dropped, i, stored);
            inStored = stored;
            any = any || stored;
        }
        if (inStored) dropped[i] = true;
    }
    if (!any) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!dropped[i]) out += lines[i];
    }
    return out;
}

struct Refusal {
    std::string text;
};

class PartsReader {
public:
    explicit PartsReader(std::string_view fileName) : file_(fileName) {}

    [[noreturn]] void Refuse(const toml::node* at, const std::string& key,
                             const std::string& problem) const {
        const int line = at == nullptr ? 1 : std::max<int>(1, static_cast<int>(at->source().begin.line));
        throw Refusal{file_ + ":" + std::to_string(line) + ": " + key + ": " + problem};
    }

    std::string Word(const toml::table& t, std::string_view key, const std::string& name,
                     std::span<const std::string_view> accepted) const {
        const toml::node* n = t.get(key);
        const std::string full = name + "." + std::string(key);
        if (n == nullptr) Refuse(&t, full, "missing key; accepted: " + Choices(accepted));
        const auto text = n->value<std::string>();
        if (!n->is_string() || !text ||
            std::find(accepted.begin(), accepted.end(), *text) == accepted.end()) {
            Refuse(n, full, "not one of " + Choices(accepted));
        }
        return *text;
    }

    StoredPart Part(const toml::node& node, const std::string& name) const {
        const toml::table* t = node.as_table();
        if (t == nullptr) Refuse(&node, name, "not a table of a part");
        StoredPart p;
        p.way = Word(*t, "way", name, kWays);
        p.kind = Word(*t, "kind", name, kKinds);
        p.placement = Word(*t, "placement", name, kPlacements);
        p.series = Word(*t, "series", name, kSeries);
        const toml::node* v = t->get("value");
        if (v == nullptr || !v->is_number()) Refuse(v ? v : t, name + ".value", "not a number");
        p.value = v->is_integer() ? static_cast<double>(*v->value<std::int64_t>()) : *v->value<double>();
        if (!(p.value > 0.0) || !std::isfinite(p.value)) {
            Refuse(v, name + ".value", "not a finite value above 0");
        }
        const toml::node* l = t->get("locked");
        if (l != nullptr && !l->is_boolean()) Refuse(l, name + ".locked", "not true or false");
        p.locked = l != nullptr && *l->value<bool>();
        for (auto&& [key, n] : *t) {
            const std::string_view k = key.str();
            if (k != "way" && k != "kind" && k != "placement" && k != "series" && k != "value" &&
                k != "locked") {
                Refuse(&n, name + "." + std::string(k),
                       "unknown key; accepted: way, kind, placement, value, series, locked");
            }
        }
        return p;
    }

    StoredNetwork Read(const toml::table& stored) const {
        StoredNetwork network;
        const toml::node* inputs = stored.get("inputs");
        if (inputs == nullptr || !inputs->is_string()) {
            Refuse(inputs ? inputs : &stored, "network.stored.inputs", "not a fingerprint");
        }
        network.inputs = *inputs->value<std::string>();
        const toml::node* parts = stored.get("parts");
        if (parts == nullptr || !parts->is_array()) {
            Refuse(parts ? parts : &stored, "network.stored.parts", "not an array of parts");
        }
        const toml::array& a = *parts->as_array();
        for (std::size_t i = 0; i < a.size(); ++i) {
            network.parts.push_back(
                Part(*a.get(i), "network.stored.parts[" + std::to_string(i + 1) + "]"));
        }
        for (auto&& [key, n] : stored) {
            if (key.str() != "inputs" && key.str() != "parts") {
                Refuse(&n, "network.stored." + std::string(key.str()), "unknown key; accepted: inputs, parts");
            }
        }
        return network;
    }

private:
    std::string file_;
};

}  // namespace

std::string StoredNetworkText(const StoredNetwork& network) {
    std::string out =
        "\n# The crossover's parts, each way's from the amplifier on, and a fingerprint of\n"
        "# the crossover they were made for: while it matches, the parts are taken as\n"
        "# they stand; a part that is locked keeps its value when parts are optimised.\n"
        "[network.stored]\n"
        "inputs = " + Quoted(network.inputs) + "\n";
    for (const StoredPart& p : network.parts) {
        out += "\n[[network.stored.parts]]\nway = " + Quoted(p.way) + "\nkind = " + Quoted(p.kind) +
               "\nplacement = " + Quoted(p.placement) + "\nvalue = " + NumberText(p.value) +
               "\nseries = " + Quoted(p.series) + "\nlocked = " + (p.locked ? "true" : "false") +
               "\n";
    }
    return out;
}

StoredRead ReadStoredNetwork(std::string_view text, std::string_view fileName) {
    StoredRead read;
    try {
        const toml::table root = toml::parse(text, fileName);
        const toml::node* network = root.get("network");
        const toml::node* stored = network && network->is_table() ? network->as_table()->get("stored") : nullptr;
        if (stored == nullptr) return read;
        PartsReader reader(fileName);
        if (!stored->is_table()) reader.Refuse(stored, "network.stored", "not a table");
        read.network = reader.Read(*stored->as_table());
    } catch (const toml::parse_error& e) {
        read.error = std::string(fileName) + ":" + std::to_string(e.source().begin.line) +
                     ": not a design file: " + std::string(e.description());
    } catch (const Refusal& r) {
        read.error = r.text;
    }
    return read;
}

StoredRead LoadStoredNetwork(const std::filesystem::path& path) {
    const files::FileText file = files::ReadWholeFile(path);
    if (!file.text) {
        StoredRead read;
        read.error = path.string() + ": " + file.error;
        return read;
    }
    return ReadStoredNetwork(*file.text, path.string());
}

std::string WithStoredNetwork(std::string_view text, const std::optional<StoredNetwork>& network) {
    const std::optional<std::string> without = WithoutStoredTable(text);
    if (!without && !network) return std::string(text);
    std::string out = without.value_or(std::string(text));
    // One line end before the table's own blank line, however the text ended.
    while (out.ends_with("\n\n")) out.pop_back();
    if (!out.empty() && !out.ends_with('\n')) out += '\n';
    if (network) out += StoredNetworkText(*network);
    return out;
}

}  // namespace orvane::designfile
