#include <gtest/gtest.h>

#include "platform/app/CommandLine.hpp"

using namespace rs;

// A number out of range names the range wanted; a flag where a value should be is still a
// missing value.
TEST(CommandLineRanges, NumbersOutOfRangeSayWhatRangeIsWanted) {
    struct Case {
        const char* flag;
        const char* value;
        const char* says;
    };
    for (const Case& c : {
             Case{
                 "--frames", "-1",
                 "--frames takes a whole number of frames from 0 to 9223372036854775807, not '-1'"},
             // A whole number too large to hold is told the limit, not that it is no number.
             Case{"--frames", "9223372036854775808", "from 0 to 9223372036854775807, not"},
             Case{"--seed", "18446744073709551616", "from 0 to 18446744073709551615, not"},
             Case{"--seconds", "-0.5", "0 or more, not '-0.5'"},
             Case{"--seconds", "-.5", "0 or more, not '-.5'"},
             Case{"--size", "-5x5", "each from 16 to 8192, not '-5x5'"},
             Case{"--seed", "-3",
                  "--seed takes a whole number from 0 to 18446744073709551615, not '-3'"},
             Case{"--frames", "--headless", "--frames needs a value, not '--headless'"},
             Case{"--script", "-1", "--script needs a value, not '-1'"},
         }) {
        SCOPED_TRACE(std::string(c.flag) + " " + c.value);
        const char* argv[] = {"ringside", c.flag, c.value};
        AppOptions o;
        std::string err;
        EXPECT_FALSE(parseCommandLine(3, argv, {}, o, err));
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_EQ(err.find("needs a value") != std::string::npos,
                  std::string(c.says).find("needs a value") != std::string::npos)
            << err;
    }
}

// The largest seed and frame count are taken as they are.
TEST(CommandLineRanges, TheLimitsThemselvesAreTaken) {
    const char* argv[] = {"ringside", "--seed", "18446744073709551615", "--frames",
                          "9223372036854775807"};
    AppOptions o;
    std::string err;
    ASSERT_TRUE(parseCommandLine(5, argv, {}, o, err)) << err;
    EXPECT_EQ(*o.seed, 18446744073709551615ull);
    EXPECT_EQ(*o.frames, 9223372036854775807ll);
}
