// Load on one relay, on loopback, bounded in time: 200 rooms of paired clients, each seat
// sending an 8-byte payload every 20 ms (a lockstep command's size and rate), through the
// real ringside-relay binary started as a child process. Prints the relay's CPU and memory
// per room and the latency it adds (median, 99th percentile), as the relay measures it from
// read to written, and the client-to-client time through it.
//   bench_relay_load [--rooms N] [--seconds S]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/MessageConnection.hpp"
#include "platform/net/RelayProtocol.hpp"

namespace {

using Clock = std::chrono::steady_clock;
namespace proto = rs::relay_protocol;
using namespace std::chrono_literals;

// Control runs straight down main: startRelay forks the relay and learns its port, awaitAll takes
// the rooms through setup one stage at a time, and a single thread then polls all the seats in the
// timed loop. Each payload carries its own send time, so the receiving seat can work out the
// transit without a shared table. CPU and memory come from /proc and the added latency from the
// relay's stats page, so these are read before the child is stopped. Setup and exchange failures
// go through die, which exits at once with status 1.
[[noreturn]] void die(const std::string& why) {
    std::fprintf(stderr, "bench_relay_load: %s\n", why.c_str());
    std::exit(1);
}

struct Relay {
    pid_t pid = 0;
    int port = 0;
};

// Asks for port 0 and takes the real port from the first line the child prints, so no fixed port
// has to be free.
Relay startRelay() {
    int out[2];
    if (pipe(out) != 0) die("pipe");
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        // main allows at most 900 rooms, which is 1800 clients from one loopback address, so the
        // caps of 2000 are not reached.
        execl(RS_RELAY_BINARY, RS_RELAY_BINARY, "--port", "0", "--max-clients", "2000",
              "--max-rooms", "2000", "--max-clients-per-address", "2000",
              "--room-requests-per-minute", "100000", "--idle-timeout-ms", "60000", nullptr);
        // Reached only if execl fails; _exit skips the exit handlers and stdio buffers copied from
        // the parent.
        _exit(127);
    }
    // The parent must drop its write end, or the read below would never see end of file if the
    // child dies before printing a line.
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    auto at = line.find("127.0.0.1:");
    if (at == std::string::npos) die("the relay did not start: " + line);
    return {pid, std::atoi(line.c_str() + at + 10)};
}

// utime + stime of a process, in seconds.
double cpuSeconds(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(f)), {});
    // The process name sits in parentheses and may itself hold spaces or parentheses, so splitting
    // starts after the last one, at field 3.
    std::istringstream rest(s.substr(s.rfind(')') + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::atoll(field.c_str());
        if (i == 15) stime = std::atoll(field.c_str());
    }
    // Both fields count clock ticks: 250 ticks at 100 per second give 2.5 s.
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

long long residentKb(pid_t pid) {
    // Gives 0 when the status has no VmRSS line or cannot be opened.
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atoll(line.c_str() + 6);
    return 0;
}

std::string stats(int port) {
    namespace beast = boost::beast;
    boost::asio::io_context io;
    beast::tcp_stream s(io);
    s.expires_after(5s);
    s.connect({boost::asio::ip::make_address("127.0.0.1"), std::uint16_t(port)});
    beast::http::request<beast::http::empty_body> req(beast::http::verb::get, "/stats", 11);
    beast::http::write(s, req);
    beast::flat_buffer b;
    beast::http::response<beast::http::string_body> res;
    beast::http::read(s, b, res);
    return res.body();
}

// Finds the first place the quoted key stands, at whatever depth, and gives -1 if it is missing.
// The 3 covers two quotes and the colon.
double jsonNumber(const std::string& page, const std::string& key) {
    auto at = page.find("\"" + key + "\":");
    return at == std::string::npos ? -1 : std::atof(page.c_str() + at + key.size() + 3);
}

struct Seat {
    std::unique_ptr<rs::MessageConnection> conn;
    Clock::time_point nextSend;
    // Does not wait: an empty result means nothing has arrived yet.
    std::optional<proto::Message> take() {
        auto raw = conn->receive();
        if (!raw) return std::nullopt;
        auto r = proto::read(*raw);
        if (!r.ok()) die("the relay sent a malformed message");
        return r.message;
    }
    void send(const proto::Message& m) { conn->send(proto::write(m)); }
};

// Waits, polling every seat, until each has a message of kind T; returns them in seat order.
template <typename T>
std::vector<T> awaitAll(std::vector<Seat*> seats) {
    std::vector<std::optional<T>> got(seats.size());
    // The limit covers one stage of the setup, since each call starts its own 20 s.
    auto end = Clock::now() + 20s;
    std::size_t have = 0;
    while (have < seats.size()) {
        if (Clock::now() > end) die("setting up the rooms took too long");
        for (std::size_t i = 0; i < seats.size(); ++i) {
            // A seat that has answered is not read again, so a message that follows stays queued
            // for the next stage.
            if (got[i]) continue;
            if (auto m = seats[i]->take()) {
                if (!std::holds_alternative<T>(*m)) die("unexpected reply while setting up");
                got[i] = std::get<T>(*m);
                ++have;
            }
            if (seats[i]->conn->state() == rs::ConnectionState::Failed)
                die("a client failed: " + seats[i]->conn->error());
        }
        std::this_thread::sleep_for(1ms);
    }
    std::vector<T> out;
    for (auto& g : got) out.push_back(*g);
    return out;
}

double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    auto k = std::size_t(q * double(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(k), v.end());
    return v[k];
}

}  // namespace

