// Writing a design file.
#include <algorithm>
#include <vector>

#include "designfile/design_file.h"
#include "designfile/file_values.h"
#include "designfile/value_units.h"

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
    "#\n"
    "# A value with a unit may also be given as a string of its number and unit\n"
    "# (\"62 l\", \"21 cm\", \"3 m\"); it is converted to the unit the form shows,\n"
    "# and saving keeps it in the unit it is written in. The units:\n";

constexpr const char* kHeaderEnd =
    "#\n"
    "# Saving a design opened from this file rewrites only the values that\n"
    "# changed, where they stand: comments, blank lines and the order of the\n"
    "# keys stay as they are.\n"
    "\n"
    "# version of this file's layout\n";

void WriteSection(std::string& out, Section section, const DesignRecord& record) {
    if (IsAdditionTable(section)) {
        const std::string table = AdditionTableText(section, record);
        if (!table.empty()) out += "\n" + table;
        return;
    }
    const std::string name(SectionName(section));
    out += "\n# " + std::string(SectionComment(section)) + "\n[" + name + "]\n";
    InputValues inputs;
    for (const FieldInfo* f : TableFields(section, false, record)) {
        if (IsOptional(*f)) {
            if (f->isSet(record)) out += FieldText(*f, record);
            continue;
        }
        out += FieldText(*f, record);
        inputs.emplace_back(f, ShownValue(*f, record));
    }
    if (section == Section::kConfiguration) return;
    out += "\n" + DerivedTableText(section, InputsFingerprint(section, inputs, record), record);
}

}  // namespace

std::string FieldText(const FieldInfo& field, const DesignRecord& record) {
    return "# " + CommentText(field) + "\n" + std::string(field.key) + " = " +
           ValueText(field, record) + "\n";
}

std::string AdditionTableText(Section section, const DesignRecord& record) {
    const auto fields = TableFields(section, false, record);
    if (std::none_of(fields.begin(), fields.end(), [&](const FieldInfo* f) { return f->isSet(record); })) {
        return {};
    }
    std::string out = "# " + std::string(SectionComment(section)) + "\n[" + std::string(SectionName(section)) + "]\n";
    for (const FieldInfo* f : fields) {
        if (f->isSet(record)) out += FieldText(*f, record);
    }
    return out;
}

std::string FingerprintText(const std::string& fingerprint) {
    return "# fingerprint of the inputs above as saved\ninputs = \"" + fingerprint + "\"\n";
}

std::string DerivedTableText(Section section, const std::string& fingerprint,
                             const DesignRecord& record) {
    std::string out = "[" + std::string(SectionName(section)) + ".derived]\n";
    out += FingerprintText(fingerprint);
    for (const FieldInfo* f : TableFields(section, true, record)) out += FieldText(*f, record);
    return out;
}

std::string DesignText(const DesignRecord& design) {
    std::string out = kHeader + UnitsComment() + kHeaderEnd;
    out += "format = " + std::to_string(kFormatVersion) + "\n";
    for (Section section : kSections) WriteSection(out, section, design);
    return out;
}

}  // namespace orvane::designfile
