#include "designfile/stored_parts.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <toml++/toml.h>

#include "designfile/file_values.h"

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

}  // namespace orvane::designfile
