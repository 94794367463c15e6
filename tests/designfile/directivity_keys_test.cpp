// The [directivity] table: a settings section of optional keys, left out of
// a file that sets none of them, read and written back when one is set,
// refused as any key's value is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designfile/design_file.h"
#include "support/design_text.h"

namespace orvane::designfile {
namespace {

using test::BuiltInText;
using test::LineOf;

const std::string kSection =
    "\n# Directivity graphs of the Tools window\n[directivity]\n"
    "# Hz, offered by the horizontal polar; left out: the pOlar prompt's\n"
    "polar_frequency = 1500.0\n"
    "# dB below the loudest angle the polar map's 3 dB bands span (3 to 42); left out: 30\n"
    "map_range_db = 24.0\n";

TEST(DirectivityKeys, LeftOutNotSetAndSetWrittenBack) {
    const ReadResult plain = ReadDesign(BuiltInText(), "design.toml");
    ASSERT_TRUE(plain.design) << plain.error;
    EXPECT_EQ(plain.design->directivity, DirectivitySettings{});
    EXPECT_EQ(BuiltInText().find("[directivity]"), std::string::npos);

    const std::string text = BuiltInText() + kSection;
    const ReadResult set = ReadDesign(text, "design.toml");
    ASSERT_TRUE(set.design) << set.error;
    EXPECT_EQ(set.design->directivity.polarFrequency, 1500.0);
    EXPECT_EQ(set.design->directivity.mapRangeDb, 24.0);
    EXPECT_EQ(DesignText(*set.design), text);

    const ReadResult one =
        ReadDesign(BuiltInText(), "design.toml", std::vector<Override>{{"directivity.map_range_db", "36"}});
    ASSERT_TRUE(one.design) << one.error;
    EXPECT_EQ(one.design->directivity.mapRangeDb, 36.0);
    EXPECT_FALSE(one.design->directivity.polarFrequency);
    const std::string saved = DesignText(*one.design);
    EXPECT_NE(saved.find("[directivity]\n# dB below"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("polar_frequency"), std::string::npos);
}

TEST(DirectivityKeys, WrongValuesAreRefused) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"map_range_db = 2", "directivity.map_range_db: 2 is refused; accepted: a number from 3 to 42"},
        {"polar_frequency = 0", "directivity.polar_frequency: 0 is refused; accepted: a number above 0"},
        {"polar_frequency = \"high\"", "directivity.polar_frequency: a string, not a number"},
        {"range = 30", "directivity.range: unknown key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string text = BuiltInText() + "\n[directivity]\n" + c.line + "\n";
        const ReadResult r = ReadDesign(text, "design.toml");
        EXPECT_FALSE(r.design.has_value());
        EXPECT_EQ(r.error.rfind("design.toml:" + std::to_string(LineOf(text, c.line)) + ": " + c.message, 0), 0u)
            << r.error;
    }
}

}  // namespace
}  // namespace orvane::designfile
