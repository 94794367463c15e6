// Reading a design file.
#include "designfile/design_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <utility>

#include <toml++/toml.h>

#include "design/measured_driver.h"
#include "designfile/file_values.h"
#include "designfile/key_suggestion.h"
#include "designfile/syntax_error_text.h"
#include "designfile/value_units.h"

namespace orvane::designfile {

namespace {

constexpr std::size_t kLargestFile = 1 << 20;

struct Refusal {
    std::string message;
};

std::string Accepted(const FieldInfo& f) { return AcceptedText(f); }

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

// An input in other units than the record's is written to its form's
// decimals: it must be within range as written, too.
double AsShown(const FieldInfo& f, double v) {
    if (f.scale == 1.0 || f.derived) return v;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", f.decimals, v);
    return std::strtod(text, nullptr);
}

std::string ShownNumber(double v) {
    std::string s = NumberText(v);
    if (s.size() > 2 && s.ends_with(".0")) s.resize(s.size() - 2);
    return s;
}

}  // namespace

// The text of a design file as TOML, before any of its values is read.
// The text is kept too: a copy of a TOML tree keeps no line numbers (the
// library copies values without their place in the text), so a refusal is
// worded from a fresh parse.
struct ParsedTree {
    std::string file;
    int lastLine = 1;
    toml::table root;
    std::string text;
};

namespace {

// The TOML of a design file's text; a syntax error in our words, with its
// line and column, and then in the TOML reader's.
toml::table ParsedToml(std::string_view text, const std::string& file) {
    try {
        return toml::parse(text, std::string_view(file));
    } catch (const toml::parse_error& e) {
        const toml::source_position at = e.source().begin;
        throw Refusal{file + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": " +
                      SyntaxErrorText(e.description())};
    }
}

// The bytes a design file may hold, and their TOML; refused as a whole.
ParsedTree ParseTree(std::string_view text, std::string_view fileName) {
    ParsedTree tree{std::string(fileName), 1, {}, {}};
    const std::string& file = tree.file;
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        throw Refusal{file + ":1: empty file; accepted: a design file (format = " +
                      std::to_string(kFormatVersion) + ")"};
    }
    if (text.size() > kLargestFile) {
        throw Refusal{file + ":1: too large for a design file; accepted: up to 1 MiB"};
    }
    const auto zero = text.find('\0');
    if (zero != std::string_view::npos) {
        const auto line = 1 + std::count(text.begin(), text.begin() + zero, '\n');
        throw Refusal{file + ":" + std::to_string(line) +
                      ": not a text file (a zero byte); accepted: a design file"};
    }
    // A missing section is reported at the end of the file, on its last line.
    tree.lastLine = static_cast<int>(std::count(text.begin(), text.end(), '\n')) +
                    (text.ends_with('\n') ? 0 : 1);
    tree.root = ParsedToml(text, file);
    tree.text = text;
    return tree;
}

class DesignReader {
public:
    // The reader works on a tree of its own (a copy, or one parsed for it),
    // so one parse serves any number of reads, each with its own overrides,
    // on any thread.
    DesignReader(const ParsedTree& tree, toml::table root)
        : file_(tree.file), lastLine_(tree.lastLine), root_(std::move(root)) {}

    // `offered`, when a --set switches the layout: the design as the file
    // had it, whose values the new layout's questions offer.
    DesignRecord Read(std::span<const Override> overrides, const DesignRecord* offered = nullptr) {
        for (const Override& o : overrides) ApplyOverride(o);
        if (offered != nullptr) TakeOfferedKeys(overrides, *offered);
        CheckFormat();
        CheckTopLevel();
        for (Section s : kSections) ReadSection(s);
        for (Section s : {Section::kWoofer, Section::kMidrange, Section::kTweeter}) ReadMeasurements(s);
        return record_;
    }

    // What the reader did beyond the file's text, for a line on stderr.
    const std::string& Note() const { return note_; }
    std::vector<std::string> TakeNotes() { return std::move(notes_); }

private:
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

