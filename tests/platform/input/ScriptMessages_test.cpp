#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/ScriptedInput.hpp"

using namespace rs;

// Messages quote the script, which may hold anything: nothing reaches the terminal raw.
TEST(ScriptMessages, ControlBytesFromTheFileAreEscaped) {
    std::string script =
        "0.5 key down \x1b[2J\n"
        "\x1b]0;title\x07 quit\n"
        "1 jump\x9b\n"
        "2 pointer sideways X\r\n";
    std::vector<std::string> errors;
    parseScript(script, errors);
    ASSERT_EQ(errors.size(), 4u);
    for (auto& e : errors) {
        SCOPED_TRACE(e);
        for (unsigned char ch : e) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f);
    }
    EXPECT_NE(errors[0].find("unknown key '\\x1b[2J'"), std::string::npos);
    EXPECT_NE(errors[1].find("got '\\x1b]0;title\\x07'"), std::string::npos);
    EXPECT_NE(errors[2].find("'jump\\x9b'"), std::string::npos);
}
