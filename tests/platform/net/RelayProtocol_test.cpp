// The relay's wire format: every kind survives a round trip, the layout is the documented
// one, and the reader refuses each way a message can be malformed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/net/RelayProtocol.hpp"

using namespace rs::relay_protocol;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes ints so a list can mix numbers, character literals and sums such as kLastKind + 1 without
// casts. Each is cut to its low eight bits, so a value has to lie between 0 and 255; 256 would
// become 0.
Bytes bytes(std::initializer_list<int> v) {
    Bytes b;
    for (int x : v) b.push_back(std::uint8_t(x));
    return b;
}

// Puts a header in front of a body: version, kind, then the body's size in two bytes, high byte
// first, so 5 bytes give 0, 5 and 300 give 1, 44. The length is taken from the body itself, which
// leaves the body as the only thing that can be wrong in the cases built with it. A body over
// 65535 bytes would not fit the two length bytes.
Bytes withHeader(std::uint8_t kind, const Bytes& body) {
    Bytes b(kHeaderSize + body.size());
    b[0] = kVersion;
    b[1] = kind;
    b[2] = std::uint8_t(body.size() >> 8);
    b[3] = std::uint8_t(body.size());
    std::copy(body.begin(), body.end(), b.begin() + kHeaderSize);
    return b;
}

// Payload and Error appear twice, once filled to their limit and once with nothing in them, so
// both ends of the allowed range are covered. Every field has to be one the writer accepts,
// because the round trip treats an empty result as a failure. A new kind must be added here by
// hand to be covered.
std::vector<Message> oneOfEachKind() {
    return {Hello{kVersion, "ringside-1.0+abc123"},
            Welcome{kVersion, 15000},
            CreateRoom{},
            JoinRoom{codeFromText("KXMRB")},
            RoomCreated{codeFromText("ABCDE")},
            PeerJoined{Seat::Guest, "b"},
            Payload{Bytes(kMaxPayload, 0xAB)},
            Payload{},
            Ping{{1, 2, 3, 4, 5, 6, 7, 8}},
            Pong{{8, 7, 6, 5, 4, 3, 2, 1}},
            PeerLeft{LeaveReason::TimedOut},
            Error{ErrorCode::SlowReader, std::string(kMaxReason, 'x')},
            Error{ErrorCode::NoSuchRoom, ""}};
}

TEST(RelayProtocol, EveryKindRoundTrips) {
    for (const Message& m : oneOfEachKind()) {
        Bytes b = write(m);
        // The writer reports a refusal as an empty result, so this comes before any reading.
        ASSERT_FALSE(b.empty()) << kindName(kindOf(m));
        EXPECT_LE(b.size(), kMaxMessage);
        ReadResult r = read(b);
        ASSERT_TRUE(r.ok()) << kindName(kindOf(m)) << ": " << readErrorName(r.error);
        EXPECT_EQ(r.message, m) << kindName(kindOf(m));
        // Writing the read message again must give the same bytes, which would show a difference
        // that the comparison of messages passes over.
        EXPECT_EQ(write(r.message), b) << kindName(kindOf(m));
    }
}

