// Any bytes as one message from a relay client: never a crash, and the strict reader
// accepts only canonical messages: whatever it reads writes back as exactly the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/net/RelayProtocol.hpp"

using namespace rs::relay_protocol;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadResult r = read(std::span(data, size));
    if (!r.ok()) return 0;
    std::vector<std::uint8_t> again = write(r.message);
    if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
    if (size > kMaxMessage) std::abort();
    return 0;
}
