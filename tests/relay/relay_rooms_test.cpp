// The relay with real clients on loopback: rooms are created, joined, carry payloads both
// ways and end when a seat leaves; every refusal is an error with its reason, then a close.
#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <set>

#include "RelayFixture.hpp"

using namespace rs;
using namespace rs::test;

namespace {

// A missing message or one of another type yields three 0xff bytes. The payloads sent in these
// tests have one or two bytes, so this result can't equal an expected one, and the comparison
// fails without a separate check.
std::vector<std::uint8_t> payloadOf(const std::optional<proto::Message>& m) {
    if (!m || !std::holds_alternative<proto::Payload>(*m)) return {0xff, 0xff, 0xff};
    return std::get<proto::Payload>(*m).bytes;
}

// Fetches one page with blocking calls on a connection of its own, apart from the test clients.
// The Beast calls used here throw on failure, so a refused connection ends the test with an
// exception, and status is written only once a whole response has been read.
std::string httpGet(std::uint16_t port, const std::string& target, int& status) {
    namespace beast = boost::beast;
    boost::asio::io_context io;
    beast::tcp_stream s(io);
    s.expires_after(3s);
    s.connect(boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port));
    // 11 is Beast's way of writing HTTP/1.1, a version that requires the Host header set next.
    beast::http::request<beast::http::empty_body> req(beast::http::verb::get, target, 11);
    req.set(beast::http::field::host, "127.0.0.1");
    beast::http::write(s, req);
    beast::flat_buffer b;
    beast::http::response<beast::http::string_body> res;
    beast::http::read(s, b, res);
    status = res.result_int();
    return res.body();
}

TEST(RelayRooms, CreateJoinForwardLeave) {
    RelayRunner relay;
    TestClient host(relay.url()), guest(relay.url());
    ASSERT_TRUE(host.hello("build-7"));
    ASSERT_TRUE(guest.hello("build-7"));
    host.send(proto::CreateRoom{});
    auto created = host.expect<proto::RoomCreated>();
    ASSERT_TRUE(created);
    guest.send(proto::JoinRoom{created->code});
    auto forHost = host.expect<proto::PeerJoined>();
    auto forGuest = guest.expect<proto::PeerJoined>();
    ASSERT_TRUE(forHost && forGuest);
    EXPECT_EQ(forHost->yourSeat, proto::Seat::Host);
    EXPECT_EQ(forGuest->yourSeat, proto::Seat::Guest);
    EXPECT_EQ(forHost->peerBuildId, "build-7");

    // Payloads both ways, whole and in order; a ping is answered with its own token.
    for (std::uint8_t i = 0; i < 20; ++i) {
        // Both seats send in turn, so the two directions are under way at once. The second byte
        // marks the sender, 1 for the host and 2 for the guest.
        host.send(proto::Payload{{i, 1}});
        guest.send(proto::Payload{{i, 2}});
    }
    for (std::uint8_t i = 0; i < 20; ++i) {
        // The guest must see the host's mark and the host the guest's, so a payload returned to
        // its sender fails. next() takes whatever message comes, so a lost, repeated or swapped
        // payload shows up at its index.
        EXPECT_EQ(payloadOf(guest.next()), (std::vector<std::uint8_t>{i, 1}));
        EXPECT_EQ(payloadOf(host.next()), (std::vector<std::uint8_t>{i, 2}));
    }
    // (Sent once the payloads are in: a pong may overtake the other seat's payloads.)
    host.send(proto::Ping{{9, 9, 9, 9, 1, 2, 3, 4}});
    auto pong = host.expect<proto::Pong>();
    ASSERT_TRUE(pong);
    EXPECT_EQ(pong->token, (proto::PingToken{9, 9, 9, 9, 1, 2, 3, 4}));
    EXPECT_EQ(relay.onRelay([](relay::RelayServer& s) { return s.roomCount(); }), 1);

    // The guest leaves: the host hears it, the room is gone, and the host may start another.
    guest.connection().close();
    auto left = host.expect<proto::PeerLeft>();
    ASSERT_TRUE(left);
    EXPECT_EQ(left->reason, proto::LeaveReason::Closed);
    // By the time the host has heard PeerLeft, the room must already be out of the count.
    EXPECT_EQ(relay.onRelay([](relay::RelayServer& s) { return s.roomCount(); }), 0);
    // The host goes on with the same connection and no second hello: losing the peer ends the room
    // but not the host's session.
    host.send(proto::CreateRoom{});
    EXPECT_TRUE(host.expect<proto::RoomCreated>());
}

