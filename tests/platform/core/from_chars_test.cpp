// The floating-point reader the browser build uses in place of std::from_chars must read
// every text the way std::from_chars does here: settings files, scripts and the command
// line are read by it there.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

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

// Settings files written in the browser must be the same bytes as here.
TEST(FromChars, FloatWriterAgreesWithStdOnEveryValue) {
    std::vector<float> values = {0.0f,      -0.0f,     1.0f,       -1.5f,           0.1f,
                                 100000.0f, 123456.0f, 1e7f,       1.5e-5f,         1e-4f,
                                 0.001f,    3.4e38f,   1e-45f,     1.17549435e-38f, 16777216.0f,
                                 0.3f,      2.5f,      1234.5678f, 1e10f,           9.999999e-5f};
    // A spread of bit patterns over every exponent.
    for (uint32_t bits = 0x00000001u; bits < 0x7f800000u; bits += 0x0001f3a7u) {
        float f;
        std::memcpy(&f, &bits, sizeof f);
        values.push_back(f);
        values.push_back(-f);
    }
    for (float v : values) {
        char want[64], got[64];
        auto w = std::to_chars(want, want + sizeof want, v);
        auto g = floatToChars(got, got + sizeof got, v);
        ASSERT_EQ(std::string(got, g.ptr), std::string(want, w.ptr)) << "bits of the value differ";
    }
}

}  // namespace rs::test
