/*
 * Checks how log text is made printable and where debug lines go. The first test feeds raw byte
 * strings to Log::printable and compares the escaped results; the second logs once under a
 * LogCapture and once with stderr captured.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/Log.hpp"

using namespace rs;

TEST(Printable, ControlBytesAndBrokenUtf8AreEscapedTheRestStays) {
    struct Case {
        std::string in, out;
    };
    // The explicit length 5 keeps the zero byte inside the string. C2 9B is well-formed UTF-8 but
    // decodes to U+009B, a control character, so both bytes are escaped; ED A0 80 would decode to
    // U+D800.
    for (const Case& c : {
             Case{"left shift", "left shift"},
             Case{"\x1b[2J\x1b]0;owned\x07", "\\x1b[2J\\x1b]0;owned\\x07"},
             Case{"a\nb\tc\rd", "a\\nb\\tc\\rd"}, Case{std::string("nul\0x", 5), "nul\\x00x"},
             Case{"del\x7f", "del\\x7f"},
             Case{"caf\xc3\xa9 \xe2\x9c\x93", "caf\xc3\xa9 \xe2\x9c\x93"},    // UTF-8 stays
             Case{"csi\xc2\x9b", "csi\\xc2\\x9b"},                            // C1 control
             Case{"\xff\xfe", "\\xff\\xfe"}, Case{"\xc0\xaf", "\\xc0\\xaf"},  // overlong '/'
             Case{"\xed\xa0\x80", "\\xed\\xa0\\x80"},                         // a surrogate
             Case{"cut\xe2\x9c", "cut\\xe2\\x9c"},
             Case{"back\\x1b", "back\\\\x1b"},  // an escape cannot be forged
         }) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(Log::printable(c.in), c.out);
    }
}

namespace rs {
namespace {

// The game's per-frame tracing reaches a capturing sink but not a player's terminal.
TEST(DebugLog, SinksSeeDebugLinesTheTerminalDoesNot) {
    {
        // The inner block ends this capture before the stderr half begins.
        LogCapture log;
        Log::debug("distance 4.5");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Debug);
    }
    if (std::getenv("RINGSIDE_DEBUG_LOG")) GTEST_SKIP() << "debug lines shown on request";
    ::testing::internal::CaptureStderr();
    Log::debug("distance 4.5");
    // Shows that stderr really was captured; without it, empty output would pass the check for the
    // missing debug line.
    Log::warn("still shown");
    std::string shown = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(shown.find("distance"), std::string::npos) << shown;
    EXPECT_NE(shown.find("still shown"), std::string::npos) << shown;
}

}  // namespace
}  // namespace rs
