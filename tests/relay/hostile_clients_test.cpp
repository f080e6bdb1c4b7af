// Hostile clients, one after another, each dropped by the relay while a match-like exchange
// in another room (a small payload each way every 20 ms) goes on undisturbed: every one of
// its messages arrives, in order, and neither seat is touched.
#include <gtest/gtest.h>

#include <array>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "RelayFixture.hpp"

using namespace rs;
using namespace rs::test;

namespace {

using Clock = std::chrono::steady_clock;

// Two seats that each send a numbered payload every 20 ms and check what they receive.
class MatchExchange {
public:
    // Blocks until both seats are paired, since Pair waits for the welcome, the room and the join.
    // No pump is passed: this exchange is itself what the later waits pump.
    explicit MatchExchange(const std::string& url) : pair_(url) {}

    // Called from the pump of the waits in the cases and once after each case. A call sends at
    // most one step per seat and never blocks on a reply, so it can run inside another client's
    // polling loop.
    void tick() {
        auto now = Clock::now();
        if (now >= nextSend_) {
            // Counted from now, not from the previous due time, so a late tick does not cause a
            // burst to catch up. A tick 100 ms late sends one step, not five.
            nextSend_ = now + 20ms;
            sendStep(pair_.host, sentByHost_++);
            sendStep(pair_.guest, sentByGuest_++);
        }
        // Receiving is not tied to the 20 ms schedule: each tick empties both connections, with
        // the guest's messages checked against the host's numbering and the other way round.
        drain(pair_.guest, gotFromHost_);
        drain(pair_.host, gotFromGuest_);
    }
    // Stops sending and waits for what is still on its way.
    void finish() {
        // The result is ignored because check() compares the same counters and reports a
        // shortfall. The wait is bounded by pollUntil's default of 5 s.
        pollUntil([&] {
            drain(pair_.guest, gotFromHost_);
            drain(pair_.host, gotFromGuest_);
            return gotFromHost_ == sentByHost_ && gotFromGuest_ == sentByGuest_;
        });
    }
    void check() const {
        EXPECT_FALSE(pair_.host.ended() || pair_.guest.ended()) << "the match was cut";
        EXPECT_EQ(problems_, "");
        EXPECT_EQ(gotFromHost_, sentByHost_);
        EXPECT_EQ(gotFromGuest_, sentByGuest_);
        // Guards against passing on an exchange that hardly ran. With steps at least 20 ms apart,
        // 51 of them need a full second of ticking.
        EXPECT_GT(sentByHost_, 50u);
    }
    std::uint32_t steps() const { return sentByHost_; }

private:
    static void sendStep(TestClient& c, std::uint32_t n) {
        // The step number travels as four bytes, highest first, and drain() rebuilds it in that
        // order: step 258 is sent as 0, 0, 1, 2.
        c.send(proto::Payload{
            {std::uint8_t(n >> 24), std::uint8_t(n >> 16), std::uint8_t(n >> 8), std::uint8_t(n)}});
    }
    // Takes what has arrived without waiting. Problems are collected as text instead of failing at
    // once, so check() can show them together at the end.
    void drain(TestClient& c, std::uint32_t& expected) {
        while (auto raw = c.connection().receive()) {
            auto r = proto::read(*raw);
            if (!r.ok() || !std::holds_alternative<proto::Payload>(r.message)) {
                problems_ +=
                    std::string("unexpected ") + proto::kindName(proto::kindOf(r.message)) + "; ";
                continue;
            }
            auto& b = std::get<proto::Payload>(r.message).bytes;
            // A payload of the wrong size becomes the largest 32-bit value, which cannot match a
            // real step here and so is recorded as out of order.
            std::uint32_t n =
                b.size() == 4 ? std::uint32_t(b[0] << 24 | b[1] << 16 | b[2] << 8 | b[3]) : ~0u;
            if (n != expected) problems_ += "step " + std::to_string(n) + " out of order; ";
            // Resynchronises on what arrived, so one lost step gives one complaint and not one for
            // each later step. Expecting 5 and getting 7 records a problem, then expects 8. The
            // final counts can still agree after such a loss, which is why check() also looks at
            // problems_.
            expected = n + 1;
        }
    }

