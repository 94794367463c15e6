#pragma once

// The crossover's parts as a design file stores them: the [network.stored]
// table, written when parts are edited or optimised, holding each part of
// each way (its kind, placement, value, series, and whether it is locked)
// and a fingerprint of the crossover inputs they were made for. The field
// table holds one value a key; a list of parts is a TOML array of tables
// ([[network.stored.parts]]), so it is read and written here.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::designfile {

struct StoredPart {
    std::string way;        // woofer, midrange, tweeter
    std::string kind;       // inductor, capacitor, resistor
    std::string placement;  // series, shunt
    double value = 0.0;     // henry, farad, ohm
    std::string series;     // E6, E12, E24
    bool locked = false;
    friend bool operator==(const StoredPart&, const StoredPart&) = default;
};

struct StoredNetwork {
    std::string inputs;  // the fingerprint of the crossover inputs
    std::vector<StoredPart> parts;  // each way's parts from the amplifier on
    friend bool operator==(const StoredNetwork&, const StoredNetwork&) = default;
};

// The table's text, to follow a design file's text.
std::string StoredNetworkText(const StoredNetwork& network);

struct StoredRead {
    std::optional<StoredNetwork> network;  // none: the file stores no parts
    std::string error;                     // FILE:LINE: key: problem; one line
};

// The stored parts of a design file's text (`fileName` names it in the
// error); a file without [network.stored] stores none.
StoredRead ReadStoredNetwork(std::string_view text, std::string_view fileName);

// The same from a design file on disk; a file that cannot be read is said
// in the error, naming it.
StoredRead LoadStoredNetwork(const std::filesystem::path& path);

// A design file's `text` without its [network.stored] table (and the
// comment lines just above it), then `network`'s table when there is one:
// the parts a save writes are the design's own, whatever the file held
// before. Without a table to take out or to add, the text is as it was.
std::string WithStoredNetwork(std::string_view text, const std::optional<StoredNetwork>& network);

}  // namespace orvane::designfile
