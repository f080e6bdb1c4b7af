#include <gtest/gtest.h>

#include "platform/core/Log.hpp"

using namespace rs;

TEST(Printable, ControlBytesAndBrokenUtf8AreEscapedTheRestStays) {
    struct Case {
        std::string in, out;
    };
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
