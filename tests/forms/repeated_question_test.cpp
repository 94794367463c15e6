#include "forms/repeated_question.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace orvane {
namespace {

// Orders 2 to 4 (the compromise type): how one answer ends, and the value
// the form goes on with.
TEST(SettleAnswer, EscapeOnARepeatKeepsTheOldValueOrTheNearestAcceptable) {
    struct Case {
        bool entered, repeat;
        std::uint16_t before, typed;
        AnswerEnd end;
        std::uint16_t value;
    };
    const Case cases[] = {
        {true, false, 3, 4, AnswerEnd::kAccepted, 4},
        {true, true, 3, 7, AnswerEnd::kRefused, 7},    // Enter is judged as typed
        {false, false, 1, 1, AnswerEnd::kRefused, 1},  // the first Escape keeps 1, refused
        {false, true, 3, 7, AnswerEnd::kRestored, 3},  // the refused 7 gives way to 3
        {false, true, 1, 7, AnswerEnd::kRestored, 2},  // 1 is not an order here: 2
        {false, true, 0, 7, AnswerEnd::kRestored, 2},
        {false, true, 9, 7, AnswerEnd::kRestored, 4},
    };
    const auto accept = [](std::uint16_t o) { return o >= 2 && o <= 4; };
    const auto nearest = [](std::uint16_t o) { return NearestInRange(o, 2, 4); };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.entered << c.repeat << " " << c.before << " "
                                          << c.typed);
        std::uint16_t value = c.typed;
        EXPECT_EQ(SettleAnswer(c.entered, c.repeat, c.before, value, accept, nearest), c.end);
        EXPECT_EQ(value, c.value);
    }
}

TEST(NearestAcceptable, RippleAndStepFurtherOut) {
    const std::uint16_t ripples[][2] = {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 3}, {9, 3}};
    for (const auto& r : ripples) EXPECT_EQ(NearestRipple(r[0]), r[1]) << r[0];

    const auto nonZero = [](double v) { return v != 0.0; };
    EXPECT_EQ(NextAcceptedStep(0.0, 3, nonZero), 0.001);
    EXPECT_EQ(NextAcceptedStep(0.0, 1, nonZero), 0.1);
    // A listener level with one driver, then with another one step out.
    const auto notLevel = [](double d) { return d != 10.0 && d != 10.001; };
    EXPECT_EQ(NextAcceptedStep(10.0, 3, notLevel), 10.002);
}

}  // namespace
}  // namespace orvane
