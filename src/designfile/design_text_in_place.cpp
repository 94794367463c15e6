// Saving over a design file's own text: the values that changed are
// rewritten where they stand, and everything else of the file stays.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <toml++/toml.h>

#include "designfile/design_file.h"
#include "designfile/file_values.h"
#include "designfile/value_units.h"

namespace orvane::designfile {

namespace {

// Byte offsets of the positions the TOML reader gives (lines from 1,
// columns from 1 in code points; a byte-order mark is not counted).
class TextPositions {
public:
    explicit TextPositions(std::string_view text) : text_(text) {
        starts_.push_back(text.starts_with("\xEF\xBB\xBF") ? 3 : 0);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') starts_.push_back(i + 1);
        }
    }

    std::size_t Offset(const toml::source_position& at) const {
        const std::size_t line = std::clamp<std::size_t>(at.line, 1, starts_.size());
        std::size_t offset = starts_[line - 1];
        for (std::size_t column = 1; column < at.column && offset < text_.size(); ++column) {
            ++offset;  // past the first byte of a code point, then its continuation bytes
            while (offset < text_.size() && (static_cast<unsigned char>(text_[offset]) & 0xC0) == 0x80) {
                ++offset;
            }
        }
        return offset;
    }

    std::size_t LineStart(std::size_t offset) const {
        const auto at = text_.rfind('\n', offset == 0 ? 0 : offset - 1);
        return offset == 0 || at == std::string_view::npos ? 0 : at + 1;
    }

    // Just past the line's end (its '\n'), or the text's end.
    std::size_t LineEnd(std::size_t offset) const {
        const auto at = text_.find('\n', offset);
        return at == std::string_view::npos ? text_.size() : at + 1;
    }

