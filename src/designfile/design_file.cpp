// Reading a design file.
#include "designfile/design_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include <toml++/toml.h>

#include "designfile/file_values.h"

namespace orvane::designfile {

namespace {

constexpr std::size_t kLargestFile = 1 << 20;

struct Refusal {
    std::string message;
};

std::string Figure(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string Accepted(const FieldInfo& f) {
    const Limits& l = f.limits;
    switch (f.kind) {
        case ValueKind::kPolarity: return "+1 or -1";
        case ValueKind::kChoice: {
            std::string s;
            for (std::size_t i = 0; i < f.choices.size(); ++i) {
                s += (i == 0 ? "" : i + 1 == f.choices.size() ? " or " : ", ");
                s += '"';
                s += f.choices[i];
                s += '"';
            }
            return s;
        }
        case ValueKind::kRealArray:
            return "an array of " + std::to_string(f.arraySize) + " finite numbers";
        case ValueKind::kText: return "a file name in quotes";
        case ValueKind::kFlag: return "true or false";
        case ValueKind::kWord: {
            if (l.allowed.empty()) {
                return "a whole number from " + Figure(l.lowest) + " to " + Figure(l.highest);
            }
            std::string s = "one of";
            for (std::size_t i = 0; i < l.allowed.size(); ++i) {
                s += i == 0 ? " " : ", ";
                s += Figure(l.allowed[i]);
            }
            return s;
        }
        case ValueKind::kReal: break;
    }
    if (l.lowest <= -1e300) return "a finite number";
    const std::string low = (l.lowestOpen ? "a number above " : "a number from ") + Figure(l.lowest);
    if (l.highest >= 1e12) return low + (l.lowestOpen ? "" : " up");
    return low + " to " + Figure(l.highest);
}

std::string TypeName(const toml::node& node) {
    switch (node.type()) {
        case toml::node_type::string: return "a string";
        case toml::node_type::integer: return "an integer";
        case toml::node_type::floating_point: return "a number";
        case toml::node_type::boolean: return "true or false";
        case toml::node_type::array: return "an array";
        case toml::node_type::table: return "a table";
        default: return "a date or time";
    }
}

bool WithinLimits(const FieldInfo& f, double v) {
    const Limits& l = f.limits;
    if (f.kind == ValueKind::kPolarity) return v == 1.0 || v == -1.0;
    if (f.kind == ValueKind::kChoice) return true;
    if (v < l.lowest || (l.lowestOpen && v == l.lowest) || v > l.highest) return false;
    return l.allowed.empty() || std::find(l.allowed.begin(), l.allowed.end(), v) != l.allowed.end();
}

std::string ShownNumber(double v) {
    std::string s = NumberText(v);
    if (s.size() > 2 && s.ends_with(".0")) s.resize(s.size() - 2);
    return s;
}

class DesignReader {
public:
    explicit DesignReader(std::string_view fileName) : file_(fileName) {}

    DesignRecord Read(std::string_view text, std::span<const Override> overrides) {
        CheckBytes(text);
        // A missing section is reported at the end of the file, on its last line.
        lastLine_ = static_cast<int>(std::count(text.begin(), text.end(), '\n')) +
                    (text.ends_with('\n') ? 0 : 1);
        try {
            root_ = toml::parse(text, std::string_view(file_));
        } catch (const toml::parse_error& e) {
            throw Refusal{file_ + ":" + std::to_string(e.source().begin.line) +
                          ": not a design file: " + std::string(e.description())};
        }
        for (const Override& o : overrides) ApplyOverride(o);
        CheckFormat();
        CheckTopLevel();
        for (Section s : kSections) ReadSection(s);
        return record_;
    }

private:
    void CheckBytes(std::string_view text) {
        if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
            throw Refusal{file_ + ":1: empty file; accepted: a design file (format = " +
                          std::to_string(kFormatVersion) + ")"};
        }
        if (text.size() > kLargestFile) {
            throw Refusal{file_ + ":1: too large for a design file; accepted: up to 1 MiB"};
        }
        const auto zero = text.find('\0');
        if (zero != std::string_view::npos) {
            const auto line = 1 + std::count(text.begin(), text.begin() + zero, '\n');
            throw Refusal{file_ + ":" + std::to_string(line) +
                          ": not a text file (a zero byte); accepted: a design file"};
        }
    }

    std::string Where(const toml::node* node) const {
        if (node == nullptr) return file_ + ":" + std::to_string(lastLine_);
        const toml::source_region& src = node->source();
        if (src.path && src.path->starts_with("--set")) return *src.path;
        return file_ + ":" + std::to_string(std::max<int>(1, static_cast<int>(src.begin.line)));
    }

    [[noreturn]] void Refuse(const toml::node* at, const std::string& key,
                             const std::string& problem, const std::string& accepted) const {
        throw Refusal{Where(at) + ": " + key + ": " + problem + "; accepted: " + accepted};
    }

    void ApplyOverride(const Override& o) {
        const std::string where = "--set " + o.key;
        toml::table* table = &root_;
        std::string_view rest = o.key;
        for (auto dot = rest.find('.'); dot != std::string_view::npos; dot = rest.find('.')) {
            // A section of optional keys may be set on a file that leaves it out.
            if (table == &root_ && rest.substr(0, dot) == SectionName(Section::kNetwork) &&
                table->get(rest.substr(0, dot)) == nullptr) {
                table->insert(rest.substr(0, dot), toml::table{});
            }
            toml::node* next = table->get(rest.substr(0, dot));
            table = next != nullptr ? next->as_table() : nullptr;
            if (table == nullptr) {
                throw Refusal{where + ": no such key; accepted: a key of the design file, as "
                                      "section.key"};
            }
            rest.remove_prefix(dot + 1);
        }
        if (rest.empty() || table == &root_) {
            throw Refusal{where + ": no such key; accepted: a key of the design file, as "
                                  "section.key"};
        }
        toml::table value;
        try {
            value = toml::parse("v = " + o.value, std::string_view(where));
        } catch (const toml::parse_error&) {
            // A bare word is taken as the string it spells: --set woofer.system=closed.
            std::ostringstream quoted;
            quoted << toml::value<std::string>(o.value);
            value = toml::parse("v = " + quoted.str(), std::string_view(where));
        }
        toml::node* v = value.get("v");
        if (v == nullptr) throw Refusal{where + ": no value; accepted: KEY=VALUE"};
        table->insert_or_assign(rest, std::move(*v));
    }

    void CheckFormat() {
        const toml::node* format = root_.get("format");
        const std::string accepted = std::to_string(kFormatVersion);
        // The version belongs at the top, where it is looked for.
        if (format == nullptr) Refuse(&root_, "format", "missing key", accepted);
        const auto version = format->value<std::int64_t>();
        if (!format->is_integer() || !version) {
            Refuse(format, "format", TypeName(*format) + ", not a version number", accepted);
        }
        if (*version != kFormatVersion) {
            Refuse(format, "format", "version " + std::to_string(*version) + " is not known",
                   accepted);
        }
    }

    void CheckTopLevel() {
        std::string known = "format";
        for (Section s : kSections) {
            known += ", [";
            known += SectionName(s);
            known += ']';
        }
        for (auto&& [key, node] : root_) {
            const std::string_view k = key.str();
            const bool isSection = std::any_of(std::begin(kSections), std::end(kSections),
                                               [&](Section s) { return SectionName(s) == k; });
            if (k == "format") continue;
            if (!isSection) Refuse(&node, std::string(k), "unknown key", known);
            if (!node.is_table()) {
                Refuse(&node, std::string(k), TypeName(node) + ", not a section",
                       std::string(k) + " as a [section]");
            }
        }
    }

    double ReadScalar(const FieldInfo& f, const std::string& name, const toml::node& node) const {
        const std::string accepted = Accepted(f);
        if (f.kind == ValueKind::kFlag) {
            if (!node.is_boolean()) Refuse(&node, name, TypeName(node) + ", not true or false", accepted);
            return *node.value<bool>() ? 1.0 : 0.0;
        }
        if (f.kind == ValueKind::kChoice) {
            const auto text = node.value<std::string>();
            if (!node.is_string() || !text) Refuse(&node, name, TypeName(node) + ", not a name", accepted);
            const auto at = std::find(f.choices.begin(), f.choices.end(), *text);
            if (at == f.choices.end()) Refuse(&node, name, "\"" + *text + "\" is not known", accepted);
            return static_cast<double>(at - f.choices.begin());
        }
        double v = 0.0;
        if (node.is_integer()) {
            v = static_cast<double>(*node.value<std::int64_t>());
        } else if (node.is_floating_point() && f.kind != ValueKind::kWord &&
                   f.kind != ValueKind::kPolarity) {
            v = *node.value<double>();
        } else {
            const std::string wanted = f.kind == ValueKind::kReal ? "a number" : "a whole number";
            Refuse(&node, name, TypeName(node) + ", not " + wanted, accepted);
        }
        if (!std::isfinite(v)) Refuse(&node, name, ShownNumber(v) + " is not a finite number", accepted);
        if (!WithinLimits(f, v)) Refuse(&node, name, ShownNumber(v) + " is refused", accepted);
        return v;
    }

    std::string ReadText(const FieldInfo& f, const std::string& name, const toml::node& node) const {
        const auto text = node.value<std::string>();
        if (!node.is_string() || !text) Refuse(&node, name, TypeName(node) + ", not a text", Accepted(f));
        return *text;
    }

    void ReadArray(const FieldInfo& f, const std::string& name, const toml::node& node) {
        const toml::array* a = node.as_array();
        if (a == nullptr || a->size() != static_cast<std::size_t>(f.arraySize)) {
            Refuse(&node, name, a == nullptr ? TypeName(node) + ", not an array"
                                             : std::to_string(a->size()) + " numbers",
                   Accepted(f));
        }
        std::span<double> target = f.array(record_);
        for (std::size_t i = 0; i < a->size(); ++i) {
            const toml::node& e = *a->get(i);
            if (!e.is_number()) Refuse(&e, name, "holds " + TypeName(e), Accepted(f));
            const double v = e.is_integer() ? static_cast<double>(*e.value<std::int64_t>())
                                            : *e.value<double>();
            if (!std::isfinite(v)) Refuse(&e, name, "holds " + ShownNumber(v), Accepted(f));
            target[i] = v;
        }
    }

    // Keys of a table that no field of its kind has.
    void CheckUnknownKeys(const toml::table& table, const std::string& tableName,
                          const std::vector<const FieldInfo*>& fields, std::string_view extra) {
        std::string known(extra);
        for (const FieldInfo* f : fields) known += ", " + std::string(f->key);
        for (auto&& [key, node] : table) {
            const std::string_view k = key.str();
            if (k == extra) continue;
            const bool isField = std::any_of(fields.begin(), fields.end(),
                                             [&](const FieldInfo* f) { return f->key == k; });
            if (!isField) Refuse(&node, tableName + "." + std::string(k), "unknown key", known);
        }
    }

    const toml::table& SectionTable(Section s) {
        static const toml::table kLeftOut;
        const std::string name(SectionName(s));
        const toml::node* node = root_.get(name);
        if (node == nullptr && OptionalSection(s)) return kLeftOut;
        if (node == nullptr) Refuse(nullptr, "[" + name + "]", "missing section", "the section [" + name + "]");
        return *node->as_table();
    }

    InputValues ReadInputs(Section s, const toml::table& table) {
        const std::string name(SectionName(s));
        InputValues inputs;
        std::vector<const FieldInfo*> seen;
        for (const FieldInfo& f : DesignFields()) {
            // Presence is asked as the keys come: the keys that decide it
            // (the woofer's box, the ways and the layout) come first.
            if (f.section != s || f.derived || !IsPresent(f, record_)) continue;
            const std::string key = name + "." + std::string(f.key);
            const toml::node* node = table.get(f.key);
            seen.push_back(&f);
            if (node == nullptr && IsOptional(f)) continue;
            if (node == nullptr) Refuse(&table, key, "missing key", Accepted(f) + " (" + std::string(f.comment) + ")");
            if (f.kind == ValueKind::kText) {
                f.setText(record_, ReadText(f, key, *node));
                continue;
            }
            const double v = ReadScalar(f, key, *node);
            if (IsOptional(f)) {
                f.set(record_, v);
                continue;
            }
            if (f.scale == 1.0 && Applies(f, record_)) f.set(record_, v);
            inputs.emplace_back(&f, v);
        }
        // [network] holds the stored parts' table too (stored_parts.h).
        CheckUnknownKeys(table, name, seen, s == Section::kNetwork ? "stored" : "derived");
        return inputs;
    }

    // The fingerprint the derived table was saved with.
    std::string SavedFingerprint(Section s, const toml::table& derived) const {
        const std::string key = std::string(SectionName(s)) + ".derived.inputs";
        const toml::node* print = derived.get("inputs");
        if (print == nullptr) Refuse(&derived, key, "missing key", "the fingerprint the file was saved with");
        const auto text = print->value<std::string>();
        if (!print->is_string() || !text) Refuse(print, key, TypeName(*print) + ", not a fingerprint", "a string");
        return *text;
    }

    // The derived table's values go into the record. While the inputs are
    // the ones it was saved with, every value must be there; otherwise the
    // section is derived afresh and a value left out keeps the built-in one.
    void ReadDerived(Section s, const toml::table& derived, bool allNeeded) {
        const std::string name = std::string(SectionName(s)) + ".derived";
        const auto fields = TableFields(s, true, record_);
        for (const FieldInfo* f : fields) {
            const std::string key = name + "." + std::string(f->key);
            const toml::node* node = derived.get(f->key);
            if (node == nullptr) {
                if (!allNeeded) continue;
                Refuse(&derived, key, "missing key", Accepted(*f));
            }
            if (f->kind == ValueKind::kRealArray) {
                ReadArray(*f, key, *node);
            } else {
                f->set(record_, ReadScalar(*f, key, *node));
            }
        }
        // A section derived afresh may hold the derived values of its other
        // questions (a woofer that was vented); they are left unread.
        std::vector<const FieldInfo*> known = fields;
        if (!allNeeded) known = SectionFields(s, true);
        CheckUnknownKeys(derived, name, known, "inputs");
    }

    // An input in other units than the record's keeps its exact derived twin
    // unless it was changed.
    void ApplyScaledInputs(const InputValues& inputs, bool haveDerived) {
        for (const auto& [f, shown] : inputs) {
            if (f->scale == 1.0) continue;
            if (haveDerived && shown == ShownValue(*f, record_)) continue;
            f->set(record_, shown / f->scale);
        }
    }

    void CheckAcross(Section s, const toml::table& table) {
        for (const CrossCheck& c : CheckAcrossKeys(s, record_)) {
            const toml::node* node = table.get(c.key);
            Refuse(node != nullptr ? node : &table,
                   std::string(SectionName(s)) + "." + std::string(c.key),
                   node == nullptr      ? std::string("refused")
                   : node->is_boolean() ? std::string(*node->value<bool>() ? "true" : "false") + " is refused"
                                        : ShownNumber(node->value<double>().value_or(0.0)) + " is refused",
                   c.accepted);
        }
    }

    void ReadSection(Section s) {
        const toml::table& table = SectionTable(s);
        InputValues inputs = ReadInputs(s, table);
        if (s == Section::kConfiguration || OptionalSection(s)) return;
        const toml::node* derivedNode = table.get("derived");
        if (derivedNode != nullptr && !derivedNode->is_table()) {
            Refuse(derivedNode, std::string(SectionName(s)) + ".derived",
                   TypeName(*derivedNode) + ", not a table", "a derived table");
        }
        const toml::table* derived = derivedNode != nullptr ? derivedNode->as_table() : nullptr;
        const bool unchanged = derived != nullptr &&
                               SavedFingerprint(s, *derived) == InputsFingerprint(s, inputs, record_);
        if (derived != nullptr) ReadDerived(s, *derived, unchanged);
        ApplyScaledInputs(inputs, derived != nullptr);
        CheckAcross(s, table);
        if (unchanged) return;
        if (!DeriveAsForm(s, record_)) {
            Refuse(&table, std::string(SectionName(s)),
                   "the design meets a singular matrix (MatInv)", "another type or spread");
        }
    }

    std::string file_;
    int lastLine_ = 1;
    toml::table root_;
    DesignRecord record_ = BuiltInDesign();
};

}  // namespace

std::optional<Override> ParseOverride(std::string_view text) {
    const auto eq = text.find('=');
    if (eq == std::string_view::npos || eq == 0) return std::nullopt;
    return Override{std::string(text.substr(0, eq)), std::string(text.substr(eq + 1))};
}

ReadResult ReadDesign(std::string_view text, std::string_view fileName,
                      std::span<const Override> overrides) {
    try {
        return ReadResult{DesignReader(fileName).Read(text, overrides), {}};
    } catch (const Refusal& r) {
        return ReadResult{std::nullopt, r.message};
    }
}

}  // namespace orvane::designfile
