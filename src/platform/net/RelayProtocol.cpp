/*
 * Turns relay messages into bytes and back. read() checks the header, then readBody() pulls the
 * fields through a BodyReader, which remembers any overrun so that one check at the end is enough.
 * write() goes the other way: writeBody() appends the fields to a BodyWriter and the length is
 * patched in last. The two switches must agree field by field, so a change to a layout belongs in
 * both. They share the checks for build ids, reasons and room codes, and no state outlives a call.
 */
#include "platform/net/RelayProtocol.hpp"

#include <algorithm>

namespace rs::relay_protocol {

namespace {

// Bytes from 0x80 up fail whether char is signed or not: as negative values they lie below the
// space, as positive ones they are not below 0x7f.
bool printable(std::string_view s, bool spaces) {
    return std::all_of(s.begin(), s.end(),
                       [spaces](char c) { return (c > ' ' && c < 0x7f) || (spaces && c == ' '); });
}

bool validBuildId(std::string_view s) {
    return !s.empty() && s.size() <= kMaxBuildId && printable(s, false);
}

// An empty reason passes, and so do spaces, unlike in a build id. The limit of 200 keeps the size
// within its one-byte length field.
bool validReason(std::string_view s) {
    return s.size() <= kMaxReason && printable(s, true);
}

// Reads a body front to back; any read past the end marks it bad.
class BodyReader {
public:
    explicit BodyReader(std::span<const std::uint8_t> b) : bytes_(b) {}
    std::uint8_t u8() { return take(1) ? bytes_[at_ - 1] : 0; }
    std::uint16_t u16() {
        if (!take(2)) return 0;
        // Big-endian: the bytes 0x01 0x2C give 1 << 8 | 44 = 300.
        return std::uint16_t(bytes_[at_ - 2] << 8 | bytes_[at_ - 1]);
    }
    std::uint32_t u32() {
        // A statement of its own, since C++ leaves open which side of | is evaluated first, and
        // the high half must be read first.
        std::uint32_t hi = u16();
        return hi << 16 | u16();
    }
    std::string text(std::size_t n) {
        if (!take(n)) return {};
        return std::string(reinterpret_cast<const char*>(bytes_.data() + at_ - n), n);
    }
    template <std::size_t N>
    std::array<std::uint8_t, N> bytes() {
        // Stays all zero when the body is too short; whole() then refuses the message.
        std::array<std::uint8_t, N> out{};
        if (take(N)) std::copy_n(bytes_.begin() + std::ptrdiff_t(at_ - N), N, out.begin());
        return out;
    }
    // True when every byte was read and no read ran past the end.
    bool whole() const { return !overrun_ && at_ == bytes_.size(); }

private:
    // Moves at_ past n bytes, which the caller then finds just behind it. at_ never exceeds the
    // size, so the subtraction cannot wrap. After one failed read all later ones fail too, so a
    // short field is not followed by a misread one.
    bool take(std::size_t n) {
        if (overrun_ || bytes_.size() - at_ < n) {
            overrun_ = true;
            return false;
        }
        at_ += n;
        return true;
    }
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool overrun_ = false;
};

class BodyWriter {
public:
    void u8(std::uint8_t v) { out.push_back(v); }
    void u16(std::uint16_t v) {
        u8(std::uint8_t(v >> 8));
        u8(std::uint8_t(v));
    }
    void u32(std::uint32_t v) {
        u16(std::uint16_t(v >> 16));
        u16(std::uint16_t(v));
    }
    void text(std::string_view s) { out.insert(out.end(), s.begin(), s.end()); }
    template <typename Range>
    void raw(const Range& r) {
        out.insert(out.end(), r.begin(), r.end());
    }
    std::vector<std::uint8_t> out;
};

// A body that is too short gives an empty text, which validCode() refuses as well.
RoomCode readCode(BodyReader& r, bool& ok) {
    std::string s = r.text(kCodeLength);
    ok = validCode(s);
    return ok ? codeFromText(s) : RoomCode{};
}

// The body of one kind, or false when it does not fit that kind's layout.
bool readBody(Kind kind, std::span<const std::uint8_t> body, Message& out) {
    BodyReader r(body);
    bool ok = true;
    switch (kind) {
        case Kind::Hello: {
            Hello m;
            m.protocolVersion = r.u16();
            // The length byte is read first, as the argument: protocol version 1 with build id abc
            // is 00 01 03 61 62 63.
            m.buildId = r.text(r.u8());
            ok = validBuildId(m.buildId);
            out = std::move(m);
            break;
        }
        case Kind::Welcome: {
            Welcome m;
            m.protocolVersion = r.u16();
            m.idleTimeoutMs = r.u32();
            out = m;
            break;
        }
        case Kind::CreateRoom:
            // The kind has no fields, so whole() refuses a body with any byte in it.
            out = CreateRoom{};
            break;
        case Kind::JoinRoom:
            out = JoinRoom{readCode(r, ok)};
            break;
        case Kind::RoomCreated:
            out = RoomCreated{readCode(r, ok)};
            break;
        case Kind::PeerJoined: {
            PeerJoined m;
            std::uint8_t seat = r.u8();
            ok = seat <= 1;
            m.yourSeat = Seat(seat);
            m.peerBuildId = r.text(r.u8());
            // Keeps the verdict on the seat: a plain assignment would let a good build id hide a
            // bad seat.
            ok = ok && validBuildId(m.peerBuildId);
            out = std::move(m);
            break;
        }
        case Kind::Payload:
            ok = body.size() <= kMaxPayload;
            out = Payload{std::vector<std::uint8_t>(body.begin(), body.end())};
            // Returns here because r has read nothing, so whole() would refuse every payload that
            // is not empty.
            return ok;
        case Kind::Ping:
            out = Ping{r.bytes<kPingTokenSize>()};
            break;
        case Kind::Pong:
            out = Pong{r.bytes<kPingTokenSize>()};
            break;
        case Kind::PeerLeft: {
            std::uint8_t reason = r.u8();
            ok = reason >= 1 && reason <= kLastLeaveReason;
            out = PeerLeft{LeaveReason(reason)};
            break;
        }
        case Kind::Error: {
            Error m;
            std::uint8_t code = r.u8();
            ok = code >= 1 && code <= kLastErrorCode;
            m.code = ErrorCode(code);
            m.reason = r.text(r.u8());
            ok = ok && validReason(m.reason);
            out = std::move(m);
            break;
        }
    }
    return ok && r.whole();
}

// The body of m, or false when a field is past its limit.
bool writeBody(const Message& m, BodyWriter& w) {
    switch (kindOf(m)) {
        case Kind::Hello: {
            auto& h = std::get<Hello>(m);
            if (!validBuildId(h.buildId)) return false;
            w.u16(h.protocolVersion);
            // The check above caps the size at 64, so it fits one byte.
            w.u8(std::uint8_t(h.buildId.size()));
            w.text(h.buildId);
            return true;
        }
        case Kind::Welcome: {
            auto& h = std::get<Welcome>(m);
            w.u16(h.protocolVersion);
            w.u32(h.idleTimeoutMs);
            return true;
        }
        case Kind::CreateRoom:
            return true;
        case Kind::JoinRoom: {
            auto& c = std::get<JoinRoom>(m).code;
            // May be written before the check, because write() drops the whole buffer on false.
            w.raw(c);
            return validCode(std::string_view(c.data(), c.size()));
        }
        case Kind::RoomCreated: {
            auto& c = std::get<RoomCreated>(m).code;
            w.raw(c);
            return validCode(std::string_view(c.data(), c.size()));
        }
        case Kind::PeerJoined: {
            auto& p = std::get<PeerJoined>(m);
            if (std::uint8_t(p.yourSeat) > 1 || !validBuildId(p.peerBuildId)) return false;
            w.u8(std::uint8_t(p.yourSeat));
            w.u8(std::uint8_t(p.peerBuildId.size()));
            w.text(p.peerBuildId);
            return true;
        }
        case Kind::Payload: {
            auto& b = std::get<Payload>(m).bytes;
            w.raw(b);
            return b.size() <= kMaxPayload;
        }
        case Kind::Ping:
            w.raw(std::get<Ping>(m).token);
            return true;
        case Kind::Pong:
            w.raw(std::get<Pong>(m).token);
            return true;
        case Kind::PeerLeft: {
            auto r = std::uint8_t(std::get<PeerLeft>(m).reason);
            w.u8(r);
            return r >= 1 && r <= kLastLeaveReason;
        }
        case Kind::Error: {
            auto& e = std::get<Error>(m);
            auto c = std::uint8_t(e.code);
            if (c < 1 || c > kLastErrorCode || !validReason(e.reason)) return false;
            w.u8(c);
            w.u8(std::uint8_t(e.reason.size()));
            w.text(e.reason);
            return true;
        }
    }
    // Reached only when kindOf() gives no listed kind, as for a variant left without a value.
    return false;
}

}  // namespace

Kind kindOf(const Message& m) {
    // Hello has index 0 and kind 1, Error index 10 and kind 11. Reordering the variant or the enum
    // alone would mislabel messages.
    return Kind(m.index() + 1);
}

const char* kindName(Kind k) {
    // In the order of Kind, with kind 1 at index 0; 0 and anything past kLastKind give "unknown".
    static const char* const names[] = {"hello",        "welcome",     "create_room", "join_room",
                                        "room_created", "peer_joined", "payload",     "ping",
                                        "pong",         "peer_left",   "error"};
    auto i = std::size_t(k);
    return i >= 1 && i <= kLastKind ? names[i - 1] : "unknown";
}

const char* errorName(ErrorCode c) {
    // A new ErrorCode needs its name at the matching place here and a higher kLastErrorCode.
    static const char* const names[] = {
        "bad_message", "protocol_mismatch", "build_mismatch", "no_such_room", "room_full",
        "relay_full",  "too_many_joins",    "flood",          "timeout",      "slow_reader"};
    auto i = std::size_t(c);
    return i >= 1 && i <= kLastErrorCode ? names[i - 1] : "unknown";
}

bool sentByClient(Kind k) {
    return k == Kind::Hello || k == Kind::CreateRoom || k == Kind::JoinRoom || k == Kind::Payload ||
           k == Kind::Ping;
}

const char* readErrorName(ReadError e) {
    switch (e) {
        case ReadError::None:
            return "none";
        case ReadError::TooShort:
            return "too short";
        case ReadError::TooLong:
            return "too long";
        case ReadError::WrongVersion:
            return "wrong protocol version";
        case ReadError::UnknownKind:
            return "unknown kind";
        case ReadError::LengthMismatch:
            return "length does not match";
        case ReadError::BadBody:
            return "bad body";
    }
    return "unknown";
}

ReadResult read(std::span<const std::uint8_t> bytes) {
    ReadResult r;
    if (bytes.size() < kHeaderSize) {
        r.error = ReadError::TooShort;
        return r;
    }
    // Set before the checks below, so a refused message still tells which version its sender used.
    r.version = bytes[0];
    // The first failing check names the error: a message of another version that also has an
    // unknown kind is reported as WrongVersion.
    if (bytes.size() > kMaxMessage) {
        r.error = ReadError::TooLong;
    } else if (r.version != kVersion) {
        r.error = ReadError::WrongVersion;
    } else if (bytes[1] < 1 || bytes[1] > kLastKind) {
        r.error = ReadError::UnknownKind;
    } else if (std::size_t(bytes[2] << 8 | bytes[3]) != bytes.size() - kHeaderSize) {
        r.error = ReadError::LengthMismatch;
    } else if (!readBody(Kind(bytes[1]), bytes.subspan(kHeaderSize), r.message)) {
        // The message may already hold the fields read so far, so callers must look at ok() before
        // using it.
        r.error = ReadError::BadBody;
    }
    return r;
}

std::vector<std::uint8_t> write(const Message& m) {
    BodyWriter w;
    w.u8(kVersion);
    w.u8(std::uint8_t(kindOf(m)));
    w.u16(0);  // the length, filled in below
    if (!writeBody(m, w)) return {};
    // A full payload has a body of 512, or 0x0200, so bytes 2 and 3 become 2 and 0.
    std::size_t body = w.out.size() - kHeaderSize;
    w.out[2] = std::uint8_t(body >> 8);
    w.out[3] = std::uint8_t(body);
    // A plain return of a member would copy the vector; the move hands over its buffer.
    return std::move(w.out);
}

bool validCode(std::string_view code) {
    return code.size() == kCodeLength && std::all_of(code.begin(), code.end(), [](char c) {
               return kCodeAlphabet.find(c) != std::string_view::npos;
           });
}

std::string codeText(const RoomCode& code) {
    return std::string(code.data(), code.size());
}

RoomCode codeFromText(std::string_view text) {
    RoomCode c{};
    // Longer text is cut to kCodeLength, and shorter text leaves zeros at the end, which
    // validCode() refuses.
    std::copy_n(text.begin(), std::min(text.size(), kCodeLength), c.begin());
    return c;
}

}  // namespace rs::relay_protocol
