// Every part of a design reaches its file: a change anywhere in the record,
// whether to an answer of a form or to a value derived from the answers,
// changes the text that is saved (and so makes the program ask to save it),
// and the fingerprint that guards the derived values is FNV-1a as published.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "designfile/design_file.h"
#include "designfile/fingerprint.h"

namespace orvane::designfile {
namespace {

TEST(DesignText, AChangeToAnyPartOfTheDesignChangesTheFile) {
    const DesignRecord original = BuiltInDesign();
    const std::string originalText = DesignText(original);
    const struct {
        const char* what;
        std::function<void(DesignRecord&)> apply;
    } edits[] = {
        {"ways", [](DesignRecord& d) { d.threeWay = false; }},
        {"arrangement", [](DesignRecord& d) { d.dAppolito = true; }},
        {"boundary", [](DesignRecord& d) { d.circularBoundary = true; }},
        {"driver answer", [](DesignRecord& d) { d.drivers.midrange.pistonRadius = 0.2; }},
        {"enclosure", [](DesignRecord& d) { d.drivers.woofer.vented = Enclosure::kClosed; }},
        {"polarity", [](DesignRecord& d) { d.drivers.tweeter.polarity = -1.0; }},
        {"derived driver polynomial", [](DesignRecord& d) { d.drivers.tweeterBoxPoly[1] = 1.5; }},
        {"derived resonance", [](DesignRecord& d) { d.drivers.woofer.resonance = 24.0; }},
        {"crossover type", [](DesignRecord& d) { d.crossover.twoWayType = TwoWayType::kCompromise; }},
        {"crossover frequency", [](DesignRecord& d) { d.crossover.threeWayLowFrequency = 250.0; }},
        {"derived crossover gain", [](DesignRecord& d) { d.crossover.threeWayParallelGain = 1.0; }},
        {"geometry", [](DesignRecord& d) { d.geometry.listenerDistance = 9.0; }},
    };
    for (const auto& e : edits) {
        DesignRecord edited = original;
        e.apply(edited);
        EXPECT_NE(DesignText(edited), originalText) << e.what;
    }
    EXPECT_EQ(DesignText(BuiltInDesign()), originalText) << "the same design wrote another text";
}

// The published FNV-1a 64-bit test vectors: a fingerprint saved by one build
// must match in every other.
TEST(Fingerprint, IsSixtyFourBitFnv1a) {
    EXPECT_EQ(Fingerprint(""), "cbf29ce484222325");
    EXPECT_EQ(Fingerprint("a"), "af63dc4c8601ec8c");
    EXPECT_EQ(Fingerprint("foobar"), "85944171f73967e8");
}

}  // namespace
}  // namespace orvane::designfile
