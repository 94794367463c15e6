#pragma once

// How the values of the field table look in a file: the number texts, the
// value an input shows, which keys a record's design has, and the
// fingerprint of a section's inputs. Shared by reading and writing, so that
// what is written is what is read back.

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "designfile/design_fields.h"

namespace orvane::designfile {

// The shortest text that reads back as exactly `v`, with ".0" on whole
// numbers so that TOML keeps it a float.
std::string NumberText(double v);

// The TOML text of a scalar value as the file holds it (for a choice, its name).
std::string ScalarText(const FieldInfo& field, double value);
std::string ArrayText(std::span<const double> values);
// A text as a TOML string, quoted and escaped, reading back as exactly `text`.
std::string TextValue(const std::string& text);

// The TOML text of a field's value as a file holds it: an input as its form
// shows it, a derived value (or array) exactly.
std::string ValueText(const FieldInfo& field, const DesignRecord& record);

// A key as the writer writes it: its comment line, then `key = value`.
std::string FieldText(const FieldInfo& field, const DesignRecord& record);

// An addition's table as the writer writes it, its comment line first;
// empty when the design sets none of its keys.
std::string AdditionTableText(Section section, const DesignRecord& record);

// The fingerprint's comment and line in a derived table.
std::string FingerprintText(const std::string& fingerprint);

// A section's derived table as the writer writes it, header first.
std::string DerivedTableText(Section section, const std::string& fingerprint,
                             const DesignRecord& record);

// An input as the file shows it: the record value, or where a scale applies
// the record value times the scale rounded to the digits its form shows (the
// exact value is in the derived table).
double ShownValue(const FieldInfo& field, const DesignRecord& record);

bool IsPresent(const FieldInfo& field, const DesignRecord& record);
bool Applies(const FieldInfo& field, const DesignRecord& record);
// Whether a file of the record's design holds the field: present, and for an
// optional key, set.
bool IsWritten(const FieldInfo& field, const DesignRecord& record);

// Every field of one table of a section, whatever the design.
std::vector<const FieldInfo*> SectionFields(Section section, bool derived);

// The fields of one table of a section (its inputs, or its derived table)
// that the record's design has, in file order.
std::vector<const FieldInfo*> TableFields(Section section, bool derived,
                                          const DesignRecord& record);

// The fingerprint of a section's inputs, from their values as the file shows
// them, and of the ways and layout for a section that follows them. The
// inputs are the section's required keys; optional keys are left out.
using InputValues = std::vector<std::pair<const FieldInfo*, double>>;
std::string InputsFingerprint(Section section, const InputValues& inputs,
                              const DesignRecord& record);

}  // namespace orvane::designfile
