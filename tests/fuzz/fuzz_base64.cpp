// Base64 decoding of saved values: any text must decode or be refused without a crash,
// and encoding any bytes must decode back to them.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string decoded;
    if (engine::Base64::decode(input, decoded)) {
        // What decodes was a whole number of quads, so re-encoding has the same length.
        if (engine::Base64::encode(decoded).size() != input.size()) std::abort();
    } else if (!decoded.empty()) {
        std::abort();
    }
    std::string back;
    if (!engine::Base64::decode(engine::Base64::encode(input), back) || back != input) std::abort();
    return 0;
}
