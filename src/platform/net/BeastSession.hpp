#pragma once
// Backend header of the native connection: included only by this folder's .cpp files.
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "platform/net/MessageConnection.hpp"
#include "platform/net/WebSocketUrl.hpp"

namespace rs {

// One WebSocket client connection. The public calls are made from the game's thread and
// only touch the atomics and the mutex-guarded inbox; everything else runs on the io thread
// (one thread, so its handlers never overlap).
class BeastSession : public std::enable_shared_from_this<BeastSession> {
public:
    using Message = MessageConnection::Message;

    explicit BeastSession(boost::asio::io_context& io);
    void start(WebSocketUrl url);

    ConnectionState state() const { return state_.load(); }
    std::string error() const;
    bool send(Message message);
    std::optional<Message> receive();
    void close();

private:
    void onResolved(boost::beast::error_code ec,
                    boost::asio::ip::tcp::resolver::results_type results);
    void onConnected(boost::beast::error_code ec);
    void onHandshake(boost::beast::error_code ec);
    void readNext();
    void writeNext();
    void closeOnIo();
    // Ends the connection once; the first cause wins.
    void finish(ConnectionState end, std::string why);
    void fail(const char* phase, boost::beast::error_code ec);

    boost::asio::ip::tcp::resolver resolver_;
    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
    boost::beast::flat_buffer readBuffer_;
    WebSocketUrl url_;
    std::deque<Message> outbox_;  // io thread only
    bool writing_ = false;
    bool closeRequested_ = false;
    bool closing_ = false;

    std::atomic<ConnectionState> state_{ConnectionState::Connecting};
    std::atomic<std::size_t> queued_{0};  // sent by the game and not yet written
    mutable std::mutex mutex_;
    std::deque<Message> inbox_;
    std::string error_;
};

}  // namespace rs