TEST(RelayRooms, RefusalsAreAnErrorWithItsReasonThenAClose) {
    // act brings a new client up to the message that should be refused; the loop below then checks
    // the error's code, a piece of its reason and the close.
    struct Case {
        const char* what;
        std::function<void(TestClient&, RelayRunner&)> act;
        proto::ErrorCode code;
        const char* reasonHas;
    };
    auto helloAnd = [](proto::Message m) {
        // m is captured by value because the returned function runs long after helloAnd has
        // returned. A failed ASSERT in it leaves only this function, not the test, which then goes
        // on to wait for the error.
        return [m](TestClient& c, RelayRunner&) {
            ASSERT_TRUE(c.hello());
            c.send(m);
        };
    };
    // These live outside the cases because the room must still be occupied after act returns,
    // while the refusal is awaited. They are optional because their clients need the relay's
    // address, which is known only once a case runs.
    std::optional<Pair> full;              // a full room for the case that needs one
    std::optional<TestClient> otherBuild;  // a host of another build
    const std::vector<Case> cases = {
        {"a code no room has", helloAnd(proto::JoinRoom{proto::codeFromText("ZZZZZ")}),
         proto::ErrorCode::NoSuchRoom, "ZZZZZ"},
        {"a full room",
         [&](TestClient& c, RelayRunner& r) {
             full.emplace(r.url());
             ASSERT_TRUE(c.hello());
             c.send(proto::JoinRoom{proto::codeFromText(full->code)});
         },
         proto::ErrorCode::RoomFull, "full"},
        {"another build",
         [&](TestClient& c, RelayRunner& r) {
             TestClient& host = otherBuild.emplace(r.url());
             ASSERT_TRUE(host.hello("build-A"));
             host.send(proto::CreateRoom{});
             auto created = host.expect<proto::RoomCreated>();
             ASSERT_TRUE(created);
             ASSERT_TRUE(c.hello("build-B"));
             c.send(proto::JoinRoom{created->code});
         },
         proto::ErrorCode::BuildMismatch, "build-A"},
        {"another protocol in the header",
         [](TestClient& c, RelayRunner&) {
             // Only the first byte of the encoded hello is changed, while the version inside it
             // stays right. The refusal must therefore come from the header alone, unlike the next
             // case, where the header is left as written and the hello carries 7.
             auto b = proto::write(proto::Hello{proto::kVersion, "x"});
             b[0] = 2;
             c.sendRaw(b);
         },
         proto::ErrorCode::ProtocolMismatch, "protocol 1, the client 2"},
        {"another protocol in the hello",
         [](TestClient& c, RelayRunner&) {
             c.send(proto::Hello{7, "x"});
         },
         proto::ErrorCode::ProtocolMismatch, "the client 7"},
        {"no hello first", [](TestClient& c, RelayRunner&) { c.send(proto::CreateRoom{}); },
         proto::ErrorCode::BadMessage, "hello"},
        {"hello twice", helloAnd(proto::Hello{proto::kVersion, "x"}), proto::ErrorCode::BadMessage,
         "out of turn"},
        {"a second room",
         [](TestClient& c, RelayRunner&) {
             // Waiting for RoomCreated proves that the first request succeeded, so the error that
             // follows belongs to the second.
             ASSERT_TRUE(c.hello());
             c.send(proto::CreateRoom{});
             ASSERT_TRUE(c.expect<proto::RoomCreated>());
             c.send(proto::CreateRoom{});
         },
         proto::ErrorCode::BadMessage, "in a room"},
    };
    // All cases share one relay, so it must go on serving new clients after each refusal.
    RelayRunner relay;
    for (const Case& k : cases) {
        TestClient c(relay.url());
        k.act(c, relay);
        std::optional<proto::Error> e;
        // Reads at most five messages and stops early when none comes, so a case without an error
        // fails at the ASSERT below instead of looping on.
        for (int i = 0; i < 5 && !e; ++i) {  // past the welcome and other replies
            auto m = c.next();
            if (!m) break;
            if (auto* err = std::get_if<proto::Error>(&*m)) e = *err;
        }
        ASSERT_TRUE(e) << k.what;
        EXPECT_EQ(e->code, k.code) << k.what << ": " << e->reason;
        EXPECT_NE(e->reason.find(k.reasonHas), std::string::npos) << k.what << ": " << e->reason;
        EXPECT_TRUE(c.waitEnded()) << k.what;
    }
}

TEST(RelayRooms, AFullRelayRefusesRoomsAndConnections) {
    auto config = testRelayConfig();
    config.maxRooms = 1;
    config.maxClients = 2;
    RelayRunner relay(config);
    TestClient first(relay.url()), second(relay.url());
    ASSERT_TRUE(first.hello() && second.hello());
    first.send(proto::CreateRoom{});
    ASSERT_TRUE(first.expect<proto::RoomCreated>());
    // The second client is within the client limit but would open a second room where one is
    // allowed. The refusal also costs it its connection.
    second.send(proto::CreateRoom{});
    auto e = second.expect<proto::Error>();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code, proto::ErrorCode::RelayFull);
    ASSERT_TRUE(second.waitEnded());
    // Its place is free again; then one more is one too many and is closed at once.
    TestClient third(relay.url());
    // The answered hello shows that the third client holds the free place before the fourth one
    // tries to connect.
    ASSERT_TRUE(third.hello());
    TestClient fourth(relay.url());
    // The fourth client sends no hello: being one over the limit is enough to end its connection.
    EXPECT_TRUE(fourth.waitEnded());
    EXPECT_EQ(fourth.connection().state(), ConnectionState::Failed);
}

