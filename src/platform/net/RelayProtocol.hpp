#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The relay's wire format: one message per WebSocket binary message, a 4-byte header
// (protocol version, kind, body length, big-endian) and a body whose layout the kind fixes.
// docs/online-protocol.md is the reference. The reader is strict: every byte of a message
// is accounted for, so anything it accepts encodes back to exactly the same bytes.
namespace rs::relay_protocol {

inline constexpr std::uint8_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 4;
inline constexpr std::size_t kMaxPayload = 512;
inline constexpr std::size_t kMaxBuildId = 64;
inline constexpr std::size_t kMaxReason = 200;
inline constexpr std::size_t kMaxMessage = kHeaderSize + kMaxPayload;
inline constexpr std::size_t kCodeLength = 5;
inline constexpr std::size_t kPingTokenSize = 8;
// Letters only, for an on-screen letter pad, without I, L and O (read as 1, 1 and 0).
inline constexpr std::string_view kCodeAlphabet = "ABCDEFGHJKMNPQRSTUVWXYZ";

enum class Kind : std::uint8_t {
    Hello = 1,        // client -> relay, first message
    Welcome = 2,      // relay -> client, answers Hello
    CreateRoom = 3,   // client -> relay
    JoinRoom = 4,     // client -> relay
    RoomCreated = 5,  // relay -> host: the room's code
    PeerJoined = 6,   // relay -> both seats once the room is full
    Payload = 7,      // client -> relay -> the other seat, unread by the relay
    Ping = 8,         // client -> relay
    Pong = 9,         // relay -> client
    PeerLeft = 10,    // relay -> the seat that stays
    Error = 11,       // relay -> client; the relay closes the connection after it
};
inline constexpr std::uint8_t kLastKind = 11;

enum class Seat : std::uint8_t { Host = 0, Guest = 1 };

enum class ErrorCode : std::uint8_t {
    BadMessage = 1,        // the reader refused it, or it came in the wrong state
    ProtocolMismatch = 2,  // another protocol version
    BuildMismatch = 3,     // host and guest run different builds
    NoSuchRoom = 4,
    RoomFull = 5,
    RelayFull = 6,  // room or client limits reached
    TooManyJoins = 7,
    Flood = 8,
    Timeout = 9,
    SlowReader = 10,  // the client let too many messages pile up unread
};
inline constexpr std::uint8_t kLastErrorCode = 10;

enum class LeaveReason : std::uint8_t { Closed = 1, Dropped = 2, TimedOut = 3 };
inline constexpr std::uint8_t kLastLeaveReason = 3;

using RoomCode = std::array<char, kCodeLength>;
using PingToken = std::array<std::uint8_t, kPingTokenSize>;

struct Hello {
    std::uint16_t protocolVersion = kVersion;
    std::string buildId;  // 1..kMaxBuildId printable ASCII characters
    bool operator==(const Hello&) const = default;
};
struct Welcome {
    std::uint16_t protocolVersion = kVersion;
    std::uint32_t idleTimeoutMs = 0;  // the relay drops a client silent this long
    bool operator==(const Welcome&) const = default;
};
struct CreateRoom {
    bool operator==(const CreateRoom&) const = default;
};
struct JoinRoom {
    RoomCode code{};
    bool operator==(const JoinRoom&) const = default;
};
struct RoomCreated {
    RoomCode code{};
    bool operator==(const RoomCreated&) const = default;
};
struct PeerJoined {
    Seat yourSeat = Seat::Host;
    std::string peerBuildId;
    bool operator==(const PeerJoined&) const = default;
};
struct Payload {
    std::vector<std::uint8_t> bytes;  // 0..kMaxPayload
    bool operator==(const Payload&) const = default;
};
struct Ping {
    PingToken token{};
    bool operator==(const Ping&) const = default;
};
struct Pong {
    PingToken token{};
    bool operator==(const Pong&) const = default;
};
struct PeerLeft {
    LeaveReason reason = LeaveReason::Closed;
    bool operator==(const PeerLeft&) const = default;
};
struct Error {
    ErrorCode code = ErrorCode::BadMessage;
    std::string reason;  // 0..kMaxReason printable ASCII characters, for people
    bool operator==(const Error&) const = default;
};

// In the order of Kind, so index() + 1 is the kind.
using Message = std::variant<Hello, Welcome, CreateRoom, JoinRoom, RoomCreated, PeerJoined, Payload,
                             Ping, Pong, PeerLeft, Error>;

Kind kindOf(const Message& m);
const char* kindName(Kind k);
const char* errorName(ErrorCode c);
// Messages a client may send; the rest only the relay sends.
bool sentByClient(Kind k);

// Why the reader refused a message.
enum class ReadError {
    None,
    TooShort,      // fewer bytes than a header
    TooLong,       // more than kMaxMessage
    WrongVersion,  // the header's version is not kVersion
    UnknownKind,
    LengthMismatch,  // the header's length is not the body's
    BadBody,         // the body does not fit its kind's layout
};
const char* readErrorName(ReadError e);

struct ReadResult {
    Message message;
    ReadError error = ReadError::None;
    std::uint8_t version = 0;  // the header's, when there was a header
    bool ok() const { return error == ReadError::None; }
};

ReadResult read(std::span<const std::uint8_t> bytes);
// Encodes m. A field past its limit (a longer build id, payload or reason, a code letter
// outside kCodeAlphabet, an enum value out of range) is the caller's fault: the result is
// then empty, so nothing malformed ever leaves.
std::vector<std::uint8_t> write(const Message& m);

bool validCode(std::string_view code);
std::string codeText(const RoomCode& code);
RoomCode codeFromText(std::string_view text);  // the caller checks validCode first

}  // namespace rs::relay_protocol
