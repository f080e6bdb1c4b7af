/*
 * Checks the command-line parser by giving it argument lists and looking at the options or the
 * error text that come back. Each parse goes through one helper, which puts a program name in
 * front and passes a fixed set of scene names, so a scene argument is judged against that set
 * alone. Accepted lines are checked field by field, refused ones by a piece of the message, so the
 * wording around that piece can change without breaking a case.
 */
#include <gtest/gtest.h>

#include "platform/app/CommandLine.hpp"

using namespace rs;

namespace {
// The cases below need "1_mainMenu" in this list and "nowhere" out of it.
const std::vector<std::string> kScenes = {"intro", "1_mainMenu", "LoadingScene"};

// The list is taken by value, so the name put in front stays out of the caller's copy: c.args[0]
// in a failure message is still the flag.
bool parse(std::vector<const char*> args, AppOptions& o, std::string& err) {
    args.insert(args.begin(), "ringside");
    return parseCommandLine(static_cast<int>(args.size()), args.data(), kScenes, o, err);
}
}  // namespace

TEST(CommandLine, AcceptsEveryFlag) {
    AppOptions o;
    std::string err;
    ASSERT_TRUE(parse({"--scene", "1_mainMenu", "--headless", "--frames", "600", "--seconds", "2.5",
                       "--until-scene", "LoadingScene", "--autoplay", "both", "--events", "-",
                       "--settings", "/tmp/s.txt", "--size", "800x600", "--seed", "7"},
                      o, err))
        << err;
    EXPECT_EQ(o.scene, "1_mainMenu");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(*o.frames, 600);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.untilScene, "LoadingScene");
    EXPECT_EQ(o.autoplay, "both");
    EXPECT_EQ(o.eventsFile, "-");
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_TRUE(o.fixedFrameTime());
}

// The guest's code is read in capitals, whatever case it was typed in.
TEST(CommandLine, OnlineJoinTakesTheCodeAndTheRelay) {
    AppOptions o;
    std::string err;
    ASSERT_TRUE(parse({"--online", "join", "abcde", "--relay", "ws://127.0.0.1:8030"}, o, err))
        << err;
    EXPECT_EQ(o.online, "join");
    EXPECT_EQ(o.onlineCode, "ABCDE");
    EXPECT_EQ(o.relayUrl, "ws://127.0.0.1:8030");
}

TEST(CommandLine, RejectsBadInputWithAClearMessage) {
    struct Case {
        std::vector<const char*> args;
        // Looked for anywhere in the error, so a bare flag name is enough where only the culprit
        // matters.
        const char* mentions;
    };
    // The vector type is spelled out because nested braces alone give the loop no type to deduce.
    for (const Case& c : std::vector<Case>{
             {{"--bogus"}, "unknown option '--bogus'"},
             {{"--scene", "nowhere"}, "no scene is called \"nowhere\""},
             {{"--scene"}, "needs a value"},
             {{"--frames", "ten"}, "--frames"},
             {{"--frames", "-3"}, "--frames"},
             {{"--seconds", "nan"}, "--seconds"},
             {{"--size", "12x"}, "--size"},
             {{"--size", "99999x10"}, "--size"},
             {{"--autoplay", "green"}, "red, blue or both"},
             {{"--headless", "--screenshot", "a.png"}, "offscreen"},
             // A missing value does not swallow the next flag.
             {{"--events", "--headless"}, "--events needs a value"},
             {{"--settings", "--scene", "intro"}, "--settings needs a value"},
             {{"--script", ""}, "--script needs a value"},
             {{"--online", "host"}, "--online needs --relay"},
             {{"--online", "visit", "--relay", "ws://h:1"}, "host, or join and a room code"},
             {{"--online", "join", "--relay", "ws://h:1"}, "--online needs a value"},
             {{"--online", "join", "AB1CD", "--relay", "ws://h:1"}, "a room code of letters"},
             {{"--online", "host", "--relay", "http://h:1"}, "--relay takes ws://"},
             {{"--online", "host", "--relay", "ws://h:1", "--scene", "intro"}, "no --scene"},
         }) {
        AppOptions o;
        std::string err;
        EXPECT_FALSE(parse(c.args, o, err)) << c.args[0];
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
    }
    // The names passed in must also show up in the help text, in quotes.
    EXPECT_NE(usage(kScenes).find("\"1_mainMenu\""), std::string::npos);
}