    // An addition's table may be left out of a file; --set gives it one.
    void AddAdditionTable(std::string_view name) {
        for (Section s : kSections) {
            if (IsAdditionTable(s) && SectionName(s) == name && root_.get(name) == nullptr) {
                root_.insert(name, toml::table{});
            }
        }
    }

    void ApplyOverride(const Override& o) {
        const std::string where = "--set " + o.key;
        toml::table* table = &root_;
        std::string_view rest = o.key;
        for (auto dot = rest.find('.'); dot != std::string_view::npos; dot = rest.find('.')) {
            if (table == &root_) AddAdditionTable(rest.substr(0, dot));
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

    // The layout the switches of `overrides` choose takes the keys it asks
    // and the file lacks as its forms offer them when that choice is made:
    // the values the design as the file had it holds. The keys only the old
    // layout asks are left out.
    void TakeOfferedKeys(std::span<const Override> overrides, const DesignRecord& offered) {
        DesignRecord switched = offered;
        std::string switches;
        for (const Override& o : overrides) {
            const FieldInfo* f = LayoutSwitch(o.key);
            if (f == nullptr) continue;
            const toml::node* node = root_.at_path(o.key).node();
            if (node == nullptr) continue;
            f->set(switched, ReadScalar(*f, o.key, *node));
            switches += (switches.empty() ? "--set " : ", ") + o.key + "=" + o.value;
        }
        std::vector<std::string> taken;
        std::vector<std::string> left;
        for (Section s : kSections) {
            toml::node* node = root_.get(SectionName(s));
            toml::table* table = node != nullptr ? node->as_table() : nullptr;
            if (table == nullptr) continue;
            const std::string name(SectionName(s));
            const auto asked = TableFields(s, false, switched);
            for (const FieldInfo* f : asked) {
                if (table->contains(f->key) || IsOptional(*f)) continue;
                const std::string text = ScalarText(*f, ShownValue(*f, offered));
                toml::table value = toml::parse("v = " + text, std::string_view(switches));
                table->insert(f->key, std::move(*value.get("v")));
                taken.push_back(name + "." + std::string(f->key) + " = " + text);
            }
            std::vector<std::string> unasked;
            for (auto&& [key, value] : *table) {
                const auto k = key.str();
                const auto isKey = [&](const FieldInfo* f) { return f->key == k; };
                const auto fields = SectionFields(s, false);
                if (std::none_of(asked.begin(), asked.end(), isKey) &&
                    std::any_of(fields.begin(), fields.end(), isKey)) {
                    unasked.emplace_back(k);
                }
            }
            for (const std::string& k : unasked) {
                table->erase(k);
                left.push_back(name + "." + k);
            }
        }
        if (taken.empty() && left.empty()) return;
        note_ = switches;
        if (!taken.empty()) {
            note_ += ": takes " + Joined(taken) + (taken.size() == 1 ? " as its form offers it"
                                                                      : " as their forms offer them");
        }
        if (!left.empty()) note_ += (taken.empty() ? ": " : "; ") + ("leaves out " + Joined(left));
    }

    static std::string Joined(const std::vector<std::string>& items) {
        std::string text;
        for (const std::string& item : items) {
            if (!text.empty()) text += ", ";
            text += item;
        }
        return text;
    }

    void CheckFormat() {
        const toml::node* format = root_.get("format");
        const std::string accepted = std::to_string(kFormatVersion);
        // The version belongs at the top, where it is looked for.
        if (format == nullptr) {
            CheckTopLevelNames({"format"});
            Refuse(&root_, "format", "missing key", accepted);
        }
        const auto version = format->value<std::int64_t>();
        if (!format->is_integer() || !version) {
            Refuse(format, "format", TypeName(*format) + ", not a version number", accepted);
        }
        if (*version != kFormatVersion) {
            Refuse(format, "format", "version " + std::to_string(*version) + " is not known",
                   accepted);
        }
    }

    // A top-level key that is a misspelling of one of `names`.
    void CheckTopLevelNames(const std::vector<std::string_view>& names) const {
        for (auto&& [key, node] : root_) {
            if (std::find(names.begin(), names.end(), key.str()) != names.end()) continue;
            if (const auto meant = NearestKey(key.str(), names)) {
                throw Refusal{Where(&node) + ": " + std::string(key.str()) +
                              ": unknown key (did you mean " + std::string(*meant) + "?)"};
            }
        }
    }

    void CheckTopLevel() {
        std::string known = "format";
        for (Section s : kSections) {
            known += ", [";
            known += SectionName(s);
            known += ']';
        }
        std::vector<std::string_view> names{"format"};
        for (Section s : kSections) names.push_back(SectionName(s));
        CheckTopLevelNames(names);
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
        std::string shown;  // the value as a message names it, when not its number
        if (node.is_string() && f.unit != FormUnit::kNone) {
            shown = '"' + *node.value<std::string>() + '"';
            v = ReadUnitValue(f, name, node);
        } else if (node.is_integer()) {
            v = static_cast<double>(*node.value<std::int64_t>());
        } else if (node.is_floating_point() && f.kind != ValueKind::kWord &&
                   f.kind != ValueKind::kPolarity) {
            v = *node.value<double>();
        } else {
            const std::string wanted = f.kind == ValueKind::kReal ? "a number" : "a whole number";
            Refuse(&node, name, TypeName(node) + ", not " + wanted, accepted);
        }
        if (shown.empty()) shown = ShownNumber(v);
        if (!std::isfinite(v)) Refuse(&node, name, shown + " is not a finite number", accepted);
        if (!WithinLimits(f, v) || !WithinLimits(f, AsShown(f, v))) {
            Refuse(&node, name, shown + " is refused", accepted);
        }
        return v;
    }

    // A string with a unit ("62 l"), in the unit the form asks.
    double ReadUnitValue(const FieldInfo& f, const std::string& name, const toml::node& node) const {
        const std::string text = *node.value<std::string>();
        const std::optional<UnitText> parsed = ParseUnitText(text);
        const std::string units = AcceptedUnits(f.unit);
        if (!parsed) {
            Refuse(&node, name, '"' + text + "\" is no number with a unit",
                   Accepted(f) + ", or as a string with its unit (" + units + ")");
        }
        const std::optional<double> v = InFormUnit(f.unit, parsed->number, parsed->unit);
        if (!v) Refuse(&node, name, "the unit \"" + parsed->unit + "\" is not known", units);
        return *v;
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
            if (!std::isfinite(v) || !WithinLimits(f, v)) {
                Refuse(&e, name, "holds " + ShownNumber(v), Accepted(f));
            }
            target[i] = v;
        }
    }

    // A key no field of its table has, named where it stands: the first in
    // the file, with the known key it was most likely meant to be.
    void RefuseUnknownKey(const toml::table& table, const std::string& tableName,
                          const std::vector<std::string_view>& known) const {
        const toml::node* first = nullptr;
        std::string_view firstKey;
        for (auto&& [key, node] : table) {
            if (std::find(known.begin(), known.end(), key.str()) != known.end()) continue;
            if (first == nullptr || node.source().begin.line < first->source().begin.line) {
                first = &node;
                firstKey = key.str();
            }
        }
        if (first == nullptr) return;
        const std::string name = tableName.empty() ? std::string(firstKey)
                                                   : tableName + "." + std::string(firstKey);
        if (const auto meant = NearestKey(firstKey, known)) {
            throw Refusal{Where(first) + ": " + name + ": unknown key (did you mean " +
                          std::string(*meant) + "?)"};
        }
        std::string list;
        for (std::string_view k : known) {
            if (!list.empty()) list += ", ";
            list += k;
        }
        Refuse(first, name, "unknown key", list);
    }

    // Keys of a table that no field of its kind has.
    void CheckUnknownKeys(const toml::table& table, const std::string& tableName,
                          const std::vector<const FieldInfo*>& fields, std::string_view extra) const {
        std::vector<std::string_view> known{extra};
        for (const FieldInfo* f : fields) known.push_back(f->key);
        RefuseUnknownKey(table, tableName, known);
    }

    const toml::table& SectionTable(Section s) {
        static const toml::table kNoKeys;  // an addition's table left out sets nothing
        const std::string name(SectionName(s));
        const toml::node* node = root_.get(name);
        if (node == nullptr && IsAdditionTable(s)) return kNoKeys;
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
            if (node == nullptr) {
                // A key misspelled is named where it stands before the one it was meant to be is missed.
                CheckUnknownKeys(table, name, TableFields(s, false, record_), "derived");
                Refuse(&table, key, "missing key", Accepted(f) + " (" + std::string(f.comment) + ")");
            }
            if (f.kind == ValueKind::kText) {
                f.setText(record_, ReadText(f, key, *node));
                continue;
            }
            if (f.kind == ValueKind::kRealArray) {  // only optional arrays are inputs
                ReadArray(f, key, *node);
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
        CheckUnknownKeys(table, name, seen,
                         s == Section::kNetwork ? "stored" : IsAdditionTable(s) ? "" : "derived");
        return inputs;
    }

    // The fingerprint the derived table was saved with.
    std::string SavedFingerprint(Section s, const toml::table& derived) const {
        const std::string key = std::string(SectionName(s)) + ".derived.inputs";
        const toml::node* print = derived.get("inputs");
        if (print == nullptr) {
            CheckUnknownKeys(derived, key.substr(0, key.size() - 7), SectionFields(s, true), "inputs");
            Refuse(&derived, key, "missing key", "the fingerprint the file was saved with");
        }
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
                CheckUnknownKeys(derived, name, fields, "inputs");
                Refuse(&derived, key, "missing key", Accepted(*f));
            }
            if (f->kind == ValueKind::kRealArray) {
                ReadArray(*f, key, *node);
            } else {
                const double v = ReadScalar(*f, key, *node);
                CheckTwin(*f, key, *node, v);
                f->set(record_, v);
            }
        }
        // A section derived afresh may hold the derived values of its other
        // questions (a woofer that was vented); they are left unread.
        std::vector<const FieldInfo*> known = fields;
        if (!allNeeded) known = SectionFields(s, true);
        CheckUnknownKeys(derived, name, known, "inputs");
    }

