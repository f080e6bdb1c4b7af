#pragma once
#include <string>

#include "relay/RelayConfig.hpp"

namespace rs::relay {

// Reads the relay's flags into config. False with a message in error on a bad flag or value;
// help is set by --help.
bool parseRelayCommandLine(int argc, const char* const* argv, RelayConfig& config, bool& help,
                           std::string& error);
std::string relayUsage();

}  // namespace rs::relay
