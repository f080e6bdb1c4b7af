// The native message connection against a real WebSocket server on loopback: whole
// messages both ways, in order, and every way a connection ends reaches the caller as a
// state with a reason, without blocking the caller's loop.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "EchoServer.hpp"
#include "platform/net/MessageConnection.hpp"

using namespace rs;
using namespace std::chrono_literals;

namespace {

using Packet = MessageConnection::Message;

Packet text(const std::string& s) {
    return Packet(s.begin(), s.end());
}

// Polls as a game's main loop would, until done() or the time is up.
template <typename Done>
bool pollUntil(Done done, std::chrono::milliseconds limit = 5000ms) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Waits test for both final states, so a connection that breaks ends the wait at once and its
// error can be printed.
bool ended(const MessageConnection& c) {
    return c.state() == ConnectionState::Closed || c.state() == ConnectionState::Failed;
}

TEST(MessageConnection, MessagesSentWhileConnectingArriveWholeAndInOrder) {
    test::EchoServer server;
    auto c = MessageConnection::open(server.url());
    // open() returns without waiting for the server, so the sends below are made before the
    // connection is up and have to be queued.
    EXPECT_EQ(c->state(), ConnectionState::Connecting);
    // An empty message must arrive as a message of its own. 65536 bytes is the first size that
    // needs WebSocket's 64-bit length field.
    std::vector<Packet> sent = {text("one"), Packet{}, Packet(65536, 0x5a), text("four")};
    // Message i is i bytes of value i, so a lost, cut or swapped one shows in the comparison. The
    // sizes also pass 125, the largest that fits the short frame header.
    for (std::uint8_t i = 0; i < 200; ++i) sent.push_back(Packet(i, i));
    for (const Packet& m : sent) ASSERT_TRUE(c->send(m));
    std::vector<Packet> got;
    ASSERT_TRUE(pollUntil([&] {
        while (auto m = c->receive()) got.push_back(*m);
        return got.size() >= sent.size() || ended(*c);
    })) << c->error();
    EXPECT_EQ(c->state(), ConnectionState::Open) << c->error();
    EXPECT_EQ(got, sent);
    EXPECT_EQ(c->error(), "");
}

TEST(MessageConnection, EveryEndIsAStateWithAReason) {
    test::EchoServer server;
    struct Case {
        const char* what;
        std::string url;
        const char* word;  // sent once open, or nullptr
        ConnectionState end;
        const char* reasonHas;
    };
    // The first three never get a connection, so they send nothing; the last three are ended by a
    // word that the server obeys.
    const std::vector<Case> cases = {
        {"an address that cannot be read", "http://127.0.0.1:1", nullptr, ConnectionState::Failed,
         "bad address"},
        {"wss natively", "wss://127.0.0.1:1", nullptr, ConnectionState::Failed, "browser"},
        // Port 1 on loopback: nothing listens there, so the connect is refused at once.
        {"no server", "ws://127.0.0.1:1", nullptr, ConnectionState::Failed, "could not connect"},
        {"the server closes", server.url(), "close", ConnectionState::Closed, "bye"},
        {"the server sends text", server.url(), "text", ConnectionState::Failed, "text"},
        {"the server sends too much", server.url(), "huge", ConnectionState::Failed, "broke"},
    };
    for (const Case& k : cases) {
        auto c = MessageConnection::open(k.url);
        if (k.word) {
            c->send(text(k.word));
            // Sent without waiting for the first word to take effect: a message still on its way
            // must change neither the final state nor the reason.
            c->send(text("after"));
        }
        ASSERT_TRUE(pollUntil([&] { return ended(*c); })) << k.what;
        EXPECT_EQ(c->state(), k.end) << k.what << ": " << c->error();
        EXPECT_NE(c->error().find(k.reasonHas), std::string::npos) << k.what << ": " << c->error();
        // Once the connection has ended, send() refuses and says so by its result.
        EXPECT_FALSE(c->send(text("late"))) << k.what;
    }
}

TEST(MessageConnection, MessagesThatArrivedBeforeTheCloseCanStillBeTaken) {
    test::EchoServer server;
    auto c = MessageConnection::open(server.url());
    c->send(text("a"));
    c->send(text("b"));
    c->send(text("close"));
    // Nothing is received until the end is reached, so both echoes have to be kept past the close.
    ASSERT_TRUE(pollUntil([&] { return ended(*c); }));
    EXPECT_EQ(c->state(), ConnectionState::Closed);
    EXPECT_EQ(c->receive(), text("a"));
    EXPECT_EQ(c->receive(), text("b"));
    // An empty queue gives nullopt; the close itself does not appear as a message.
    EXPECT_EQ(c->receive(), std::nullopt);
}

TEST(MessageConnection, CloseEndsTheConnectionInAnyState) {
    test::EchoServer server;
    auto early = MessageConnection::open(server.url());
    // Closed straight after open(), without waiting for it to connect, while the second connection
    // is closed only after an echo has proved it open.
    early->close();
    auto open = MessageConnection::open(server.url());
    open->send(text("x"));
    ASSERT_TRUE(pollUntil([&] { return open->receive().has_value(); }));
    open->close();
    for (auto* c : {early.get(), open.get()}) {
        ASSERT_TRUE(pollUntil([&] { return ended(*c); }));
        // Closing from this side counts as Closed, not Failed, even when the connection was never
        // used.
        EXPECT_EQ(c->state(), ConnectionState::Closed) << c->error();
        EXPECT_FALSE(c->send(text("late")));
    }
    // Dropping a connection that is still connecting or open neither blocks nor leaks.
    auto a = MessageConnection::open(server.url());
    auto b = MessageConnection::open(server.url());
    // Left queued or in flight when b goes out of scope. Locals are destroyed in reverse order, so
    // the connections go before the server does.
    b->send(text("y"));
}

TEST(MessageConnection, RefusesAMessagePastTheLimit) {
    test::EchoServer server;
    auto c = MessageConnection::open(server.url());
    // The limit is inclusive: one byte more is refused by send(), exactly the limit is accepted.
    EXPECT_FALSE(c->send(Packet(MessageConnection::kMaxMessageBytes + 1, 0)));
    EXPECT_TRUE(c->send(Packet(MessageConnection::kMaxMessageBytes, 0)));
    // The echo has the same size, so the limit is tested on the receiving side too, and the
    // refused send must have left the connection open.
    ASSERT_TRUE(pollUntil([&] { return c->receive().has_value() || ended(*c); }));
    EXPECT_EQ(c->state(), ConnectionState::Open) << c->error();
}

}  // namespace
