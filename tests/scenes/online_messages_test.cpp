#include <gtest/gtest.h>

#include "scenes/OnlineMessages.hpp"

namespace rs::online {

// Every message reads back as itself from what it writes.
TEST(OnlineMessages, EachKindReadsBackAsWritten) {
    const Message cases[] = {
        Hello{kGameProtocol, "abc123-changed", 0x0123456789ABCDEFull, 1.5f, 3},
        Commands{7, {0x3F, 0x00, 0xC1}},
        Commands{0xFFFFFFF0u, std::vector<uint8_t>(kMaxFramesPerMessage, 0x45)},
        PoseCheck{59, 0xFEDCBA9876543210ull},
        Ping{42},
        Pong{0xFFFFFFFFFFFFFFFFull},
        Bye{Bye::Reason::Left},
        Bye{Bye::Reason::Desync},
    };
    for (const Message& m : cases) {
        std::vector<uint8_t> bytes = write(m);
        ASSERT_FALSE(bytes.empty()) << m.index();
        auto back = read(bytes);
        ASSERT_TRUE(back) << m.index();
        EXPECT_EQ(*back, m) << m.index();
    }
}

// A message with a byte too many or too few, or a field outside its range, is refused; and
// what a writer cannot encode it does not write.
TEST(OnlineMessages, RefusesWhatDoesNotReadExactly) {
    std::vector<uint8_t> ping = write(Ping{1});
    std::vector<uint8_t> longer = ping, shorter = ping;
    longer.push_back(0);
    shorter.pop_back();
    std::vector<uint8_t> manyFrames = {2, 0, 0, 0, 0, kMaxFramesPerMessage + 1};
    manyFrames.resize(manyFrames.size() + kMaxFramesPerMessage + 1, 0);
    const std::vector<uint8_t> refused[] = {
        {},
        longer,
        shorter,
        {0, 1, 2},                 // unknown kind
        {99},                      // unknown kind
        {2, 0, 0, 0, 1, 0},        // no frames
        manyFrames,                // more frames than a message may hold
        {2, 0, 0, 0, 1, 3, 1, 2},  // fewer frames than it says
        {6, 3},                    // no such reason
        {1, 0, 1, 0},              // an empty build id
        {1, 0, 1, 2, 'a', 0x07, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // unprintable
    };
    for (const auto& bytes : refused) EXPECT_FALSE(read(bytes)) << bytes.size();
    EXPECT_TRUE(write(Commands{0, {}}).empty());
    EXPECT_TRUE(write(Hello{kGameProtocol, "", 0, 1, 3}).empty());
    EXPECT_TRUE(write(Hello{kGameProtocol, std::string(kMaxBuildId + 1, 'x'), 0, 1, 3}).empty());
}

}  // namespace rs::online
