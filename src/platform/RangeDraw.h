#pragma once
#include <cmath>
#include <cstdint>
#include <random>

namespace engine {

// Numbers in a range from a 32-bit Mersenne Twister, by our own arithmetic. The engine's numbers
// are the same on every standard library, the standard distributions' are not (libc++ draws other
// numbers than libstdc++ from the same seed), so every range a seed decides is drawn here. The
// steps are those of Debian's libstdc++, so seeds and replays made there keep their meaning.
class RangeDraw {
public:
    // A number in [0, n) for 1 <= n <= 2^32, without bias: the multiply-and-shift of Lemire's
    // method, drawing again only in the rare low part that would favour some results.
    static uint32_t Below(std::mt19937& rng, uint64_t n) {
        if (n >= (uint64_t{1} << 32)) return static_cast<uint32_t>(rng());
        const auto range = static_cast<uint32_t>(n);
        uint64_t product = static_cast<uint64_t>(rng()) * range;
        auto low = static_cast<uint32_t>(product);
        if (low < range) {
            const uint32_t threshold = (0u - range) % range;
            while (low < threshold) {
                product = static_cast<uint64_t>(rng()) * range;
                low = static_cast<uint32_t>(product);
            }
        }
        return static_cast<uint32_t>(product >> 32);
    }

    // An integer in [lo, hi], both ends included. A range of one number still takes a draw, as
    // libstdc++'s did; an empty one (hi < lo) gives lo and takes none.
    static int Between(std::mt19937& rng, int lo, int hi) {
        if (hi < lo) return lo;
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
        return static_cast<int>(static_cast<int64_t>(lo) + Below(rng, span));
    }

    // A real number in [0, 1) from two draws (the first the low half), never 1.
    static double Unit(std::mt19937& rng) {
        const double low = static_cast<double>(rng());
        const double high = static_cast<double>(rng());
        const double u = (low + high * 4294967296.0) / 18446744073709551616.0;
        return u < 1.0 ? u : std::nextafter(1.0, 0.0);
    }

    // A real number in [lo, hi).
    static double Real(std::mt19937& rng, double lo, double hi) { return Unit(rng) * (hi - lo) + lo; }
};

}  // namespace engine
