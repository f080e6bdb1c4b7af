#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/app/EventLog.hpp"

using namespace rs;

// Numbers as a reader of the log wants them: whole numbers whole, however large, and the
// others short; nothing JSON cannot read.
TEST(EventLogNumbers, WholeNumbersPrintWholeAndTheRestShort) {
    struct Case {
        double value;
        const char* json;
    };
    for (const Case& c : {
             Case{0, "0"},
             Case{5, "5"},
             Case{-3, "-3"},
             Case{2147483647, "2147483647"},
             Case{-2147483648.0, "-2147483648"},
             Case{9007199254740992.0, "9007199254740992"},
             Case{46.7, "46.7"},
             Case{87.98333333, "87.9833"},
             Case{1e300, "1e+300"},
             Case{std::numeric_limits<double>::quiet_NaN(), "null"},
             Case{std::numeric_limits<double>::infinity(), "null"},
         }) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(EventLog::num("k", c.value).json, c.json);
    }
}
