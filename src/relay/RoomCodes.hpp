#pragma once
#include <random>

#include "platform/net/RelayProtocol.hpp"

namespace rs::relay {

// Fresh room codes from the system's random source, so a code cannot be foreseen from
// the ones handed out before it.
class RoomCodes {
public:
    relay_protocol::RoomCode next();

private:
    std::random_device random_;
};

}  // namespace rs::relay