    std::size_t LineStartOf(std::size_t line) const {
        return starts_[std::clamp<std::size_t>(line, 1, starts_.size()) - 1];
    }

private:
    std::string_view text_;
    std::vector<std::size_t> starts_;
};

// One change to the text: [begin, end) replaced by `text` (an insertion
// where begin == end).
struct TextEdit {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string text;
};

// The edits applied, in the order of their places; nothing where two overlap.
std::optional<std::string> Applied(std::string_view base, std::vector<TextEdit> edits) {
    std::stable_sort(edits.begin(), edits.end(),
                     [](const TextEdit& a, const TextEdit& b) { return a.begin < b.begin; });
    std::string out;
    std::size_t at = 0;
    for (const TextEdit& e : edits) {
        if (e.begin < at || e.end < e.begin) return std::nullopt;
        out.append(base.substr(at, e.begin - at));
        out += e.text;
        at = e.end;
    }
    out.append(base.substr(at));
    return out;
}

bool OnlyBlanks(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

// What a table holds under `key`: the key (for its place) and its value.
struct Entry {
    const toml::key* key = nullptr;
    const toml::node* node = nullptr;
};

Entry Find(const toml::table& table, std::string_view key) {
    for (auto&& [k, node] : table) {
        if (k.str() == key) return {&k, &node};
    }
    return {};
}

// The fields of one table that a file of the record holds, in file order.
std::vector<const FieldInfo*> WrittenFields(Section s, bool derived, const DesignRecord& record) {
    std::vector<const FieldInfo*> fields;
    for (const FieldInfo* f : TableFields(s, derived, record)) {
        if (IsWritten(*f, record)) fields.push_back(f);
    }
    return fields;
}

const FieldInfo* PresentField(Section s, bool derived, std::string_view key, const DesignRecord& record) {
    for (const FieldInfo* f : WrittenFields(s, derived, record)) {
        if (f->key == key) return f;
    }
    return nullptr;
}

// A value of the file as a number in the units the reader takes it in (a
// choice as its index); nothing for a value the reader would not take.
std::optional<double> FileValue(const FieldInfo& f, const toml::node& node) {
    if (const auto n = node.value_exact<std::int64_t>()) return static_cast<double>(*n);
    if (const auto v = node.value_exact<double>()) return *v;
    const auto text = node.value_exact<std::string>();
    if (!text) return std::nullopt;
    if (f.kind == ValueKind::kChoice) {
        const auto at = std::find(f.choices.begin(), f.choices.end(), *text);
        if (at == f.choices.end()) return std::nullopt;
        return static_cast<double>(at - f.choices.begin());
    }
    const auto parsed = ParseUnitText(*text);
    if (!parsed) return std::nullopt;
    return InFormUnit(f.unit, parsed->number, parsed->unit);
}

// A value of the file as the writer would write what it holds.
std::optional<std::string> FileValueText(const FieldInfo& f, const toml::node& node) {
    if (f.kind != ValueKind::kRealArray) {
        const auto v = FileValue(f, node);
        return v ? std::optional(ScalarText(f, *v)) : std::nullopt;
    }
    const toml::array* a = node.as_array();
    if (a == nullptr) return std::nullopt;
    std::vector<double> values;
    for (const toml::node& e : *a) {
        const auto v = FileValue(f, e);
        if (!v) return std::nullopt;
        values.push_back(*v);
    }
    return ArrayText(values);
}

class InPlaceWriter {
public:
    InPlaceWriter(std::string_view base, const toml::table& root, const DesignRecord& baseline,
                  const DesignRecord& design, bool everySection)
        : base_(base), positions_(base), root_(root), baseline_(baseline), design_(design),
          everySection_(everySection),
          newLine_(base.find("\r\n") != std::string_view::npos ? "\r\n" : "\n") {}

    std::optional<std::string> Text() {
        for (Section s : kSections) {
            if (everySection_ || SectionChanged(s)) WriteSection(s);
        }
        if (!ok_) return std::nullopt;
        return Applied(base_, edits_);
    }

private:
    // Whether anything the file holds of the section differs: a value, a
    // key, or the ways and layout its fingerprint follows.
    bool SectionChanged(Section s) const {
        if (FollowsConfiguration(s) && (design_.threeWay != baseline_.threeWay ||
                                        design_.dAppolito != baseline_.dAppolito)) {
            return true;
        }
        for (bool derived : {false, true}) {
            const auto now = WrittenFields(s, derived, design_);
            const auto was = WrittenFields(s, derived, baseline_);
            if (now.size() != was.size()) return true;
            for (std::size_t i = 0; i < now.size(); ++i) {
                if (now[i]->key != was[i]->key ||
                    ValueText(*now[i], design_) != ValueText(*was[i], baseline_)) {
                    return true;
                }
            }
        }
        return false;
    }

    const toml::table* TableOf(const toml::node* node) {
        const toml::table* table = node != nullptr ? node->as_table() : nullptr;
        // A table written inline has no lines of its own to edit; one the
        // reader made up has no place at all. Either way the text is made
        // afresh. (Where another shape misleads the edits, the text read
        // back is not the design, and the same follows.)
        if (table == nullptr || table->is_inline() || table->source().begin.line == 0) ok_ = false;
        return ok_ ? table : nullptr;
    }

    void WriteSection(Section s) {
        const toml::node* node = root_.get(SectionName(s));
        if (node == nullptr && IsAdditionTable(s)) {
            // An addition's table the file did not have: a new table at its end.
            const std::string table = AdditionTableText(s, design_);
            if (!table.empty()) AddAtEnd(table);
            return;
        }
        const toml::table* table = TableOf(node);
        if (table == nullptr) return;
        const InputValues saved = WriteInputs(s, *table);
        if (s == Section::kConfiguration || IsAdditionTable(s)) return;
        const std::string fingerprint = InputsFingerprint(s, saved, design_);
        const toml::node* derived = table->get("derived");
        if (derived == nullptr) {
            // Left out by the designer: it stays out unless the design needs it.
            if (everySection_) AddAtEnd(DerivedTableText(s, fingerprint, design_));
            return;
        }
        if (const toml::table* d = TableOf(derived)) WriteDerived(s, *d, fingerprint);
    }

    // The inputs the design asks, each kept where it stands unless its value
    // changed; gives the values the file then holds, for the fingerprint.
    InputValues WriteInputs(Section s, const toml::table& table) {
        InputValues saved;
        const auto fields = WrittenFields(s, false, design_);
        for (const FieldInfo* f : fields) {
            const Entry entry = Find(table, f->key);
            // Optional keys take no part in the fingerprint.
            const bool printed = !IsOptional(*f);
            const bool scalar = f->kind != ValueKind::kText && f->kind != ValueKind::kRealArray;
            const double shown = scalar ? ShownValue(*f, design_) : 0.0;
            if (entry.node == nullptr) {
                AddToTable(table, FieldText(*f, design_));
                if (printed) saved.emplace_back(f, shown);
                continue;
            }
            const FieldInfo* was = PresentField(s, false, f->key, baseline_);
            if (was != nullptr && ValueText(*was, baseline_) == ValueText(*f, design_)) {
                // Its fingerprint is of the value as the file writes it.
                if (printed) saved.emplace_back(f, FileValue(*f, *entry.node).value_or(shown));
            } else {
                Replace(*entry.node, ValueInItsUnit(*f, *entry.node));
                if (printed) saved.emplace_back(f, shown);
            }
        }
        RemoveOthers(s, false, table, fields, IsAdditionTable(s) ? "" : "derived");
        return saved;
    }

    // The derived values exactly as the design holds them: with the
    // fingerprint of the inputs as saved they load as they stand.
    void WriteDerived(Section s, const toml::table& table, const std::string& fingerprint) {
        const Entry print = Find(table, "inputs");
        if (print.node == nullptr) {
            AddToTable(table, FingerprintText(fingerprint));
        } else if (print.node->value_exact<std::string>() != fingerprint) {
            Replace(*print.node, ScalarQuoted(fingerprint));
        }
        const auto fields = WrittenFields(s, true, design_);
        for (const FieldInfo* f : fields) {
            const Entry entry = Find(table, f->key);
            if (entry.node == nullptr) {
                AddToTable(table, FieldText(*f, design_));
            } else if (FileValueText(*f, *entry.node) != ValueText(*f, design_)) {
                Replace(*entry.node, ValueText(*f, design_));
            }
        }
        RemoveOthers(s, true, table, fields, "inputs");
    }

    static std::string ScalarQuoted(const std::string& text) { return '"' + text + '"'; }

    // A changed value as the file wrote it: in its unit where it had one.
    std::string ValueInItsUnit(const FieldInfo& f, const toml::node& node) const {
        const auto text = node.value_exact<std::string>();
        if (text && f.unit != FormUnit::kNone) {
            if (const auto as = ParseUnitText(*text)) {
                const auto written = TextInUnit(f.unit, ShownValue(f, design_), *as);
                if (written) return ScalarQuoted(*written);
            }
        }
        return ValueText(f, design_);
    }

    // The keys of a table the design does not have (a vented box's keys in
    // a closed one), taken out with the writer's comment line above them.
    void RemoveOthers(Section s, bool derived, const toml::table& table,
                      const std::vector<const FieldInfo*>& fields, std::string_view extra) {
        for (auto&& [key, node] : table) {
            const std::string_view k = key.str();
            if (k == extra) continue;
            if (std::any_of(fields.begin(), fields.end(), [&](const FieldInfo* f) { return f->key == k; })) {
                continue;
            }
            const FieldInfo* was = PresentField(s, derived, k, baseline_);
            Remove(key, node, was != nullptr ? "# " + CommentText(*was) : std::string());
        }
    }

    void Replace(const toml::node& node, std::string text) {
        const std::size_t begin = positions_.Offset(node.source().begin);
        const std::size_t end = positions_.Offset(node.source().end);
        if (node.source().begin.line == 0 || end <= begin) {
            ok_ = false;
            return;
        }
        edits_.push_back({begin, end, std::move(text)});
    }

    void Remove(const toml::key& key, const toml::node& node, const std::string& comment) {
        std::size_t begin = positions_.Offset(key.source().begin);
        const std::size_t valueEnd = positions_.Offset(node.source().end);
        const std::size_t lineStart = positions_.LineStart(begin);
        std::size_t end = positions_.LineEnd(valueEnd == 0 ? 0 : valueEnd - 1);
        const std::string_view after = base_.substr(valueEnd, end - valueEnd);
        const auto comment_at = after.find('#');
        const std::string_view rest = after.substr(0, comment_at);
        if (key.source().begin.line == 0 || !OnlyBlanks(base_.substr(lineStart, begin - lineStart)) ||
            rest.find_first_not_of(" \t\r\n") != std::string_view::npos) {
            ok_ = false;  // the key shares its line with another
            return;
        }
        begin = lineStart;
        // The writer's own comment above the key goes with it; the designer's stays.
        if (begin > 0 && !comment.empty()) {
            const std::size_t above = positions_.LineStart(begin - 1);
            std::string_view line = base_.substr(above, begin - above);
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
            if (line == comment) begin = above;
        }
        edits_.push_back({begin, end, {}});
    }

    // A key new to a table, after the table's last key.
    void AddToTable(const toml::table& table, const std::string& text) {
        std::size_t lastLine = table.source().begin.line;
        for (auto&& [key, node] : table) {
            const toml::table* sub = node.as_table();
            if ((sub != nullptr && !sub->is_inline()) || node.is_array_of_tables()) continue;
            lastLine = std::max<std::size_t>(lastLine, node.source().end.line);
        }
        const std::size_t at = positions_.LineEnd(positions_.LineStartOf(lastLine));
        const bool needsNewLine = at == base_.size() && !base_.ends_with('\n');
        edits_.push_back({at, at, InFileLines((needsNewLine ? "\n" : "") + text)});
    }

    // A table new to the file, at its end.
    void AddAtEnd(const std::string& text) {
        const std::size_t at = base_.size();
        edits_.push_back({at, at, InFileLines((base_.ends_with('\n') ? "\n" : "\n\n") + text)});
    }

    // New lines end as the file's lines do ("\r\n" in a file written so).
    std::string InFileLines(const std::string& text) const {
        std::string out;
        for (char c : text) {
            if (c == '\n') {
                out += newLine_;
            } else {
                out += c;
            }
        }
        return out;
    }

    std::string_view base_;
    TextPositions positions_;
    const toml::table& root_;
    const DesignRecord& baseline_;
    const DesignRecord& design_;
    bool everySection_;
    std::string newLine_;
    bool ok_ = true;
    std::vector<TextEdit> edits_;
};

}  // namespace

std::string DesignTextOver(const DesignRecord& record, std::string_view base,
                           std::string_view fileName) {
    const std::string wanted = DesignText(record);
    const ReadResult baseline = ReadDesign(base, fileName);
    if (!baseline.design) return wanted;
    toml::table root;
    try {
        root = toml::parse(base);
    } catch (const toml::parse_error&) {
        return wanted;
    }
    // The text must load back as the design bit for bit: first with only the
    // sections that changed rewritten, then with every section.
    for (bool everySection : {false, true}) {
        const std::optional<std::string> text =
            InPlaceWriter(base, root, *baseline.design, record, everySection).Text();
        if (!text) continue;
        const ReadResult back = ReadDesign(*text, fileName);
        if (back.design && DesignText(*back.design) == wanted) return *text;
    }
    return wanted;
}

}  // namespace orvane::designfile
