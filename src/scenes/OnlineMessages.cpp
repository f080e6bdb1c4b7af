/*
 * Turns the match messages into bytes and back. write puts down a kind byte and the fields through
 * Writer; read takes them in the same order through Reader and gives nothing unless the whole
 * input fits one message. The two functions must change together, since the field order exists
 * only in their code. Sizes and text are checked on reading, before a message is handed on.
 */
#include "scenes/OnlineMessages.hpp"

#include <cstring>

namespace rs::online {

namespace {

// The numbers must follow the order of the types in Message, because write derives the kind byte
// from the variant's index: Hello is index 0 and kind 1, Bye index 5 and kind 6.
enum class Kind : std::uint8_t { Hello = 1, Commands, PoseCheck, Ping, Pong, Bye };

class Writer {
public:
    void u8(std::uint8_t v) { out.push_back(v); }
    void u16(std::uint16_t v) { be(v, 2); }
    void u32(std::uint32_t v) { be(v, 4); }
    void u64(std::uint64_t v) { be(v, 8); }
    // The float's bits are copied unchanged, so the other side gets exactly the same value; 1.0f
    // goes out as 3F 80 00 00.
    void f32(float f) {
        std::uint32_t v;
        std::memcpy(&v, &f, 4);
        u32(v);
    }
    std::vector<std::uint8_t> out;

private:
    // Sends the highest of the n bytes first: 0x0102 with n = 2 gives 01, then 02.
    void be(std::uint64_t v, int n) {
        for (int i = n - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> b) : b_(b) {}
    bool u8(std::uint8_t& v) {
        std::uint64_t x;
        if (!be(x, 1)) return false;
        v = static_cast<std::uint8_t>(x);
        return true;
    }
    bool u16(std::uint16_t& v) {
        std::uint64_t x;
        if (!be(x, 2)) return false;
        v = static_cast<std::uint16_t>(x);
        return true;
    }
    bool u32(std::uint32_t& v) {
        std::uint64_t x;
        if (!be(x, 4)) return false;
        v = static_cast<std::uint32_t>(x);
        return true;
    }
    bool u64(std::uint64_t& v) { return be(v, 8); }
    bool f32(float& f) {
        std::uint32_t v;
        if (!u32(v)) return false;
        std::memcpy(&f, &v, 4);
        return true;
    }
    bool bytes(std::size_t n, std::vector<std::uint8_t>& v) {
        // at_ never passes the end, so the unsigned subtraction cannot wrap. A length that is too
        // large fails here before anything is copied.
        if (b_.size() - at_ < n) return false;
        v.assign(b_.begin() + static_cast<std::ptrdiff_t>(at_),
                 b_.begin() + static_cast<std::ptrdiff_t>(at_ + n));
        at_ += n;
        return true;
    }
    bool done() const { return at_ == b_.size(); }

private:
    bool be(std::uint64_t& v, std::size_t n) {
        if (b_.size() - at_ < n) return false;
        v = 0;
        // Each byte pushes the earlier ones up by eight bits: 01, then 02, gives 0x0102.
        for (std::size_t i = 0; i < n; ++i) v = (v << 8) | b_[at_++];
        return true;
    }
    std::span<const std::uint8_t> b_;
    std::size_t at_ = 0;
};

// Accepts ASCII from space to tilde. An empty list passes too, so read refuses a zero length
// itself.
bool printable(const std::vector<std::uint8_t>& s) {
    for (std::uint8_t c : s)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

}  // namespace

// Gives an empty vector for a Hello or Commands whose size is out of range, so callers must check
// for that before sending.
std::vector<std::uint8_t> write(const Message& m) {
    Writer w;
    w.u8(static_cast<std::uint8_t>(m.index() + 1));
    if (auto* h = std::get_if<Hello>(&m)) {
        // The limit of 64 also keeps the length within its single byte. The id must be printable
        // ASCII as well, or read will refuse the message.
        if (h->buildId.empty() || h->buildId.size() > kMaxBuildId) return {};
        w.u16(h->protocol);
        w.u8(static_cast<std::uint8_t>(h->buildId.size()));
        for (char c : h->buildId) w.u8(static_cast<std::uint8_t>(c));
        w.u64(h->seed);
        w.f32(h->speed);
        w.f32(h->mass);
    } else if (auto* c = std::get_if<Commands>(&m)) {
        if (c->frames.empty() || c->frames.size() > kMaxFramesPerMessage) return {};
        w.u32(c->first);
        w.u8(static_cast<std::uint8_t>(c->frames.size()));
        w.out.insert(w.out.end(), c->frames.begin(), c->frames.end());
    } else if (auto* p = std::get_if<PoseCheck>(&m)) {
        w.u32(p->frame);
        w.u64(p->hash);
    } else if (auto* pi = std::get_if<Ping>(&m)) {
        w.u64(pi->token);
    } else if (auto* po = std::get_if<Pong>(&m)) {
        w.u64(po->token);
    } else if (auto* b = std::get_if<Bye>(&m)) {
        w.u8(static_cast<std::uint8_t>(b->reason));
    }
    return w.out;
}

std::optional<Message> read(std::span<const std::uint8_t> bytes) {
    Reader r(bytes);
    std::uint8_t kind;
    if (!r.u8(kind)) return std::nullopt;
    std::optional<Message> m;
    switch (static_cast<Kind>(kind)) {
        case Kind::Hello: {
            Hello h;
            std::uint8_t n;
            std::vector<std::uint8_t> id;
            // The checks run left to right and stop at the first failure, so their order is the
            // field order and n is tested before it is used. An n of 65 is refused without
            // copying.
            if (!r.u16(h.protocol) || !r.u8(n) || n == 0 || n > kMaxBuildId || !r.bytes(n, id) ||
                !printable(id) || !r.u64(h.seed) || !r.f32(h.speed) || !r.f32(h.mass))
                return std::nullopt;
            h.buildId.assign(id.begin(), id.end());
            m = h;
            break;
        }
        case Kind::Commands: {
            Commands c;
            std::uint8_t n;
            if (!r.u32(c.first) || !r.u8(n) || n == 0 || n > kMaxFramesPerMessage ||
                !r.bytes(n, c.frames))
                return std::nullopt;
            m = c;
            break;
        }
        case Kind::PoseCheck: {
            PoseCheck p;
            if (!r.u32(p.frame) || !r.u64(p.hash)) return std::nullopt;
            m = p;
            break;
        }
        case Kind::Ping: {
            Ping p;
            if (!r.u64(p.token)) return std::nullopt;
            m = p;
            break;
        }
        case Kind::Pong: {
            Pong p;
            if (!r.u64(p.token)) return std::nullopt;
            m = p;
            break;
        }
        case Kind::Bye: {
            std::uint8_t reason;
            // Only the two values of Bye::Reason get through to the cast below.
            if (!r.u8(reason) || reason < 1 || reason > 2) return std::nullopt;
            m = Bye{static_cast<Bye::Reason>(reason)};
            break;
        }
        default:
            return std::nullopt;
    }
    // Leftover bytes make the message invalid: a Ping is 1 + 8 = 9 bytes, so one of 10 is refused.
    if (!r.done()) return std::nullopt;
    return m;
}

}  // namespace rs::online