TEST(RelayRooms, ASilentSeatIsDroppedAndItsPeerToldWhy) {
    RelayRunner relay;
    Pair pair(relay.url());
    // The host keeps pinging; the guest says nothing past the idle limit (1 s here).
    auto lastPing = std::chrono::steady_clock::now();
    // Runs again and again while the test waits, but sends at most one ping per 100 ms, well
    // inside the 1 s limit that the host must not reach.
    Pump hostPings = [&] {
        if (std::chrono::steady_clock::now() - lastPing < 100ms) return;
        lastPing = std::chrono::steady_clock::now();
        pair.host.send(proto::Ping{});
    };
    std::optional<proto::PeerLeft> left;
    ASSERT_TRUE(pollUntil(
        [&] {
            // Short waits of 10 ms keep the pings going, and messages other than PeerLeft, such as
            // the pongs, are passed over.
            auto m = pair.host.next(hostPings, 10ms);
            if (m && std::holds_alternative<proto::PeerLeft>(*m))
                left = std::get<proto::PeerLeft>(*m);
            return left.has_value();
        },
        hostPings, 4000ms));
    EXPECT_EQ(left->reason, proto::LeaveReason::TimedOut);
    // The silent guest gets an error of its own before it is cut off, while the host learns the
    // same cause as a leave reason and stays connected.
    auto e = pair.guest.expect<proto::Error>();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code, proto::ErrorCode::Timeout);
    EXPECT_FALSE(pair.host.ended());
}

TEST(RelayRooms, CodesAreFreshAndFromTheAlphabet) {
    RelayRunner relay;
    std::set<std::string> codes;
    // Keeps every host connected to the end of the test, so all 15 rooms are open together and
    // their codes must differ.
    std::vector<std::unique_ptr<TestClient>> hosts;
    for (int i = 0; i < 15; ++i) {
        hosts.push_back(std::make_unique<TestClient>(relay.url()));
        ASSERT_TRUE(hosts.back()->hello());
        hosts.back()->send(proto::CreateRoom{});
        auto created = hosts.back()->expect<proto::RoomCreated>();
        ASSERT_TRUE(created);  // the strict reader has checked its letters
        codes.insert(proto::codeText(created->code));
    }
    // The set drops duplicates, so two equal codes would leave fewer than 15.
    EXPECT_EQ(codes.size(), 15u);
}

TEST(RelayRooms, TheStatsPageCountsRoomsClientsAndForwardedMessages) {
    RelayRunner relay;
    Pair pair(relay.url());
    for (int i = 0; i < 10; ++i) pair.host.send(proto::Payload{{1}});
    // Waits until all ten payloads have arrived, so the page isn't fetched while some are still on
    // their way.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(pair.guest.expect<proto::Payload>());
    int status = 0;
    std::string page = httpGet(relay.port(), "/stats", status);
    EXPECT_EQ(status, 200);
    EXPECT_NE(page.find("\"rooms\":1,"), std::string::npos) << page;
    // The two clients are the pair; the connection that fetches this page must not be counted.
    EXPECT_NE(page.find("\"clients\":2,"), std::string::npos) << page;
    // The comma after the number is part of the search, so 100 would not pass for 10.
    EXPECT_NE(page.find("\"messages_forwarded\":10,"), std::string::npos) << page;
    EXPECT_NE(page.find("\"samples\":10}"), std::string::npos) << page;
    httpGet(relay.port(), "/other", status);
    EXPECT_EQ(status, 404);
}

// The test delay holds every forwarded message back by 100 ms +- 30 ms and keeps each seat's
// messages in order, as later lockstep tests over a slow link need.
TEST(RelayRooms, TheTestDelayHoldsMessagesBackInOrder) {
    auto config = testRelayConfig();
    config.testDelay = 100ms;
    config.testJitter = 30ms;
    RelayRunner relay(config);
    Pair pair(relay.url());
    std::vector<std::chrono::steady_clock::time_point> sentAt;
    // The messages leave about 5 ms apart, much closer than the jitter can shift them. With
    // message 0 held for 130 ms and message 1 for 70 ms, the second would be due at about 75 ms,
    // ahead of the first, unless order is kept.
    for (std::uint8_t i = 0; i < 30; ++i) {
        sentAt.push_back(std::chrono::steady_clock::now());
        pair.host.send(proto::Payload{{i}});
        std::this_thread::sleep_for(5ms);
    }
    for (std::uint8_t i = 0; i < 30; ++i) {
        auto m = pair.guest.next();
        auto at = std::chrono::steady_clock::now();
        ASSERT_EQ(payloadOf(m), (std::vector<std::uint8_t>{i}));
        // 70 ms is the shortest hold, 100 - 30. The clock is read before sending and after
        // receiving, so a slow machine can only lengthen the measured time; for that reason no
        // upper limit is checked.
        EXPECT_GE(at - sentAt[i], 70ms) << "message " << int(i);
    }
}

}  // namespace
