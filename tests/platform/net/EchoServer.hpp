/*
 * Runs an accept loop and, for each client, a loop of read and answer on one io_context driven by
 * one thread, so the handlers never run at the same time and need no locks. Each accepted socket
 * becomes a Session that lives as long as a pending handler holds a shared pointer to it, and ends
 * when a handler starts nothing new. Tests take the address from url(), as the port differs from
 * run to run.
 */
#pragma once
// A small WebSocket server on 127.0.0.1 for the connection's tests, on a thread of its own.
// It echoes each binary message, and obeys three words: "close" (closes with the reason
// "bye"), "text" (sends a text message) and "huge" (sends a message past the client's limit).
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <memory>
#include <string>
#include <thread>

#include "platform/net/MessageConnection.hpp"

namespace rs::test {

class EchoServer {
public:
    // Port 0 asks the system for a free port. The acceptor is already listening when the
    // constructor returns, so a client may connect at once.
    EchoServer() : acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
        // Queued before the thread starts, because run() returns immediately when there is no
        // work.
        acceptNext();
        thread_ = std::thread([this] { io_.run(); });
    }
    ~EchoServer() {
        // Posted so that the acceptor is closed on the server's own thread. stop() makes run()
        // return even while sessions still wait for a message.
        boost::asio::post(io_, [this] {
            acceptor_.close();
            io_.stop();
        });
        thread_.join();
    }
    std::string url() const {
        return "ws://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port());
    }

private:
    using Ws = boost::beast::websocket::stream<boost::beast::tcp_stream>;
    struct Session : std::enable_shared_from_this<Session> {
        explicit Session(boost::asio::ip::tcp::socket s) : ws(std::move(s)) {}
        Ws ws;
        boost::beast::flat_buffer buffer;
        // A member, not a local: async_write reads these bytes until its handler is called.
        std::string out;

        void start() {
            ws.read_message_max(1 << 22);
            ws.async_accept([self = shared_from_this()](boost::beast::error_code ec) {
                if (!ec) self->read();
            });
        }
        void read() {
            ws.async_read(buffer,
                          [self = shared_from_this()](boost::beast::error_code ec, std::size_t) {
                              if (ec) return;
                              self->out = boost::beast::buffers_to_string(self->buffer.data());
                              // Without this the next message would be appended to the one just
                              // answered.
                              self->buffer.consume(self->buffer.size());
                              self->answer();
                          });
        }
        void answer() {
            auto self = shared_from_this();
            if (out == "close") {
                return ws.async_close({boost::beast::websocket::close_code::normal, "bye"},
                                      [self](boost::beast::error_code) {});
            }
            // The setting stays on the stream, so it is set for each answer: text for the one
            // word, binary for the rest.
            ws.text(out == "text");
            if (out == "huge") out.assign(MessageConnection::kMaxMessageBytes + 1, 'h');
            ws.async_write(boost::asio::buffer(out),
                           [self](boost::beast::error_code ec, std::size_t) {
                               // Reading goes on only after the write is done, which keeps the
                               // echoes in order and out unchanged while it is being sent.
                               if (!ec) self->read();
                           });
        }
    };

    void acceptNext() {
        acceptor_.async_accept([this](boost::beast::error_code ec, boost::asio::ip::tcp::socket s) {
            // Closing the acceptor ends the pending accept with an error, and the loop stops here.
            if (ec) return;
            std::make_shared<Session>(std::move(s))->start();
            acceptNext();
        });
    }

    // Declared first because the acceptor is built on it, and members are made in this order.
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    std::thread thread_;
};

}  // namespace rs::test
