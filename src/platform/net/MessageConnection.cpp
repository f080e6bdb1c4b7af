/*
 * Gives each connection state a fixed lower-case name; a value outside the enum falls past the
 * switch and becomes "unknown".
 */
#include "platform/net/MessageConnection.hpp"

namespace rs {

const char* connectionStateName(ConnectionState s) {
    switch (s) {
        case ConnectionState::Connecting:
            return "connecting";
        case ConnectionState::Open:
            return "open";
        case ConnectionState::Closed:
            return "closed";
        case ConnectionState::Failed:
            return "failed";
    }
    return "unknown";
}

}  // namespace rs
