/*
 * Draws each character of a room code independently from the alphabet, keeping no record, so codes
 * can repeat.
 */
#include "relay/RoomCodes.hpp"

namespace rs::relay {

relay_protocol::RoomCode RoomCodes::next() {
    using relay_protocol::kCodeAlphabet;
    std::uniform_int_distribution<std::size_t> pick(0, kCodeAlphabet.size() - 1);
    relay_protocol::RoomCode code{};
    for (char& c : code) c = kCodeAlphabet[pick(random_)];
    return code;
}

}  // namespace rs::relay
