#pragma once

// The one place where design-file keys meet the design record: every key of
// a design file, its unit, its accepted values and how it reads and writes
// the record, and what each form derives from its inputs. Everything else of
// the design files works on this table and knows nothing of the record's
// layout.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/design.h"

namespace orvane::designfile {

// The record the keys map onto.
using DesignRecord = Design;

// The sections of a design file, in file order. Each section but the
// configuration is one form; its derived values live in [section.derived].
enum class Section {
    kConfiguration,
    kWoofer,
    kMidrange,
    kTweeter,
    kTwoWay,
    kThreeWay,
    kGeometry,
    kDsp,
    kDirectivity,
    kNetwork,
    kTolerance,
    kOptimize,
};
inline constexpr Section kSections[] = {Section::kConfiguration, Section::kWoofer,
                                        Section::kMidrange,      Section::kTweeter,
                                        Section::kTwoWay,        Section::kThreeWay,
                                        Section::kGeometry,      Section::kDsp,
                                        Section::kDirectivity,   Section::kNetwork,
                                        Section::kTolerance,     Section::kOptimize};

// A table of the additions to the classic design: every key optional, no
// derived table, and the whole table left out of a file that sets none of
// its keys (so a classic design saves as it always did).
bool IsAdditionTable(Section section);

std::string_view SectionName(Section section);
// The comment line written above a section's table.
std::string_view SectionComment(Section section);

enum class ValueKind {
    kReal,       // a TOML float (an integer is taken too)
    kWord,       // a TOML integer
    kPolarity,   // +1 or -1
    kChoice,     // one of `choices`; the record holds its index
    kRealArray,  // a TOML array of `arraySize` floats
    kText,       // a TOML string, kept as written (a file name); always optional
    kFlag,       // a TOML boolean, true or false; the record holds 1 or 0
};

// The unit a form asks an input in, which a file may give in another unit
// of the same kind ("62 l" for a volume asked in cubic feet).
enum class FormUnit { kNone, kHertz, kInches, kFeet, kCubicFeet };

// What a real, a word or each number of an array may be. `lowestOpen` and
// `highestOpen` make a bound strict; `allowed`, when not empty, lists the
// only values a word may take.
struct Limits {
    double lowest = -1e12;
    bool lowestOpen = false;
    double highest = 1e12;
    bool highestOpen = false;
    std::vector<double> allowed;
};

// Tells from the record, as far as it has been read, whether a key belongs to
// the file (the woofer's box, the number of ways and the layout decide which
// questions the forms ask).
using Presence = std::function<bool(const DesignRecord&)>;

// One key of a design file and the record field it stands for. An input
// (`derived` false) is in its section's table, in the units its form shows
// (`scale` file units per record unit); a derived value is in the section's
// derived table, in the record's own units. An input with a scale other than
// 1 names the derived key that keeps its record value (`twinKey`), so that a
// design loads back bit for bit, and is shown to the form's `decimals`.
//
// An optional key (`isSet` given) may be left out of a file: the record then
// keeps the built-in design's value, which stands for "not set", and the key
// is written only while `isSet` says the record has a value, so a design
// that sets none saves as it did before the key existed. Optional keys are
// inputs in the units of the record (scale 1) and take no part in the
// section's fingerprint: nothing the forms derive follows from them.
struct FieldInfo {
    Section section;
    std::string_view key;
    bool derived = false;
    std::string_view comment;  // unit and meaning, the comment line above the key
    ValueKind kind = ValueKind::kReal;
    Limits limits;
    double scale = 1.0;
    std::string_view twinKey;
    int decimals = 0;
    std::vector<std::string_view> choices;
    int arraySize = 0;
    FormUnit unit = FormUnit::kNone;  // an input's form unit, where it has one
    Presence present;  // empty: always in the file
    // Whether the value read goes into the record; empty: always. The
    // crossover order is in both crossover sections and is the one of the
    // section in use.
    Presence applies;
    // The value in record units; arrays through `array`.
    std::function<double(const DesignRecord&)> get;
    std::function<void(DesignRecord&, double)> set;
    std::function<std::span<double>(DesignRecord&)> array;
    // Optional keys: whether the record has a value (see above).
    std::function<bool(const DesignRecord&)> isSet;
    // Text keys: the value; an empty text is "not set".
    std::function<std::string(const DesignRecord&)> getText;
    std::function<void(DesignRecord&, std::string)> setText;
};

// What a key accepts, as the file's comments and the reader's messages say
// it ("a number from 1e-30 to below 1e12").
std::string AcceptedText(const FieldInfo& field);

// The comment line above a key: its unit and meaning, and for a real or an
// array the values it accepts.
std::string CommentText(const FieldInfo& field);

// Whether `value` (a number the file gives, in the file's units; each number
// of an array) is one the key accepts. A choice is judged by its name.
bool WithinLimits(const FieldInfo& field, double value);

// Whether a key may be left out of a file.
inline bool IsOptional(const FieldInfo& field) { return static_cast<bool>(field.isSet); }

// Every field, sections in file order, the keys that decide presence first
// within their section.
const std::vector<FieldInfo>& DesignFields();

// The built-in design, the base a file is read onto.
DesignRecord BuiltInDesign();

// Runs the design rules the section's form runs after its questions (box,
// roll-off and crossover polynomials, the three-way design, the layout's
// zero lengths: the derivations of design/), as if the inputs now in the
// record had been typed into it. A crossover section runs its design only
// when it is the one in use (the number of ways). Gives false when the
// three-way design meets a singular matrix, which the form would end the
// program on.
[[nodiscard]] bool DeriveAsForm(Section section, DesignRecord& record);

// Whether a section's questions and derived values follow the number of ways
// and the layout, so that a change of those derives the section afresh.
bool FollowsConfiguration(Section section);

// Whether the crossover section is the one the number of ways uses.
bool CrossoverInUse(Section section, const DesignRecord& record);

// The checks of the forms that take more than one key: gives the offending
// key and the accepted values, or nothing.
struct CrossCheck {
    Section section;
    std::string_view key;
    std::string accepted;
};
std::vector<CrossCheck> CheckAcrossKeys(Section section, const DesignRecord& record);

// Copies the design (everything a file holds) from one record into another.
void CopyDesign(const DesignRecord& from, DesignRecord& to);

}  // namespace orvane::designfile
