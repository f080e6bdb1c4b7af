// ringside-relay: rooms of two seats that forward each other's messages (see
// docs/online-protocol.md and docs/online-relay.md).
#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <csignal>
#include <cstdio>

#include "relay/RelayCommandLine.hpp"
#include "relay/RelayServer.hpp"

int main(int argc, char** argv) {
    rs::relay::RelayConfig config;
    bool help = false;
    std::string error;
    // A bad command line exits with 2 and a failed start with 1, so a calling script can tell them
    // apart.
    if (!rs::relay::parseRelayCommandLine(argc, argv, config, help, error)) {
        std::fprintf(stderr, "ringside-relay: %s\n%s", error.c_str(),
                     rs::relay::relayUsage().c_str());
        return 2;
    }
    if (help) {
        std::fputs(rs::relay::relayUsage().c_str(), stdout);
        return 0;
    }
    // Declared before the server, which holds a reference to it, so it is destroyed after the
    // server.
    boost::asio::io_context io(1);
    rs::relay::RelayServer server(io, config);
    if (!server.start(error)) {
        std::fprintf(stderr, "ringside-relay: %s\n", error.c_str());
        return 1;
    }
    // Scripts and the load benchmark read the port from this line.
    std::printf("ringside-relay: listening on ws://%s:%u (stats: http://%s:%u/stats)\n",
                config.host.c_str(), unsigned(server.port()), config.host.c_str(),
                unsigned(server.port()));
    if (config.testDelay.count() || config.testJitter.count())
        std::printf("ringside-relay: test delay %lld ms +- %lld ms on every forwarded message\n",
                    (long long)config.testDelay.count(), (long long)config.testJitter.count());
    // Output to a pipe is buffered, so without this flush a waiting script would not see the port
    // while the relay runs.
    std::fflush(stdout);
    boost::asio::signal_set signals(io, SIGINT, SIGTERM);
    // The pending wait counts as work for the io_context. It is not armed again after the first
    // signal, so once the server has stopped, run() can return.
    signals.async_wait([&](boost::system::error_code, int) { server.stop(); });
    io.run();
    return 0;
}