    Pair pair_;
    // Initialised after pair_, as members are built in declaration order, so the schedule starts
    // once pairing is over and the first tick sends at once.
    Clock::time_point nextSend_ = Clock::now();
    // Each counter has two meanings: how many steps went by and the number of the next one,
    // because numbering starts at 0. That lets finish() compare sent and received directly.
    std::uint32_t sentByHost_ = 0, sentByGuest_ = 0, gotFromHost_ = 0, gotFromGuest_ = 0;
    std::string problems_;
};

// What a hostile client met: the error the relay sent (if any) and whether it was cut off.
struct Outcome {
    bool cutOff = false;
    std::optional<proto::ErrorCode> error;
    // Printed in the results table, and the test also searches it for the phrases "too many
    // through" and "not told". Changing those words in a case without changing the test would
    // silence the check.
    std::string note;
    std::string reason = {};  // the error's
};

// Reads until the relay ends the connection, keeping the last error it sent.
Outcome waitForDrop(TestClient& c, const Pump& pump, Ms limit = 3000ms) {
    Outcome o;
    // Messages are read before the state is looked at, so an error that precedes the close is
    // normally picked up in the same turn.
    o.cutOff = pollUntil(
        [&] {
            while (auto raw = c.connection().receive()) {
                auto r = proto::read(*raw);
                // The comma makes both assignments one statement under the if. Splitting them with
                // a semicolon would run the second for other kinds of message too, and std::get
                // would throw.
                if (r.ok() && std::holds_alternative<proto::Error>(r.message))
                    o.error = std::get<proto::Error>(r.message).code,
                    o.reason = std::get<proto::Error>(r.message).reason;
            }
            return c.ended();
        },
        pump, limit);
    // A last message can arrive between the final receive() in the loop and the moment ended()
    // turns true, so the queue is emptied once more.
    while (auto raw = c.connection().receive()) {
        auto r = proto::read(*raw);
        if (r.ok() && std::holds_alternative<proto::Error>(r.message))
            o.error = std::get<proto::Error>(r.message).code,
            o.reason = std::get<proto::Error>(r.message).reason;
    }
    return o;
}

// A bare TCP connection: true once the relay has closed it.
bool rawClosedByRelay(boost::asio::ip::tcp::socket& s, const Pump& pump, Ms limit = 3000ms) {
    // A blocking read would hold up the polling loop, and with it both the time limit and the pump
    // that keeps the match going.
    s.non_blocking(true);
    char buf[256];
    return pollUntil(
        [&] {
            boost::system::error_code ec;
            s.read_some(boost::asio::buffer(buf), ec);
            // would_block means the connection is open with nothing to read. Other errors, such as
            // end of file or a reset, count as closed. Bytes that do arrive are discarded and
            // polling goes on.
            return ec && ec != boost::asio::error::would_block;
        },
        pump, limit);
}

boost::asio::ip::tcp::endpoint relayEndpoint(const RelayRunner& r) {
    return {boost::asio::ip::make_address("127.0.0.1"), r.port()};
}

// A WebSocket client of the relay's port driven by hand, for what the message connection
// never sends: text messages and control frames.
class RawWebSocket {
public:
    // receiveBuffer: the kernel's receive buffer for the socket, 0 for its default.
    explicit RawWebSocket(const RelayRunner& r, int receiveBuffer = 0) {
        auto& socket = boost::beast::get_lowest_layer(ws_).socket();
        socket.open(boost::asio::ip::tcp::v4());
        // Set between open and connect because TCP settles its window scaling during the
        // connection handshake; a size set afterwards may not limit what the peer can send.
        if (receiveBuffer)
            socket.set_option(boost::asio::socket_base::receive_buffer_size(receiveBuffer));
        socket.connect(relayEndpoint(r));
        ws_.handshake("127.0.0.1", "/");
        // Protocol messages go out as binary frames. The text message case switches this off
        // through ws() before it writes.
        ws_.binary(true);
    }
    void send(const proto::Message& m) { ws_.write(boost::asio::buffer(proto::write(m))); }
    boost::beast::websocket::stream<boost::beast::tcp_stream>& ws() { return ws_; }
    // Reads until the relay ends the connection, keeping the last error it sent.
    Outcome waitForDrop(const Pump& pump) {
        // Reads asynchronously on this object's own io_context, which is run only inside the
        // polling loop, so the pump gets its turn between reads. The handlers refer to o, done and
        // readNext on this stack frame, so no read may be pending when the function returns.
        Outcome o;
        bool done = false;
        std::function<void()> readNext = [&] {
            ws_.async_read(buffer_, [&](boost::beast::error_code ec, std::size_t) {
                if (ec) {
                    done = true;
                    return;
                }
                auto d = buffer_.cdata();
                auto r =
                    proto::read(std::span(static_cast<const std::uint8_t*>(d.data()), d.size()));
                if (r.ok() && std::holds_alternative<proto::Error>(r.message))
                    o.error = std::get<proto::Error>(r.message).code,
                    o.reason = std::get<proto::Error>(r.message).reason;
                // async_read appends to the buffer, so without this the next message would be
                // parsed together with the one before it.
                buffer_.consume(buffer_.size());
                readNext();
            });
        };
        readNext();
        o.cutOff = pollUntil(
            [&] {
                io_.poll();
                return done;
            },
            pump, 3000ms);
        // On a timeout a read is still pending. Closing the socket makes it complete with an
        // error, and run() lets that handler finish while the locals it refers to still exist.
        // cutOff stays false, as it was set before this.
        if (!done) {
            boost::beast::get_lowest_layer(ws_).close();
            io_.run();
        }
        return o;
    }

private:
    boost::asio::io_context io_;
    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_{io_};
    boost::beast::flat_buffer buffer_;
};

proto::RoomCode randomCode(std::mt19937& rng) {
    // Both ends of the distribution are inclusive, hence the size minus one.
    std::uniform_int_distribution<std::size_t> pick(0, proto::kCodeAlphabet.size() - 1);
    proto::RoomCode c{};
    for (char& ch : c) ch = proto::kCodeAlphabet[pick(rng)];
    return c;
}

// One row of the table. The test runs it, then compares the relay's drop counter with `why` and
// the error the client received with `hears`.
struct HostileCase {
    const char* what;
    std::function<Outcome(RelayRunner&, const Pump&)> run;
    // What the relay counts the drop as on its stats page (nothing for a request it could
    // not even read as HTTP), and whether the client hears it as an error message first.
    std::optional<proto::ErrorCode> why;
    bool hears;
    // Two cases end in the same Timeout code, one for a missing hello and one for silence after
    // it; this text tells them apart.
    const char* reasonHas = "";  // in the error's reason, where the code alone is not enough
};

// Waiting for the welcome first means the drop is caused by the bytes under test and not by a
// missing hello.
Outcome helloThenRaw(RelayRunner& r, const Pump& pump, std::vector<std::uint8_t> bytes) {
    TestClient c(r.url());
    if (!c.hello("test-build", pump)) return {false, std::nullopt, "no welcome"};
    c.sendRaw(bytes);
    return waitForDrop(c, pump);
}

// The rows run in order against one relay. The join guessing uses up an allowance shared between
// connections, so it stands last: the cases before it that pair a host and guest need a join to be
// accepted.
std::vector<HostileCase> hostileClients() {
    return {
        {"oversized frame (64 KiB)",
         [](RelayRunner& r, const Pump& p) {
             return helloThenRaw(r, p, std::vector<std::uint8_t>(65536, 1));
         },
         proto::ErrorCode::BadMessage, false},
        {"frame one byte past the largest message",
         [](RelayRunner& r, const Pump& p) {
             // Version and kind are filled in properly so that the size is what is wrong with this
             // frame.
             std::vector<std::uint8_t> b(proto::kMaxMessage + 1, 0);
             b[0] = proto::kVersion;
             b[1] = std::uint8_t(proto::Kind::Payload);
             return helloThenRaw(r, p, b);
         },
         proto::ErrorCode::BadMessage, false},
        {"unknown kind",
         [](RelayRunner& r, const Pump& p) {
             return helloThenRaw(r, p, {1, 99, 0, 0});
         },
         proto::ErrorCode::BadMessage, true},
        {"a kind only the relay sends",
         [](RelayRunner& r, const Pump& p) {
             // The bytes are a well-formed message, so the refusal has to come from who sent it
             // and not from parsing.
             return helloThenRaw(r, p, proto::write(proto::Welcome{1, 5}));
         },
         proto::ErrorCode::BadMessage, true},
        {"a length that lies",
         [](RelayRunner& r, const Pump& p) {
             // The length claims nine bytes while a single byte follows it.
             return helloThenRaw(r, p, {1, 7, 0, 9, 1});
         },
         proto::ErrorCode::BadMessage, true},
        {"a flood of 1000 pings",
         [](RelayRunner& r, const Pump& p) {
             TestClient c(r.url());
             if (!c.hello("test-build", p)) return Outcome{false, std::nullopt, "no welcome"};
             for (int i = 0; i < 1000; ++i) c.send(proto::Ping{});
             return waitForDrop(c, p);
         },
         proto::ErrorCode::Flood, true},
        {"a seat flooding its own room",
         [](RelayRunner& r, const Pump& p) {
             Pair pair(r.url(), p);
             for (int i = 0; i < 1000; ++i) pair.host.send(proto::Payload{{1, 2, 3}});
             Outcome o = waitForDrop(pair.host, p);
             // Its peer is told, and stays connected.
             std::optional<proto::PeerLeft> left;
             // The flooding host's payloads may be queued ahead of the notice, so other messages
             // are read and passed over. If the wait runs out, `left` stays empty and the check
             // below reports it.
             pollUntil(
                 [&] {
                     while (auto raw = pair.guest.connection().receive()) {
                         auto m = proto::read(*raw);
                         if (m.ok() && std::holds_alternative<proto::PeerLeft>(m.message))
                             left = std::get<proto::PeerLeft>(m.message);
                     }
                     return left.has_value();
                 },
                 p);
             if (!left || left->reason != proto::LeaveReason::Dropped || pair.guest.ended())
                 o.note = "its peer was not told";
             return o;
         },
         proto::ErrorCode::Flood, true},
        {"a text message",
         [](RelayRunner& r, const Pump& p) {
             RawWebSocket c(r);
             c.ws().text(true);
             c.ws().write(boost::asio::buffer(std::string("{\"hello\":1}")));
             return c.waitForDrop(p);
         },
         proto::ErrorCode::BadMessage, true},
        {"a flood of 1000 WebSocket ping frames",
         [](RelayRunner& r, const Pump& p) {
             RawWebSocket c(r);
             boost::beast::error_code ec;
             // The relay may cut the connection partway through. The error code overload ends the
             // loop then, where the other overload would throw out of the case.
             for (int i = 0; i < 1000 && !ec; ++i) c.ws().ping({}, ec);
             return c.waitForDrop(p);
         },
         proto::ErrorCode::Flood, false},
        {"a guest that never reads",
         [](RelayRunner& r, const Pump& p) {
             TestClient host(r.url());
             if (!host.hello("test-build", p)) return Outcome{false, std::nullopt, "no welcome"};
             host.send(proto::CreateRoom{});
             auto created = host.expect<proto::RoomCreated>(p);
             if (!created) return Outcome{false, std::nullopt, "no room"};
             // A small receive buffer fills quickly, so the relay's writes to this guest back up
             // within the time limit.
             RawWebSocket guest(r, 2048);
             // Hello and join are sent without waiting for answers, because reading them would
             // make room in the buffer. The host's PeerJoined shows that the join worked.
             guest.send(proto::Hello{proto::kVersion, "test-build"});
             guest.send(proto::JoinRoom{created->code});
             if (!host.expect<proto::PeerJoined>(p)) return Outcome{false, std::nullopt, "no peer"};
             // The host sends full payloads as fast as its rate allows: its burst, then 90 a
             // second, until the relay gives up on the guest, which keeps pinging (it writes,
             // so it is not silent) and never reads.
             proto::Payload full{std::vector<std::uint8_t>(proto::kMaxPayload, 7)};
             for (int i = 0; i < 190; ++i) host.send(full);
             auto nextSend = Clock::now(), nextPing = Clock::now();
             std::optional<proto::PeerLeft> left;
             pollUntil(
                 [&] {
                     if (Clock::now() >= nextSend) {
                         host.send(full);
                         // Advancing from the due time keeps the average near 91 messages a second
                         // (one per 11 ms) even when the pump delays a turn. The host must not be
                         // dropped itself: the case checks that it is still connected.
                         nextSend += 11ms;
                     }
                     if (Clock::now() >= nextPing) {
                         boost::beast::error_code ec;
                         // One ping per 200 ms stays well inside the fixture's 1000 ms idle
                         // timeout, so the drop is not counted as a Timeout. The error code is
                         // ignored because the relay may already have closed this connection.
                         guest.ws().write(boost::asio::buffer(proto::write(proto::Ping{})), ec);
                         nextPing += 200ms;
                     }
                     while (auto raw = host.connection().receive()) {
                         auto m = proto::read(*raw);
                         if (m.ok() && std::holds_alternative<proto::PeerLeft>(m.message))
                             left = std::get<proto::PeerLeft>(m.message);
                     }
                     return left.has_value();
                 },
                 p, 8000ms);
             // The guest reads for the first time here, after the host has heard that it left.
             // Reading earlier would drain the backlog the case depends on.
             Outcome o = guest.waitForDrop(p);
             if (!left || left->reason != proto::LeaveReason::Dropped || host.ended())
                 o.note = "its peer was not told";
             return o;
         },
         proto::ErrorCode::SlowReader, false},
        {"half-open TCP that never speaks",
         [](RelayRunner& r, const Pump& p) {
             boost::asio::io_context io;
             boost::asio::ip::tcp::socket s(io);
             s.connect(relayEndpoint(r));
             // The default limit of 3 s leaves ample room over the fixture's timeouts of 400 ms
             // and 1000 ms.
             return Outcome{rawClosedByRelay(s, p), std::nullopt, ""};
         },
         proto::ErrorCode::Timeout, false},
        {"100 half-open TCP connections at once",
         [](RelayRunner& r, const Pump& p) {
             // Declared before the sockets so that it outlives them. The 100 connections exceed
             // the fixture's 64 clients per address; the case asks that each be closed, and the
             // test that the Timeout count goes up, not by how much.
             boost::asio::io_context io;
             std::vector<boost::asio::ip::tcp::socket> socks;
             for (int i = 0; i < 100; ++i) {
                 socks.emplace_back(io);
                 boost::system::error_code ec;
                 socks.back().connect(relayEndpoint(r), ec);
             }
             bool all = true;
             // The call stands left of && so that each socket is waited for, even after an earlier
             // one has failed.
             for (auto& s : socks) all = rawClosedByRelay(s, p) && all;
             return Outcome{all, std::nullopt, ""};
         },
         proto::ErrorCode::Timeout, false},
        {"HTTP garbage",
         [](RelayRunner& r, const Pump& p) {
             boost::asio::io_context io;
             boost::asio::ip::tcp::socket s(io);
             s.connect(relayEndpoint(r));
             std::string junk = "\x16\x03\x01 NOT HTTP AT ALL\r\n\r\n";
             boost::asio::write(s, boost::asio::buffer(junk));
             return Outcome{rawClosedByRelay(s, p), std::nullopt, ""};
         },
         std::nullopt, false},
        {"WebSocket that never says hello",
         [](RelayRunner& r, const Pump& p) {
             TestClient c(r.url());
             // Nothing is sent on the open WebSocket, so the fixture's 400 ms hello timeout is
             // what should end it.
             return waitForDrop(c, p);
         },
         proto::ErrorCode::Timeout, true, "no hello"},
        {"silent after hello",
         [](RelayRunner& r, const Pump& p) {
             TestClient c(r.url());
             if (!c.hello("test-build", p)) return Outcome{false, std::nullopt, "no welcome"};
             return waitForDrop(c, p);
         },
         proto::ErrorCode::Timeout, true, "silent"},
        {"a thousand join attempts with guessed codes",
         [](RelayRunner& r, const Pump& p) {
             // A fixed seed makes the guessed codes the same on each run.
             std::mt19937 rng(27);
             int noSuchRoom = 0, tooMany = 0, other = 0;
             // Fifty batches of 20 make the thousand. Each batch is destroyed before the next
             // opens, which keeps the number of connections below the fixture's 64 per address.
             for (int batch = 0; batch < 50; ++batch) {
                 std::vector<std::unique_ptr<TestClient>> cs;
                 for (int i = 0; i < 20; ++i) {
                     cs.push_back(std::make_unique<TestClient>(r.url()));
                     cs.back()->send(proto::Hello{proto::kVersion, "test-build"});
                     cs.back()->send(proto::JoinRoom{randomCode(rng)});
                 }
                 for (auto& c : cs) {
                     // Reads past the welcome to the last error. A client that got no error lands
                     // in `other`, since an empty optional equals neither code.
                     Outcome o = waitForDrop(*c, p);
                     if (o.error == proto::ErrorCode::NoSuchRoom)
                         ++noSuchRoom;
                     else if (o.error == proto::ErrorCode::TooManyJoins)
                         ++tooMany;
                     else
                         ++other;
                 }
             }
             Outcome o;
             // One outcome stands for a thousand clients: it counts as cut off when each of them
             // got one of the two expected errors, and the error is filled in by hand to match the
             // table.
             o.cutOff = other == 0;
             o.error = proto::ErrorCode::TooManyJoins;
             // Only the burst (and what refilled meanwhile) was looked up at all.
             if (noSuchRoom > 25 || tooMany < 975) o.note = "the limit let too many through";
             o.note += std::to_string(noSuchRoom) + " looked up, " + std::to_string(tooMany) +
                       " refused unread";
             return o;
         },
         proto::ErrorCode::TooManyJoins, true},
    };
}

// The counters are copied on the relay's own thread through onRelay, so they are not read while
// that thread changes them. Codes start at 1, so entry 0 stays zero and a code can be used
// directly as an index.
std::array<std::uint64_t, proto::kLastErrorCode + 1> drops(RelayRunner& r) {
    return r.onRelay([](relay::RelayServer& s) {
        std::array<std::uint64_t, proto::kLastErrorCode + 1> d{};
        for (std::uint8_t k = 1; k <= proto::kLastErrorCode; ++k)
            d[k] = s.stats().dropCount(proto::ErrorCode(k));
        return d;
    });
}

TEST(HostileClients, EachIsDroppedWhileAMatchInAnotherRoomGoesOn) {
    // The relay is declared first and so destroyed last, after the match's connections have gone.
    RelayRunner relay;
    MatchExchange match(relay.url());
    Pump pump = [&] { match.tick(); };
    std::printf("%-45s %-8s %-14s %-6s %s\n", "hostile client", "dropped", "heard", "ms",
                "counted as");
    for (const HostileCase& c : hostileClients()) {
        // All cases share one relay and its counters keep growing, so each case is judged by the
        // difference from this snapshot.
        auto before = drops(relay);
        auto start = Clock::now();
        Outcome o = c.run(relay, pump);
        auto ms = std::chrono::duration_cast<Ms>(Clock::now() - start).count();
        EXPECT_TRUE(o.cutOff) << c.what;
        auto after = drops(relay);
        // The relay counts a drop once it has closed the connection, which the client may
        // see first: give the count a moment on a loaded machine.
        for (int i = 0;
             c.why && i < 200 && after[std::size_t(*c.why)] <= before[std::size_t(*c.why)]; ++i) {
            // At most 200 waits of 10 ms, about 2 s. The match is not ticked here; it resumes at
            // the end of the loop body.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            after = drops(relay);
        }
        std::string counted;
        // Lists each code that rose, so a drop counted under the wrong code is named in the
        // failure message.
        for (std::uint8_t k = 1; k <= proto::kLastErrorCode; ++k)
            if (after[k] > before[k])
                counted += std::string(proto::errorName(proto::ErrorCode(k))) + " ";
        std::printf("%-45s %-8s %-14s %-6lld %s%s\n", c.what, o.cutOff ? "yes" : "NO",
                    o.error ? proto::errorName(*o.error) : "-", (long long)ms, counted.c_str(),
                    o.note.c_str());
        if (c.why) {
            // Greater, not one more: a case with many connections can add many drops.
            EXPECT_GT(after[std::size_t(*c.why)], before[std::size_t(*c.why)])
                << c.what << ": counted as " << counted;
        }
        // Those that cannot be heard (a frame the stream refuses, a connection that is not
        // yet a WebSocket one) get nothing: the relay never reads what it need not.
        EXPECT_EQ(o.error, c.hears ? c.why : std::nullopt) << c.what;
        EXPECT_NE(o.reason.find(c.reasonHas), std::string::npos) << c.what << ": " << o.reason;
        EXPECT_EQ(o.note.find("too many through"), std::string::npos) << c.what << ": " << o.note;
        EXPECT_EQ(o.note.find("not told"), std::string::npos) << c.what;
        // The relay stays available to the match while it deals with each.
        match.tick();
    }
    // Must come before check(), which expects equal counts, while steps from the last tick may
    // still be on their way.
    match.finish();
    match.check();
    std::printf("match: %u steps each way, all in order\n", match.steps());
    // The match is still connected, so its room is the one left; a higher count would mean a room
    // from one of the cases outlived its seats.
    EXPECT_EQ(relay.onRelay([](relay::RelayServer& s) { return s.roomCount(); }), 1);
}

}  // namespace
