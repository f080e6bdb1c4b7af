#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.hpp"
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

// A file of nothing but bad lines, or one huge line, gives a few short messages and a count,
// not one message a line nor the line itself.
TEST(ScriptMessages, BadLinesAreReportedAFewAtATimeWithShortQuotes) {
    struct Case {
        const char* what;
        std::string text;
        size_t messages;
        const char* last;  // what the last message says
    };
    std::string many;
    for (int i = 0; i < 100000; ++i) many += "x\n";
    const Case cases[] = {
        {"a hundred thousand bad lines", many, 11, "and 99,990 more bad line(s)"},
        {"a megabyte token", "0 " + std::string(1 << 20, 'y') + "\n", 1, "yyyy...'"},
        {"a megabyte key name", "0 key down " + std::string(1 << 20, 'k') + "\n", 1, "kkk...'"},
        // Escapes count towards the length shown, not only the bytes they stand for.
        {"a token of control bytes", "2 " + std::string(1000, '\0') + "\n", 1, "\\x00...'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> errors;
        EXPECT_TRUE(parseScript(c.text, errors).empty());
        ASSERT_EQ(errors.size(), c.messages);
        for (auto& e : errors) EXPECT_LT(e.size(), 120u) << e.substr(0, 200);
        EXPECT_NE(errors.back().find(c.last), std::string::npos) << errors.back();
    }
}

TEST(ScriptMessages, TooManyCommandsAreRefusedWhole) {
    std::string text;
    for (size_t i = 0; i <= kMaxScriptCommands; ++i) text += "0 quit\n";
    std::vector<std::string> errors;
    EXPECT_TRUE(parseScript(text, errors).empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("more than 1,000,000 commands"), std::string::npos) << errors[0];
    // One fewer is fine.
    errors.clear();
    text.resize(text.size() - 7);
    EXPECT_EQ(parseScript(text, errors).size(), kMaxScriptCommands);
    EXPECT_TRUE(errors.empty());
}

// Files as editors and people write them: a byte-order mark is nothing, times out of order run
// in time order with one warning, a wait for a scene that does not exist is refused.
TEST(ScriptMessages, MarksOrderAndScenesOfAWrittenFile) {
    const std::vector<std::string> scenes = {"intro", "WinnerScene"};
    struct Case {
        const char* what;
        std::string text;
        size_t commands;
        int errors, warnings;
    };
    const Case cases[] = {
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "0.5 quit\n",
         1, 0, 0},
        {"mark not at the start",
         "0.5 quit\n\xEF\xBB\xBF"
         "1 quit\n",
         1, 1, 0},
        {"times backwards", "2 key down z\n1 key up z\n0.5 quit\n3 quit\n", 4, 0, 1},
        {"times restart after a wait", "2 quit\n0 wait scene intro\n1 quit\n", 3, 0, 0},
        {"a wait that waits first", "1 quit\n4.5 wait scene intro\n2 quit\n", 3, 0, 0},
        {"a known scene", "0 wait scene WinnerScene\n", 1, 0, 0},
        {"an unknown scene", "0 wait scene NoSuchScene\n1 quit\n", 1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> errors;
        LogCapture log;
        EXPECT_EQ(parseScript(c.text, errors, scenes).size(), c.commands);
        EXPECT_EQ(static_cast<int>(errors.size()), c.errors);
        EXPECT_EQ(log.count(LogLevel::Warning), c.warnings);
    }
    std::vector<std::string> errors;
    parseScript("0 wait scene NoSuchScene\n", errors, scenes);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no scene is called 'NoSuchScene'"), std::string::npos) << errors[0];
    // Without the scene names (a test's own engine) any name is taken.
    errors.clear();
    EXPECT_EQ(parseScript("0 wait scene NoSuchScene\n", errors).size(), 1u);
}
