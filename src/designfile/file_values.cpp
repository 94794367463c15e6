#include "designfile/file_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "designfile/fingerprint.h"

namespace orvane::designfile {

std::string NumberText(double v) {
    char text[40];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    std::string s(text, end);
    if (std::isfinite(v) && s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

std::string ScalarText(const FieldInfo& field, double value) {
    switch (field.kind) {
        case ValueKind::kChoice: {
            const auto index = static_cast<std::size_t>(value);
            const std::string_view name =
                index < field.choices.size() ? field.choices[index] : std::string_view("?");
            std::string quoted(1, '"');
            quoted += name;
            quoted += '"';
            return quoted;
        }
        case ValueKind::kWord:
        case ValueKind::kPolarity: return std::to_string(static_cast<long long>(value));
        default: return NumberText(value);
    }
}

std::string ArrayText(std::span<const double> values) {
    std::string s = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) s += ", ";
        s += NumberText(values[i]);
    }
    return s + "]";
}

std::string ValueText(const FieldInfo& field, const DesignRecord& record) {
    if (field.kind == ValueKind::kText) return TextValue(field.getText(record));
    if (field.kind == ValueKind::kRealArray) {
        // The accessor hands out a span into the record, which is only read here.
        const auto values = field.array(const_cast<DesignRecord&>(record));
        return ArrayText(values.first(static_cast<std::size_t>(field.arraySize)));
    }
    return ScalarText(field, field.derived ? field.get(record) : ShownValue(field, record));
}

std::string TextValue(const std::string& text) {
    std::string quoted(1, '"');
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

double ShownValue(const FieldInfo& field, const DesignRecord& record) {
    const double recordValue = field.get(record);
    if (field.scale == 1.0) return recordValue;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", field.decimals, recordValue * field.scale);
    return std::strtod(text, nullptr);
}

bool IsPresent(const FieldInfo& field, const DesignRecord& record) {
    return !field.present || field.present(record);
}

bool IsWritten(const FieldInfo& field, const DesignRecord& record) {
    return IsPresent(field, record) && (!IsOptional(field) || field.isSet(record));
}

bool Applies(const FieldInfo& field, const DesignRecord& record) {
    return !field.applies || field.applies(record);
}

std::vector<const FieldInfo*> SectionFields(Section section, bool derived) {
    std::vector<const FieldInfo*> fields;
    for (const FieldInfo& f : DesignFields()) {
        if (f.section == section && f.derived == derived) fields.push_back(&f);
    }
    return fields;
}

std::vector<const FieldInfo*> TableFields(Section section, bool derived,
                                          const DesignRecord& record) {
    std::vector<const FieldInfo*> fields;
    for (const FieldInfo& f : DesignFields()) {
        if (f.section == section && f.derived == derived && IsPresent(f, record)) {
            fields.push_back(&f);
        }
    }
    return fields;
}

std::string InputsFingerprint(Section section, const InputValues& inputs,
                              const DesignRecord& record) {
    std::string text(SectionName(section));
    text += '\n';
    if (FollowsConfiguration(section)) {
        text += "ways=" + std::to_string(record.threeWay) + " layout=" +
                std::to_string(record.dAppolito) + "\n";
    }
    for (const auto& [field, value] : inputs) {
        text += std::string(field->key) + "=" + ScalarText(*field, value) + "\n";
    }
    return Fingerprint(text);
}

}  // namespace orvane::designfile
