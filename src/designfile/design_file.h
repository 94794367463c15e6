#pragma once

// Design files: one design as a TOML text meant to be read, edited by hand,
// diffed and shared. Reading refuses a whole file at its first problem, with
// one message naming the file, the line, the key and what it accepts.

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "designfile/design_fields.h"
#include "designfile/stored_parts.h"
#include "files/file_writer.h"

namespace orvane::designfile {

inline constexpr int kFormatVersion = 1;

// The text of a design file holding the record's design.
std::string DesignText(const DesignRecord& record);

// The same made from `base`, the text of the file the design was loaded
// from, for a file edited by hand to keep its text: only the values that
// differ from the file's design are rewritten, where they stand (a value
// written with a unit in its unit); a key new to its table goes at the end
// of it, a new table at the end of the file, and a key the design no longer
// has is taken out. Comments, blank lines, key order and the way unchanged
// numbers are written stay, and the design unchanged gives `base` itself.
// The text is read back before it is given: where it would not load as the
// design bit for bit (or `base` holds no design), the values are all
// rewritten where they stand, and failing that the text is DesignText's.
// `fileName` is the file's: the measurement files it names are read from its
// folder when the text is read back.
std::string DesignTextOver(const DesignRecord& record, std::string_view base,
                           std::string_view fileName = "the file");

// A value given for one key on a command line ("woofer.q", "0.4"); the
// section may be a derived table ("woofer.derived.resonance").
struct Override {
    std::string key;
    std::string value;
};

// Splits "KEY=VALUE"; nothing when there is no '=' or no key.
std::optional<Override> ParseOverride(std::string_view text);

struct ReadResult {
    std::optional<DesignRecord> design;  // the built-in design with the file's design on it
    std::string error;                   // the refusal when there is no design
    // What the reading took beyond the file's text (the keys a --set that
    // switches the layout took as the forms offer them), for one line on
    // stderr; empty when nothing.
    std::string note;
    // What the measurement files' readers said of files they read
    // (repeated frequencies dropped), each "FILE:LINE: ...".
    std::vector<std::string> notes{};
};

// The input field whose key ("woofer.system") decides which keys a design
// file holds (the woofer's box, the number of ways, the layout); nothing for
// any other key.
const FieldInfo* LayoutSwitch(std::string_view key);

// Reads a design from `text`; `fileName` names it in messages, and its
// folder is where the measurement files it names are read from. Overrides
// are applied to the file's keys before anything is read, and refused as a
// file's value would be.
ReadResult ReadDesign(std::string_view text, std::string_view fileName,
                      std::span<const Override> overrides = {});

// The same from a file on disk; a file that cannot be read is refused with
// a message naming it.
ReadResult LoadDesignFile(const std::filesystem::path& path,
                          std::span<const Override> overrides = {});

// Where a file a design file names (a measurement) is: a relative name, kept
// in the file as written, is taken from the design file's folder, so that a
// design and its measurements move together.
std::filesystem::path NamedFilePath(const std::filesystem::path& designFile,
                                    std::string_view written);

// A design file's text parsed once, to be read any number of times, each
// read with its own overrides on a copy of the parse, on any thread (a batch
// of designs from one file). Parsing refuses only what no overrides could
// mend: an empty or binary file, or one that is not TOML.
struct ParsedTree;
struct ParsedDesign {
    std::shared_ptr<const ParsedTree> tree;  // none when refused
    std::string error;                       // the refusal when there is no tree
};
ParsedDesign ParseDesign(std::string_view text, std::string_view fileName);
ParsedDesign ParseDesignFile(const std::filesystem::path& path);

// What ReadDesign gives for the parsed text with these overrides.
ReadResult ReadParsed(const ParsedDesign& parsed, std::span<const Override> overrides = {});

// Writes the design to `path` as a design file is written (through a
// symbolic link, whole or not at all); what failed, or nothing. A design
// loaded from a file (`loadedFrom`, read again now) is written over that
// file's text (DesignTextOver); without one, or when it cannot be read, the
// text is DesignText's. The crossover's stored parts written are `stored`
// (none: the file keeps no [network.stored] table, whatever it held).
std::optional<files::WriteFailure> SaveDesignFile(
    const std::filesystem::path& path, const DesignRecord& design,
    const std::optional<std::filesystem::path>& loadedFrom = std::nullopt,
    const std::optional<StoredNetwork>& stored = std::nullopt);

}  // namespace orvane::designfile
