#pragma once
// Seedable random numbers with the same results on every platform
// (no std:: distributions, whose output is implementation-defined).
#include <cstdint>

namespace eng {

class Random {
public:
    explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
    void Seed(uint64_t seed);

    uint64_t NextU64();
    // Integer in [a, b); returns a when b <= a.
    int Range(int a, int b);
    // Float in [a, b].
    float Range(float a, float b);
    float Value() { return Range(0.0f, 1.0f); }

    // The process-wide generator the game draws from; tests seed it.
    static Random& Shared();

private:
    uint64_t s_[4];
};

}  // namespace eng
