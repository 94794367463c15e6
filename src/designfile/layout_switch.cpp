// Which keys switch the layout of a design file.
#include <vector>

#include "designfile/design_file.h"
#include "designfile/file_values.h"

namespace orvane::designfile {

namespace {

// The values a choice or a small whole number may take.
std::vector<double> Alternatives(const FieldInfo& f) {
    if (f.kind == ValueKind::kChoice) {
        std::vector<double> values;
        for (std::size_t i = 0; i < f.choices.size(); ++i) values.push_back(static_cast<double>(i));
        return values;
    }
    if (f.kind != ValueKind::kWord) return {};
    if (!f.limits.allowed.empty()) return f.limits.allowed;
    constexpr double kMostValues = 16;
    if (f.limits.highest - f.limits.lowest > kMostValues) return {};
    std::vector<double> values;
    for (double v = f.limits.lowest; v <= f.limits.highest; ++v) values.push_back(v);
    return values;
}

std::vector<bool> Presences(const DesignRecord& record) {
    std::vector<bool> present;
    for (const FieldInfo& f : DesignFields()) present.push_back(IsPresent(f, record));
    return present;
}

// Whether the field's values change which keys the file holds, tried on
// the built-in design; worked out from the field table, so that a key added
// to it that decides presence switches the layout too.
bool DecidesPresence(const FieldInfo& f) {
    if (f.derived) return false;
    const std::vector<double> values = Alternatives(f);
    std::vector<bool> first;
    for (double v : values) {
        DesignRecord record = BuiltInDesign();
        f.set(record, v);
        const std::vector<bool> present = Presences(record);
        if (first.empty()) {
            first = present;
        } else if (present != first) {
            return true;
        }
    }
    return false;
}

const std::vector<const FieldInfo*>& Switches() {
    static const std::vector<const FieldInfo*> switches = [] {
        std::vector<const FieldInfo*> found;
        for (const FieldInfo& f : DesignFields()) {
            if (DecidesPresence(f)) found.push_back(&f);
        }
        return found;
    }();
    return switches;
}

}  // namespace

const FieldInfo* LayoutSwitch(std::string_view key) {
    for (const FieldInfo* f : Switches()) {
        const std::string_view section = SectionName(f->section);
        if (key.size() == section.size() + 1 + f->key.size() && key.starts_with(section) &&
            key[section.size()] == '.' && key.ends_with(f->key)) {
            return f;
        }
    }
    return nullptr;
}

}  // namespace orvane::designfile
