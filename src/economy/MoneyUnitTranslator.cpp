#include "economy/MoneyUnitTranslator.h"

#include "platform/Compat.h"  // bit_cast

#include "platform/Decimal.h"
#include "platform/OverflowException.h"
#include "platform/PowersOfTen.h"

namespace {

__extension__ typedef unsigned __int128 uint128;

constexpr uint128 kLimit96 = static_cast<uint128>(1) << 96;

// Division by a power of ten without the hardware divide, which costs tens of cycles: each
// divisor is shifted until its top bit is set and comes with its reciprocal (Moller and
// Granlund, "Improved division by invariant integers", 2011), so a quotient is two
// multiplications and a correction. Exact, like the instruction it replaces.
struct Pow10Inverse {
    std::uint64_t divisor;  // 10^k << shift
    std::uint64_t inverse;  // floor((2^128 - 1) / divisor) - 2^64
    int shift;
};

struct Pow10Inverses {
    Pow10Inverse v[20];
    constexpr Pow10Inverses() : v() {
        for (int k = 0; k < 20; ++k) {
            int shift = 0;
            while (((kPow10[k] << shift) >> 63) == 0) ++shift;
            std::uint64_t d = kPow10[k] << shift;
            v[k] = {d, static_cast<std::uint64_t>(~static_cast<uint128>(0) / d), shift};
        }
    }
};
constexpr Pow10Inverses kInverse;

// (u1 * 2^64 + u0) / 10^k for u1 < 10^k, with the remainder.
inline std::uint64_t DivNarrow(std::uint64_t u1, std::uint64_t u0, int k, std::uint64_t& rem) {
    const Pow10Inverse& e = kInverse.v[k];
    const int s = e.shift;
    const std::uint64_t n1 = (u1 << s) | ((u0 >> 1) >> (63 - s));  // no shift by 64 when s is 0
    const std::uint64_t n0 = u0 << s;
    const uint128 q = static_cast<uint128>(e.inverse) * n1 + ((static_cast<uint128>(n1) << 64) | n0);
    std::uint64_t q1 = static_cast<std::uint64_t>(q >> 64) + 1;
    std::uint64_t r = n0 - q1 * e.divisor;
    // The estimate is one too large about as often as not: corrected without a branch.
    const std::uint64_t over = 0 - static_cast<std::uint64_t>(r > static_cast<std::uint64_t>(q));
    q1 += over;
    r += over & e.divisor;
    if (r >= e.divisor) [[unlikely]] {
        ++q1;
        r -= e.divisor;
    }
    rem = r >> s;
    return q1;
}

// n / 10^k for k <= 19, with the remainder.
inline uint128 DivPow10(uint128 n, int k, std::uint64_t& rem) {
    std::uint64_t d = kPow10[k];
    std::uint64_t hi = static_cast<std::uint64_t>(n >> 64);
    std::uint64_t lo = static_cast<std::uint64_t>(n);
    if (hi < d) return DivNarrow(hi, lo, k, rem);
    std::uint64_t r;
    std::uint64_t qh = DivNarrow(0, hi, k, r);
    std::uint64_t ql = DivNarrow(r, lo, k, rem);
    return (static_cast<uint128>(qh) << 64) | ql;
}

// n / 10^k rounded half to even, k <= 19.
inline uint128 RoundPow10(uint128 n, int k) {
    if (k == 0) return n;
    std::uint64_t rem;
    uint128 q = DivPow10(n, k, rem);
    std::uint64_t half = kPow10[k] / 2;
    if (rem > half || (rem == half && (q & 1))) ++q;
    return q;
}

// n rounded to the fewest dropped digits (at least minDrop) that bring it below 2^96, as the
// decimal type does when a result is too wide.
inline uint128 FitTo96(uint128 n, int minDrop, int& dropped) {
    int k = minDrop;
    if (n >= kLimit96) {
        std::uint64_t hi = static_cast<std::uint64_t>(n >> 64);
        int bits = 128 - __builtin_clzll(hi);
        int estimate = (bits - 97) * 30102 / 100000;  // never more than needed
        if (estimate > k) k = estimate;
    }
    for (;;) {
        uint128 q = RoundPow10(n, k);
        if (q < kLimit96) {
            dropped = k;
            return q;
        }
        ++k;
    }
}

[[noreturn]] void ThrowOverflow() { throw OverflowException("Value was either too large or too small for a UInt64."); }

// The usual case of the steps below: an amount below 2^96 and a non-negative multiplier of at
// most three decimals whose coefficient is below 2^32. No step rounds, and the product's scale
// 16 + ms is at most 19: high = x / 10^(16 + ms) and low = (x mod 10^(16 + ms)) / 10^ms for
// x = amount * mc. Taken at scale 3 throughout (x * 10^(3 - ms) < 2^106), both divisors are
// constants and come down to multiplications.
inline void SplitAtScale3(std::uint64_t& lowUnit, std::uint64_t& highUnit, uint128 x3) {
    std::uint64_t frac;
    const std::uint64_t whole =
        DivNarrow(static_cast<std::uint64_t>(x3 >> 64), static_cast<std::uint64_t>(x3), 19, frac);
    lowUnit = frac / 1000;
    highUnit = whole;
}

inline uint128 AmountOf(std::uint64_t lowUnit, std::uint64_t highUnit) {
    return static_cast<uint128>(highUnit) * MoneyUnitTranslator::criteria + lowUnit;
}

// The integer form (mc < 2^32 is the caller's part). False, with the pair untouched, when the
// product reaches 2^96.
inline bool MultiplyQuick(std::uint64_t& lowUnit, std::uint64_t& highUnit, std::uint64_t mc) {
    const uint128 amount = AmountOf(lowUnit, highUnit);
    if (amount >= kLimit96) return false;
    const uint128 x = amount * mc;
    if (x >= kLimit96) return false;
    SplitAtScale3(lowUnit, highUnit, x * 1000);
    return true;
}

// The decimal steps (amount / 10^16 as a decimal, times m, whole part and fraction) carried out
// on 128-bit integers for a non-negative m whose coefficient is below 2^32. Each step keeps the
// decimal type's rule: exact while it fits 96 bits at scale 28 or less, else rounded half to even
// at the largest scale that fits. The fraction steps are always exact.
[[gnu::noinline]] void MultiplyNarrow(std::uint64_t& lowUnit, std::uint64_t& highUnit, std::uint64_t mc, int ms) {
    constexpr std::uint64_t U = MoneyUnitTranslator::criteria;
    // s = high + low / 10^16
    uint128 amount = static_cast<uint128>(highUnit) * U + lowUnit;
    uint128 sc = amount;
    int ss = 16;
    if (amount >= kLimit96) {
        int dropped;
        sc = FitTo96(amount, 0, dropped);
        ss -= dropped;
    }
    // p = s * m
    uint128 x = sc * mc;  // below 2^128
    int ps = ss + ms;
    uint128 pc = x;
    int pscale = ps;
    if (x >= kLimit96 || ps > Decimal::MaxScale) {
        int dropped;
        pc = FitTo96(x, ps > Decimal::MaxScale ? ps - Decimal::MaxScale : 0, dropped);
        if (dropped > ps) ThrowOverflow();
        pscale = ps - dropped;
    }
    // whole part and fraction of p
    uint128 whole;
    uint128 frac;
    if (pscale <= 19) {
        std::uint64_t r;
        whole = DivPow10(pc, pscale, r);
        frac = r;
    } else {
        std::uint64_t r1, r2;
        uint128 w1 = DivPow10(pc, 19, r1);
        whole = DivPow10(w1, pscale - 19, r2);
        frac = static_cast<uint128>(r2) * kPow10[19] + r1;
    }
    if (whole > UINT64_MAX) ThrowOverflow();
    // low = whole part of frac * 10^16
    std::uint64_t low;
    if (pscale <= 16) {
        low = static_cast<std::uint64_t>(frac) * kPow10[16 - pscale];
    } else {
        std::uint64_t r;
        low = static_cast<std::uint64_t>(DivPow10(frac, pscale - 16, r));
    }
    highUnit = static_cast<std::uint64_t>(whole);
    lowUnit = low;
}

// amount * m, split into the pair: the narrow integer route where it applies, otherwise the
// decimal steps one by one.
[[gnu::noinline]] void MultiplyByDecimal(std::uint64_t& lowUnit, std::uint64_t& highUnit, const Decimal& m) {
    constexpr std::uint64_t U = MoneyUnitTranslator::criteria;
    uint128 mc = m.Coefficient();
    if (!m.IsNegative() && (mc >> 32) == 0) {
        MultiplyNarrow(lowUnit, highUnit, static_cast<std::uint64_t>(mc), m.Scale());
        return;
    }

    const Decimal u(U);
    Decimal t = Decimal(lowUnit) / u;
    Decimal s = Decimal(highUnit) + t;
    Decimal p = s * m;
    std::uint64_t high = p.ToUInt64();
    Decimal f = p - Decimal(high);
    std::uint64_t low = (f * u).ToUInt64();
    // Both parts are known before either is written, so a failure leaves the pair untouched.
    highUnit = high;
    lowUnit = low;
}

// The game multiplies by a handful of floats over and over (rates, percentages, growth factors),
// and taking a float at 7 digits costs more than the product itself: the last conversions are
// kept by the float's bits, with what the quick route needs. An empty slot reads as 0.0f with
// its decimal 0 and no quick route, which is right (it only takes the long way round).
struct FloatMultiplier {
    std::uint32_t bits;
    std::uint64_t scaled;  // the coefficient at scale 3; meaningful when limit is not 0
    uint128 limit;         // amounts below it take the quick route; 0 when none does
    Decimal value;
};

const FloatMultiplier& MultiplierOf(float multiple) {
    constinit thread_local FloatMultiplier slots[64] = {};
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(multiple);
    FloatMultiplier& slot = slots[(bits * 0x9E3779B1u) >> 26];
    if (slot.bits != bits) [[unlikely]] {
        const Decimal value(multiple);  // throws for NaN and the like, leaving the slot as it was
        const uint128 mc = value.Coefficient();
        uint128 limit = 0;
        std::uint64_t scaled = 0;
        if (!value.IsNegative() && (mc >> 32) == 0 && value.Scale() <= 3) {
            // amount * mc < 2^96 exactly when amount < ceil(2^96 / mc).
            limit = mc == 0 ? kLimit96 : (kLimit96 + mc - 1) / mc;
            if (limit > kLimit96) limit = kLimit96;
            scaled = static_cast<std::uint64_t>(mc) * kPow10[3 - value.Scale()];
        }
        slot.value = value;
        slot.scaled = scaled;
        slot.limit = limit;
        slot.bits = bits;
    }
    return slot;
}

}  // namespace

