#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

// What two games say to each other inside the relay's Payload messages during an online
// match (docs/online-protocol.md, "The game's messages"): a kind byte, then fields in
// big-endian order. The reader refuses anything with a byte too many or too few.
namespace rs::online {

inline constexpr std::uint16_t kGameProtocol = 1;
inline constexpr std::size_t kMaxBuildId = 64;
inline constexpr std::size_t kMaxFramesPerMessage = 64;

// The first message each way: who this is, and (from the host) what the match is played on.
struct Hello {
    std::uint16_t protocol = kGameProtocol;
    std::string buildId;
    std::uint64_t seed = 0;  // the host's; the guest sends 0
    float speed = 1, mass = 3;
    bool operator==(const Hello&) const = default;
};
// The sender's own side's commands for frames first, first + 1, ...: each byte the six
// command bits and, in the top two, a pause request made at that frame (PauseBits).
struct Commands {
    std::uint32_t first = 0;
    std::vector<std::uint8_t> frames;
    bool operator==(const Commands&) const = default;
};
// The sender's running pose hash after the given frame.
struct PoseCheck {
    std::uint32_t frame = 0;
    std::uint64_t hash = 0;
    bool operator==(const PoseCheck&) const = default;
};
// A round-trip probe; the other side sends the token back in a Pong at once.
struct Ping {
    std::uint64_t token = 0;
    bool operator==(const Ping&) const = default;
};
struct Pong {
    std::uint64_t token = 0;
    bool operator==(const Pong&) const = default;
};
// The sender stops the match: it left it, or its poses parted from ours.
struct Bye {
    enum class Reason : std::uint8_t { Left = 1, Desync = 2 };
    Reason reason = Reason::Left;
    bool operator==(const Bye&) const = default;
};

using Message = std::variant<Hello, Commands, PoseCheck, Ping, Pong, Bye>;

// A pause request travels in a command byte's top two bits.
enum class PauseBits : std::uint8_t { None = 0, Pause = 1, Resume = 2, Escape = 3 };

std::vector<std::uint8_t> write(const Message& m);
std::optional<Message> read(std::span<const std::uint8_t> bytes);

}  // namespace rs::online