// The bytes docs/online-protocol.md shows, so a client in another language can be checked.
TEST(RelayProtocol, LayoutIsTheDocumentedOne) {
    // The body is a two-byte version, a length byte and the text: 2 + 1 + 2 makes the 5 in the
    // header.
    EXPECT_EQ(write(Hello{1, "v7"}), bytes({1, 1, 0, 5, 0, 1, 2, 'v', '7'}));
    // Numbers go high byte first: 15000 is 0x3a98, sent in four bytes after the two-byte version,
    // 6 in all.
    EXPECT_EQ(write(Welcome{1, 15000}), bytes({1, 2, 0, 6, 0, 1, 0, 0, 0x3a, 0x98}));
    EXPECT_EQ(write(CreateRoom{}), bytes({1, 3, 0, 0}));
    // A room code has a fixed size, so no length byte stands before its five letters.
    EXPECT_EQ(write(JoinRoom{codeFromText("KXMRB")}), bytes({1, 4, 0, 5, 'K', 'X', 'M', 'R', 'B'}));
    EXPECT_EQ(write(PeerJoined{Seat::Guest, "v7"}), bytes({1, 6, 0, 4, 1, 2, 'v', '7'}));
    // A payload carries no length of its own either; its size is the one in the header.
    EXPECT_EQ(write(Payload{bytes({9, 8})}), bytes({1, 7, 0, 2, 9, 8}));
    EXPECT_EQ(write(PeerLeft{LeaveReason::Closed}), bytes({1, 10, 0, 1, 1}));
    EXPECT_EQ(write(Error{ErrorCode::Flood, "no"}), bytes({1, 11, 0, 4, 8, 2, 'n', 'o'}));
}

TEST(RelayProtocol, ReaderRefusesMalformedMessages) {
    struct Case {
        const char* what;
        Bytes message;
        ReadError error;
    };
    // Both have a true length in the header, so size alone separates them: the first is exactly at
    // the limit, the second one byte over.
    Bytes longest = withHeader(7, Bytes(kMaxPayload, 0));
    Bytes tooLong = withHeader(7, Bytes(kMaxPayload + 1, 0));
    // The expected errors also fix the order of the checks. The huge message has version 1 and
    // kind 1 but a length that does not match, and must still be TooLong; its 70000 bytes are more
    // than 16 bits can count. In "length high byte" the header announces 256 bytes and none
    // follow: a reader that looked at the low byte alone would take it for an empty payload.
    const std::vector<Case> cases = {
        {"empty", {}, ReadError::TooShort},
        {"half a header", bytes({1, 3, 0}), ReadError::TooShort},
        {"past the largest message", tooLong, ReadError::TooLong},
        {"a huge one", Bytes(70000, 1), ReadError::TooLong},
        {"version 0", bytes({0, 3, 0, 0}), ReadError::WrongVersion},
        {"version 2", bytes({2, 3, 0, 0}), ReadError::WrongVersion},
        {"kind 0", bytes({1, 0, 0, 0}), ReadError::UnknownKind},
        {"kind past the last", bytes({1, kLastKind + 1, 0, 0}), ReadError::UnknownKind},
        {"kind 255", bytes({1, 255, 0, 0}), ReadError::UnknownKind},
        {"length longer than the body", bytes({1, 3, 0, 1}), ReadError::LengthMismatch},
        {"length shorter than the body", bytes({1, 7, 0, 1, 5, 5}), ReadError::LengthMismatch},
        {"length high byte", bytes({1, 7, 1, 0}), ReadError::LengthMismatch},
        {"create room with a body", withHeader(3, {0}), ReadError::BadBody},
        {"hello without build id", withHeader(1, {0, 1, 0}), ReadError::BadBody},
        {"hello build id cut short", withHeader(1, {0, 1, 5, 'a', 'b'}), ReadError::BadBody},
        {"hello build id with a space", withHeader(1, {0, 1, 2, 'a', ' '}), ReadError::BadBody},
        {"hello build id with a newline", withHeader(1, {0, 1, 2, 'a', '\n'}), ReadError::BadBody},
        {"hello build id too long",
         withHeader(1,
                    [] {
                        // The length byte tells the truth about the text after it, so the limit on
                        // the build id is the only rule broken.
                        Bytes b = {0, 1, std::uint8_t(kMaxBuildId + 1)};
                        b.resize(b.size() + kMaxBuildId + 1, 'a');
                        return b;
                    }()),
         ReadError::BadBody},
        {"hello with a byte after it", withHeader(1, {0, 1, 1, 'a', 0}), ReadError::BadBody},
        {"welcome cut short", withHeader(2, {0, 1, 0}), ReadError::BadBody},
        {"join with four letters", withHeader(4, {'A', 'B', 'C', 'D'}), ReadError::BadBody},
        {"join with six letters", withHeader(4, {'A', 'B', 'C', 'D', 'E', 'F'}),
         ReadError::BadBody},
        {"join with a lower-case letter", withHeader(4, {'A', 'B', 'C', 'D', 'e'}),
         ReadError::BadBody},
        {"join with an O", withHeader(4, {'A', 'B', 'C', 'D', 'O'}), ReadError::BadBody},
        {"join with a digit", withHeader(4, {'A', 'B', 'C', 'D', '1'}), ReadError::BadBody},
        {"room created with a zero byte", withHeader(5, {'A', 'B', 0, 'D', 'E'}),
         ReadError::BadBody},
        {"peer joined on seat 2", withHeader(6, {2, 1, 'a'}), ReadError::BadBody},
        {"ping with seven bytes", withHeader(8, Bytes(7, 0)), ReadError::BadBody},
        {"pong with nine bytes", withHeader(9, Bytes(9, 0)), ReadError::BadBody},
        {"peer left reason 0", withHeader(10, {0}), ReadError::BadBody},
        {"peer left reason past the last", withHeader(10, {kLastLeaveReason + 1}),
         ReadError::BadBody},
        {"peer left with no reason", withHeader(10, {}), ReadError::BadBody},
        {"error code 0", withHeader(11, {0, 0}), ReadError::BadBody},
        {"error code past the last", withHeader(11, {kLastErrorCode + 1, 0}), ReadError::BadBody},
        {"error reason cut short", withHeader(11, {1, 3, 'a'}), ReadError::BadBody},
        {"error reason with a tab", withHeader(11, {1, 1, '\t'}), ReadError::BadBody},
    };
    ASSERT_TRUE(read(longest).ok()) << "the largest payload is allowed";
    for (const Case& c : cases) EXPECT_EQ(read(c.message).error, c.error) << c.what;
}