void MoneyUnitTranslator::Multiply(std::uint64_t& lowUnit, std::uint64_t& highUnit, std::uint64_t multiple) {
    if ((multiple >> 32) == 0 && MultiplyQuick(lowUnit, highUnit, multiple)) return;
    MultiplyByDecimal(lowUnit, highUnit, Decimal(multiple));
}

void MoneyUnitTranslator::Multiply(std::uint64_t& lowUnit, std::uint64_t& highUnit, float multiple) {
    const FloatMultiplier& m = MultiplierOf(multiple);
    const uint128 amount = AmountOf(lowUnit, highUnit);
    if (amount < m.limit) {
        SplitAtScale3(lowUnit, highUnit, amount * m.scaled);
        return;
    }
    MultiplyByDecimal(lowUnit, highUnit, m.value);
}

void MoneyUnitTranslator::CalculatePercent(std::uint64_t& lowUnit, std::uint64_t& highUnit, std::uint64_t percentage) {
    float factor = static_cast<float>(static_cast<double>(percentage));
    factor = factor / 100.0f;
    Multiply(lowUnit, highUnit, factor);
}

bool MoneyUnitTranslator::CheckComputable(std::uint64_t multiple1, std::uint64_t multiple2) noexcept {
    auto digits = [](std::uint64_t x, std::uint64_t& leading) {
        int count = 0;
        if (x < 10) {
            leading = x;
            return 0;
        }
        for (;;) {
            ++count;
            std::uint64_t y = x / 10;
            if (x > 99) {
                x = y;
                continue;
            }
            leading = y;
            return count;
        }
    };
    std::uint64_t lead1 = 0;
    std::uint64_t lead2 = 0;
    int total = digits(multiple1, lead1) + digits(multiple2, lead2);
    if (lead1 * lead2 > 9) ++total;
    return total < 16;
}

std::uint64_t MoneyUnitTranslator::Power10(std::int32_t n) noexcept {
    std::uint64_t r = 1;
    for (std::int32_t i = 0; i < n; ++i) r *= 10;
    return r;
}
