// Keeps the fuzz build honest until the real targets land: exercises the random generator seed path.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/base/random.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint64_t seed = 0;
    std::memcpy(&seed, data, size < sizeof(seed) ? size : sizeof(seed));
    eng::Random r(seed);
    (void)r.Range(0, 10);
    return 0;
}