// Nothing malformed ever leaves: the writer gives nothing for a field past its limit.
TEST(RelayProtocol, WriterRefusesFieldsPastTheirLimits) {
    // Casts such as Seat(2) or LeaveReason(0) make enum values that have no name, which the
    // language allows, so the writer has to check the range itself.
    const std::vector<std::pair<const char*, Message>> cases = {
        {"empty build id", Hello{kVersion, ""}},
        {"build id too long", Hello{kVersion, std::string(kMaxBuildId + 1, 'a')}},
        {"build id with a space", PeerJoined{Seat::Host, "a b"}},
        {"seat 2", PeerJoined{Seat(2), "a"}},
        {"code with an I", JoinRoom{codeFromText("ABCDI")}},
        {"code unset", RoomCreated{}},
        {"payload too long", Payload{Bytes(kMaxPayload + 1, 0)}},
        {"leave reason 0", PeerLeft{LeaveReason(0)}},
        {"error code 0", Error{ErrorCode(0), ""}},
        {"reason too long", Error{ErrorCode::Flood, std::string(kMaxReason + 1, 'a')}},
        {"reason with a newline", Error{ErrorCode::Flood, "a\nb"}},
    };
    // Empty cannot be mistaken for a message, since even one without a body has its four header
    // bytes.
    for (const auto& [what, m] : cases) EXPECT_TRUE(write(m).empty()) << what;
}

TEST(RelayProtocol, OnlyTheFiveClientKindsComeFromClients) {
    std::string fromClients;
    for (std::uint8_t k = 1; k <= kLastKind; ++k)
        if (sentByClient(Kind(k))) fromClients += std::string(kindName(Kind(k))) + " ";
    // Names come in order of kind number, each followed by a space. Comparing one string shows the
    // whole set when a kind is wrongly let in or left out.
    EXPECT_EQ(fromClients, "hello create_room join_room payload ping ");
}

}  // namespace
