// Real6: the six-byte floating-point format of scale factors, aspect ratios and font factors.
#pragma once

#include <array>
#include <cstdint>

// Byte 0: exponent biased by 129 (0 means the value 0). Bytes 1..5: the
// mantissa without its leading 1, least significant byte first; the top bit
// of byte 5 is the sign. Value = (-1)^s * 2^(e-129) * 1.m.
namespace platform {

using Real6 = std::array<uint8_t, 6>;

// Nearest Real6 (mantissa rounded to 39 bits); out-of-range magnitudes clamp.
Real6 ToReal6(double value);
double FromReal6(const Real6& r);
// Rounds value to the precision a Real6 holds, as a program computing in
// six-byte reals would see it.
inline double AsReal6(double value);

}  // namespace platform

#include <cmath>

namespace platform {

inline Real6 ToReal6(double value) {
    Real6 r{};
    if (value == 0.0 || std::isnan(value)) return r;
    bool negative = value < 0;
    double m = std::fabs(value);
    int e = 0;
    double frac = std::frexp(m, &e);  // m = frac * 2^e, frac in [0.5, 1)
    // 1.m * 2^(e-1): mantissa bits of frac*2 - 1 in 39 bits
    double mant = (frac * 2.0 - 1.0) * 549755813888.0;  // 2^39
    auto bits = static_cast<uint64_t>(std::llround(mant));
    if (bits >= (1ull << 39)) {  // rounding carried into the next power of two
        bits = 0;
        ++e;
    }
    int biased = e - 1 + 129;
    if (biased <= 0) return Real6{};
    if (biased > 255) {
        biased = 255;
        bits = (1ull << 39) - 1;
    }
    r[0] = static_cast<uint8_t>(biased);
    for (int i = 0; i < 5; ++i) r[static_cast<std::size_t>(1 + i)] = static_cast<uint8_t>(bits >> (8 * i));
    if (negative) r[5] |= 0x80;
    return r;
}

inline double FromReal6(const Real6& r) {
    if (r[0] == 0) return 0.0;
    uint64_t bits = 0;
    for (int i = 0; i < 5; ++i) bits |= static_cast<uint64_t>(r[static_cast<std::size_t>(1 + i)]) << (8 * i);
    bool negative = (bits >> 39) & 1;
    bits &= (1ull << 39) - 1;
    double m = 1.0 + static_cast<double>(bits) / 549755813888.0;
    double v = std::ldexp(m, r[0] - 129);
    return negative ? -v : v;
}

inline double AsReal6(double value) { return FromReal6(ToReal6(value)); }

}  // namespace platform
