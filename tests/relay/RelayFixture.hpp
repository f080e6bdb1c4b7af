#pragma once
// A real relay on 127.0.0.1 (any free port) on a thread of its own, and clients that speak
// its protocol through the real message connection. Every wait is bounded, and while it
// waits a client runs the test's `pump` so a match in another room keeps going.
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/net/MessageConnection.hpp"
#include "platform/net/RelayProtocol.hpp"
#include "relay/RelayServer.hpp"

namespace rs::test {

namespace proto = relay_protocol;
using namespace std::chrono_literals;
using Ms = std::chrono::milliseconds;
using Pump = std::function<void()>;

// Limits small enough for tests to reach quickly.
inline relay::RelayConfig testRelayConfig() {
    relay::RelayConfig c;
    c.host = "127.0.0.1";
    c.port = 0;
    c.helloTimeout = 400ms;
    c.idleTimeout = 1000ms;
    c.maxClientsPerAddress = 64;
    return c;
}

class RelayRunner {
public:
    explicit RelayRunner(relay::RelayConfig config = testRelayConfig())
        : server_(io_, std::move(config)) {
        std::string error;
        started_ = server_.start(error);
        EXPECT_TRUE(started_) << error;
        thread_ = std::thread([this] { io_.run(); });
    }
    ~RelayRunner() {
        boost::asio::post(io_, [this] { server_.stop(); });
        thread_.join();
    }
    std::string url() const { return "ws://127.0.0.1:" + std::to_string(server_.port()); }
    std::uint16_t port() const { return server_.port(); }

    // Runs f on the relay's thread and returns what it returns.
    template <typename F>
    auto onRelay(F f) {
        std::packaged_task<decltype(f(server_))()> task([&] { return f(server_); });
        auto result = task.get_future();
        boost::asio::post(io_, [&task] { task(); });
        return result.get();
    }

private:
    boost::asio::io_context io_{1};
    relay::RelayServer server_;
    bool started_ = false;
    std::thread thread_;
};

// Polls until done() or the time is up, running pump each turn.
template <typename Done>
bool pollUntil(Done done, const Pump& pump = {}, Ms limit = 5000ms) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        if (pump) pump();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class TestClient {
public:
    explicit TestClient(const std::string& url) : conn_(MessageConnection::open(url)) {}

    void send(const proto::Message& m) {
        auto b = proto::write(m);
        ASSERT_FALSE(b.empty());
        conn_->send(b);
    }
    void sendRaw(const std::vector<std::uint8_t>& b) { conn_->send(b); }
    bool ended() const {
        auto s = conn_->state();
        return s == ConnectionState::Closed || s == ConnectionState::Failed;
    }
    MessageConnection& connection() { return *conn_; }

    // The next message from the relay, read strictly; nothing if none comes in time.
    std::optional<proto::Message> next(const Pump& pump = {}, Ms limit = 3000ms) {
        std::optional<proto::Message> got;
        pollUntil(
            [&] {
                if (auto m = conn_->receive()) {
                    auto r = proto::read(*m);
                    EXPECT_TRUE(r.ok()) << "the relay sent a malformed message";
                    got = r.message;
                    return true;
                }
                return ended() && !got;
            },
            pump, limit);
        if (!got) {
            // The connection may have ended with messages still waiting.
            if (auto m = conn_->receive()) got = proto::read(*m).message;
        }
        return got;
    }
    template <typename T>
    std::optional<T> expect(const Pump& pump = {}, Ms limit = 3000ms) {
        auto m = next(pump, limit);
        if (!m || !std::holds_alternative<T>(*m)) return std::nullopt;
        return std::get<T>(*m);
    }
    // Says hello and expects the welcome.
    bool hello(const std::string& build = "test-build", const Pump& pump = {}) {
        send(proto::Hello{proto::kVersion, build});
        return expect<proto::Welcome>(pump).has_value();
    }
    // Waits until the relay has closed the connection.
    bool waitEnded(const Pump& pump = {}, Ms limit = 3000ms) {
        return pollUntil([&] { return ended(); }, pump, limit);
    }

private:
    std::unique_ptr<MessageConnection> conn_;
};

// A host and a guest paired in one room.
struct Pair {
    TestClient host, guest;
    std::string code;

    Pair(const std::string& url, const Pump& pump = {}) : host(url), guest(url) {
        EXPECT_TRUE(host.hello("test-build", pump));
        EXPECT_TRUE(guest.hello("test-build", pump));
        host.send(proto::CreateRoom{});
        auto created = host.expect<proto::RoomCreated>(pump);
        EXPECT_TRUE(created);
        if (!created) return;
        code = proto::codeText(created->code);
        guest.send(proto::JoinRoom{created->code});
        EXPECT_TRUE(host.expect<proto::PeerJoined>(pump));
        EXPECT_TRUE(guest.expect<proto::PeerJoined>(pump));
    }
};

}  // namespace rs::test
