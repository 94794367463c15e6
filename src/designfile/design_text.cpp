// Writing a design file.
#include <algorithm>
#include <vector>

#include "designfile/design_file.h"
#include "designfile/file_values.h"

namespace orvane::designfile {

namespace {

constexpr const char* kHeader =
    "# Orvane design file.\n"
    "#\n"
    "# Each [section] holds what its form asks, in the units the form shows; edit\n"
    "# these values as you would type them into the form. Each [section.derived]\n"
    "# table holds what the program keeps and derives from them (polynomials,\n"
    "# lengths in feet, fractions) and `inputs`, a fingerprint of the section's\n"
    "# inputs as they were saved. While the fingerprint matches the inputs, the\n"
    "# derived values are taken exactly as they stand, so a design loads back bit\n"
    "# for bit. When an input has been changed, its section is derived afresh, as\n"
    "# if the inputs had been typed into the form (for an input in other units\n"
    "# than the program keeps, the changed value itself replaces its derived\n"
    "# twin). A derived table may be left out: its section is then derived from\n"
    "# its inputs, starting from the built-in design.\n"
    "\n"
    "# version of this file's layout\n";

void WriteField(std::string& out, const FieldInfo& f, DesignRecord& record) {
    out += "# " + CommentText(f) + "\n";
    out += std::string(f.key) + " = ";
    if (f.kind == ValueKind::kText) {
        out += TextValue(f.getText(record));
    } else if (f.kind == ValueKind::kRealArray) {
        out += ArrayText(f.array(record).first(static_cast<std::size_t>(f.arraySize)));
    } else {
        out += ScalarText(f, f.derived ? f.get(record) : ShownValue(f, record));
    }
    out += "\n";
}

// An addition's table, when the design sets any of its keys.
void WriteAdditionTable(std::string& out, Section section, DesignRecord& record) {
    const auto fields = TableFields(section, false, record);
    if (std::none_of(fields.begin(), fields.end(), [&](const FieldInfo* f) { return f->isSet(record); })) {
        return;
    }
    out += "\n# " + std::string(SectionComment(section)) + "\n[" + std::string(SectionName(section)) + "]\n";
    for (const FieldInfo* f : fields) {
        if (f->isSet(record)) WriteField(out, *f, record);
    }
}

void WriteSection(std::string& out, Section section, DesignRecord& record) {
    if (IsAdditionTable(section)) {
        WriteAdditionTable(out, section, record);
        return;
    }
    const std::string name(SectionName(section));
    out += "\n# " + std::string(SectionComment(section)) + "\n[" + name + "]\n";
    InputValues inputs;
    for (const FieldInfo* f : TableFields(section, false, record)) {
        if (IsOptional(*f)) {
            if (f->isSet(record)) WriteField(out, *f, record);
            continue;
        }
        WriteField(out, *f, record);
        inputs.emplace_back(f, ShownValue(*f, record));
    }
    const auto derived = TableFields(section, true, record);
    if (section == Section::kConfiguration) return;
    out += "\n[" + name + ".derived]\n";
    out += "# fingerprint of the inputs above as saved\n";
    out += "inputs = \"" + InputsFingerprint(section, inputs, record) + "\"\n";
    for (const FieldInfo* f : derived) WriteField(out, *f, record);
}

}  // namespace

std::string DesignText(const DesignRecord& design) {
    DesignRecord record = design;  // the array accessors hand out spans into it
    std::string out = kHeader;
    out += "format = " + std::to_string(kFormatVersion) + "\n";
    for (Section section : kSections) WriteSection(out, section, record);
    return out;
}

}  // namespace orvane::designfile