int main(int argc, char** argv) {
    int rooms = 200;
    double seconds = 10;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--rooms")) rooms = std::clamp(std::atoi(argv[i + 1]), 1, 900);
        if (!std::strcmp(argv[i], "--seconds"))
            seconds = std::clamp(std::atof(argv[i + 1]), 1.0, 60.0);
    }
    alarm(unsigned(seconds) + 90);  // a bound on the whole run, whatever hangs
    Relay relay = startRelay();
    std::string url = "ws://127.0.0.1:" + std::to_string(relay.port);
    std::this_thread::sleep_for(200ms);
    long long rssIdle = residentKb(relay.pid);

    // Sized once and never resized, because the pointer lists below point into these vectors.
    std::vector<Seat> hosts(static_cast<std::size_t>(rooms));
    std::vector<Seat> guests(static_cast<std::size_t>(rooms));
    std::vector<Seat*> all, hostPtrs, guestPtrs;
    for (int i = 0; i < rooms; ++i) {
        for (Seat* s : {&hosts[std::size_t(i)], &guests[std::size_t(i)]}) {
            s->conn = rs::MessageConnection::open(url);
            s->send(proto::Hello{proto::kVersion, "bench"});
            all.push_back(s);
        }
        hostPtrs.push_back(&hosts[std::size_t(i)]);
        guestPtrs.push_back(&guests[std::size_t(i)]);
    }
    awaitAll<proto::Welcome>(all);
    for (Seat* h : hostPtrs) h->send(proto::CreateRoom{});
    // Replies come back in seat order, so codes[i] belongs to host i and goes to guest i.
    auto codes = awaitAll<proto::RoomCreated>(hostPtrs);
    for (std::size_t i = 0; i < guestPtrs.size(); ++i)
        guestPtrs[i]->send(proto::JoinRoom{codes[i].code});
    // Host and guest must both hear of the pairing before any payload is sent, as the exchange
    // accepts nothing but payloads.
    awaitAll<proto::PeerJoined>(all);
    std::this_thread::sleep_for(200ms);
    long long rssPaired = residentKb(relay.pid);

    // Seats send out of step with each other, as real clients would.
    auto start = Clock::now();
    // Spreads the first sends over one 20 ms period: with 400 seats they are 50 us apart, the last
    // at 19950 us.
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i]->nextSend = start + std::chrono::microseconds(20000 * i / all.size());
    // Read after the setup, so connecting and pairing are not charged to the exchange.
    double cpuStart = cpuSeconds(relay.pid);
    std::vector<double> throughMs;
    long long sent = 0, received = 0;
    auto end =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < end) {
        auto now = Clock::now();
        for (Seat* s : all) {
            if (now >= s->nextSend) {
                // Steps from the planned time, not from now, so a late seat catches up and the
                // average rate holds.
                s->nextSend += 20ms;
                auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              Clock::now().time_since_epoch())
                              .count();
                std::vector<std::uint8_t> b(8);
                // The send time goes out lowest byte first. Both ends are in this process, so they
                // read the same steady clock.
                for (int k = 0; k < 8; ++k) b[std::size_t(k)] = std::uint8_t(ns >> (8 * k));
                s->send(proto::Payload{b});
                ++sent;
            }
            while (auto m = s->take()) {
                auto* p = std::get_if<proto::Payload>(&*m);
                if (!p || p->bytes.size() != 8) die("unexpected message during the exchange");
                long long t = 0;
                // The cast comes before the shift, so the upper bytes are shifted in 64 bits.
                for (int k = 0; k < 8; ++k) t |= (long long)p->bytes[std::size_t(k)] << (8 * k);
                auto nowNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 Clock::now().time_since_epoch())
                                 .count();
                // Includes the wait until this loop polls the receiving seat, with the sleep
                // below, and not only the relay's share.
                throughMs.push_back(double(nowNs - t) / 1e6);
                ++received;
            }
            if (s->conn->state() != rs::ConnectionState::Open)
                die("a client lost its connection: " + s->conn->error());
        }
        std::this_thread::sleep_for(100us);
    }
    double wall = std::chrono::duration<double>(Clock::now() - start).count();
    double cpu = cpuSeconds(relay.pid) - cpuStart;
    long long rssEnd = residentKb(relay.pid);
    std::string page = stats(relay.port);
    kill(relay.pid, SIGTERM);
    waitpid(relay.pid, nullptr, 0);

    std::printf("relay load: %d rooms, %d clients, %.1f s, %lld payloads sent, %lld received\n",
                rooms, 2 * rooms, wall, sent, received);
    std::printf("relay messages per second (its stats page): %.0f\n",
                jsonNumber(page, "messages_per_second"));
    // For example, 0.5 s of CPU over 10 s with 200 rooms prints 5.0 % and 250.0 us.
    std::printf("relay cpu: %.1f %% of one core, %.1f us per room per second\n", 100 * cpu / wall,
                1e6 * cpu / wall / rooms);
    std::printf(
        "relay memory: %lld kB idle, %lld kB with the rooms paired, %lld kB at the end; "
        "%.1f kB per room\n",
        rssIdle, rssPaired, rssEnd, double(rssEnd - rssIdle) / rooms);
    std::printf(
        "latency the relay adds (read to written, its stats page): median %.0f us, "
        "p99 %.0f us\n",
        jsonNumber(page, "median"), jsonNumber(page, "p99"));
    std::printf("client to client through the relay: median %.2f ms, p99 %.2f ms\n",
                quantile(throughMs, 0.5), quantile(throughMs, 0.99));
    // Payloads still on their way when the loop ends are not counted, so success asks for more
    // than nine tenths: of 200000 sent, at least 180001.
    return received > sent * 9 / 10 ? 0 : 1;
}