    // The input a derived twin shows (times the scale, to the form's
    // decimals) is one the input takes, so that the design saves as it loads.
    void CheckTwin(const FieldInfo& twin, const std::string& name, const toml::node& node, double v) const {
        for (const FieldInfo& input : DesignFields()) {
            if (input.derived || input.section != twin.section || input.twinKey != twin.key ||
                !IsPresent(input, record_)) {
                continue;
            }
            if (!WithinLimits(input, AsShown(input, v * input.scale))) {
                Refuse(&node, name, ShownNumber(v) + " is refused", Accepted(twin));
            }
        }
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
        if (s == Section::kConfiguration || IsAdditionTable(s)) return;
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

    DriverMeasurement& MeasurementOf(Section s) {
        if (s == Section::kWoofer) return record_.drivers.woofer.measured;
        if (s == Section::kMidrange) return record_.drivers.midrange.measured;
        return record_.drivers.tweeter.measured;
    }

    // The files a driver's table names, from the design file's folder. A
    // file that is not there is refused by the key that names it; a file
    // the reader refuses, by its own name and line.
    void ReadMeasurements(Section s) {
        DriverMeasurement& m = MeasurementOf(s);
        const toml::table& table = *root_.get(SectionName(s))->as_table();
        const struct {
            const char* key;
            const std::string& name;
            MeasurementLoad (*load)(DriverMeasurement&, const std::filesystem::path&);
            const char* accepted;
        } files[] = {
            {"response_file", m.responseFile, LoadResponseFile, "an FRD file: Hz, dB SPL, degrees"},
            {"impedance_file", m.impedanceFile, LoadImpedanceFile, "a ZMA file: Hz, ohms, degrees"},
        };
        for (const auto& f : files) {
            if (f.name.empty()) continue;
            const std::filesystem::path path = NamedFilePath(file_, f.name);
            const std::string key = std::string(SectionName(s)) + "." + f.key;
            std::error_code ec;
            if (!std::filesystem::is_regular_file(path, ec)) {
                Refuse(table.get(f.key), key, "\"" + f.name + "\" is not there (" + path.string() + ")",
                       f.accepted);
            }
            MeasurementLoad load = f.load(m, path);
            if (load.noPhase) {
                Refuse(table.get("phase"), std::string(SectionName(s)) + ".phase",
                       "\"measured\", and " + f.name + " has no phase column", "\"minimum\"");
            }
            if (!load.error.empty()) throw Refusal{load.error};
            notes_.insert(notes_.end(), load.notes.begin(), load.notes.end());
        }
    }

    std::string file_;
    std::vector<std::string> notes_;
    int lastLine_ = 1;
    std::string note_;
    toml::table root_;
    DesignRecord record_ = BuiltInDesign();
};

}  // namespace

std::optional<Override> ParseOverride(std::string_view text) {
    const auto eq = text.find('=');
    if (eq == std::string_view::npos || eq == 0) return std::nullopt;
    return Override{std::string(text.substr(0, eq)), std::string(text.substr(eq + 1))};
}

namespace {

// The design of a parsed text with the overrides; `root` gives each read a
// tree of its own. A --set that switches the layout reads the file's own
// layout first (with the other settings; a --set of a key only the new
// layout has is refused by the old one, which is then read without them),
// then the new one with the keys it takes from it.
ReadResult ReadTree(const ParsedTree& tree, const std::function<toml::table()>& root,
                    std::span<const Override> overrides) {
    std::vector<Override> others;
    for (const Override& o : overrides) {
        if (LayoutSwitch(o.key) == nullptr) others.push_back(o);
    }
    if (others.size() == overrides.size()) {
        DesignReader reader(tree, root());
        DesignRecord design = reader.Read(overrides);
        return ReadResult{std::move(design), {}, {}, reader.TakeNotes()};
    }
    DesignRecord offered;
    try {
        offered = DesignReader(tree, root()).Read(others);
    } catch (const Refusal&) {
        if (others.empty()) throw;
        offered = DesignReader(tree, root()).Read({});
    }
    DesignReader reader(tree, root());
    DesignRecord design = reader.Read(overrides, &offered);
    return ReadResult{std::move(design), {}, reader.Note(), reader.TakeNotes()};
}

}  // namespace

ParsedDesign ParseDesign(std::string_view text, std::string_view fileName) {
    try {
        return ParsedDesign{std::make_shared<const ParsedTree>(ParseTree(text, fileName)), {}};
    } catch (const Refusal& r) {
        return ParsedDesign{nullptr, r.message};
    }
}

ReadResult ReadParsed(const ParsedDesign& parsed, std::span<const Override> overrides) {
    if (!parsed.tree) return ReadResult{std::nullopt, parsed.error, {}};
    const ParsedTree& tree = *parsed.tree;
    try {
        return ReadTree(tree, [&] { return tree.root; }, overrides);
    } catch (const Refusal&) {
        // Refused the same on the text's own tree, which knows the lines.
    }
    return ReadDesign(tree.text, tree.file, overrides);
}

ReadResult ReadDesign(std::string_view text, std::string_view fileName,
                      std::span<const Override> overrides) {
    try {
        ParsedTree tree = ParseTree(text, fileName);
        // Each read a tree that knows its lines: the first the one parsed.
        bool first = true;
        const auto root = [&] {
            if (!std::exchange(first, false)) return ParsedToml(text, tree.file);
            return std::move(tree.root);
        };
        return ReadTree(tree, root, overrides);
    } catch (const Refusal& r) {
        return ReadResult{std::nullopt, r.message, {}};
    }
}

}  // namespace orvane::designfile
