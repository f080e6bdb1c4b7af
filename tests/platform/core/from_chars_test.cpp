// The floating-point reader the browser build uses in place of std::from_chars must read
// every text the way std::from_chars does here: settings files, scripts and the command
// line are read by it there.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/FromChars.hpp"

namespace rs::test {

const char* const kTexts[] = {
    "0",    "1",      "-2.5",  "3.",     ".5",       "-.25", "1e3",
    "1E-3", "2.5e+2", "1e",    "1e+",    "7x",       "12 ",  "1.5.2",
    "+1",   " 1",     "",      "-",      ".",        "-.",   "e5",
    "abc",  "inf",    "-inf",  "INF",    "infinity", "nan",  "NaN",
    "0x10", "-0x1p3", "1e400", "-1e400", "1e-400",   "0.1",  "123456789012345678901234567890",
    "1e38", "3.5e38", "00012",
};

template <class T>
void agreesWithStd(const char* text) {
    SCOPED_TRACE(std::string("'") + text + "' as " + (sizeof(T) == 4 ? "float" : "double"));
    const char* end = text + std::strlen(text);
    T want = T(-7), got = T(-7);
    auto w = std::from_chars(text, end, want);
    auto g = floatFromChars(text, end, got);
    EXPECT_EQ(g.ec, w.ec);
    EXPECT_EQ(g.ptr - text, w.ptr - text) << "characters read";
    if (std::isnan(want))
        EXPECT_TRUE(std::isnan(got));
    else
        EXPECT_EQ(got, want);
    EXPECT_EQ(std::signbit(got), std::signbit(want));
}

TEST(FromChars, FloatReaderAgreesWithStdOnEveryText) {
    for (const char* t : kTexts) {
        agreesWithStd<double>(t);
        agreesWithStd<float>(t);
    }
}

}  // namespace rs::test
