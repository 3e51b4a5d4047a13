#include "economy/MoneyUnitTranslator.h"

#include "platform/Decimal.h"

namespace {

__extension__ typedef unsigned __int128 uint128;

constexpr uint128 kLimit96 = static_cast<uint128>(1) << 96;

constexpr std::uint64_t kPow10[13] = {1ULL,           10ULL,           100ULL,          1000ULL,
                                      10000ULL,       100000ULL,       1000000ULL,      10000000ULL,
                                      100000000ULL,   1000000000ULL,   10000000000ULL,  100000000000ULL,
                                      1000000000000ULL};

// n / d for n whose high half is below d: one hardware division for quotient and remainder.
inline std::uint64_t DivNarrow(uint128 n, std::uint64_t d, std::uint64_t& rem) {
#if defined(__x86_64__)
    std::uint64_t hi = static_cast<std::uint64_t>(n >> 64);
    std::uint64_t lo = static_cast<std::uint64_t>(n);
    std::uint64_t q;
    __asm__("divq %[d]" : "=a"(q), "=d"(rem) : [d] "r"(d), "a"(lo), "d"(hi));
    return q;
#else
    rem = static_cast<std::uint64_t>(n % d);
    return static_cast<std::uint64_t>(n / d);
#endif
}

// amount * m, split into the pair. The direct integer route is taken only where every decimal
// step is exact (amount below 2^96 at scale 16, product below 2^96 at scale at most 28); there it
// equals the floor of amount * m. Everything else goes through the decimal steps one by one, so
// the rounding of the large cases is the decimal type's.
void MultiplyByDecimal(std::uint64_t& lowUnit, std::uint64_t& highUnit, const Decimal& m) {
    constexpr std::uint64_t U = MoneyUnitTranslator::criteria;
    if (!m.IsNegative() && m.Scale() <= 12) {
        uint128 amount = static_cast<uint128>(highUnit) * U + lowUnit;
        uint128 x;
        if (amount < kLimit96 && !__builtin_mul_overflow(amount, m.Coefficient(), &x) && x < kLimit96) {
            std::uint64_t rem;
            uint128 q = x;
            if (m.Scale() != 0) {
                std::uint64_t d = kPow10[m.Scale()];
                if (static_cast<std::uint64_t>(x >> 64) < d) {
                    q = DivNarrow(x, d, rem);
                } else {
                    q = x / d;
                }
            }
            // q < 2^96, so its high half is far below 10^16.
            std::uint64_t high = DivNarrow(q, U, rem);
            highUnit = high;
            lowUnit = rem;
            return;
        }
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

}  // namespace

void MoneyUnitTranslator::Multiply(std::uint64_t& lowUnit, std::uint64_t& highUnit, std::uint64_t multiple) {
    MultiplyByDecimal(lowUnit, highUnit, Decimal(multiple));
}

void MoneyUnitTranslator::Multiply(std::uint64_t& lowUnit, std::uint64_t& highUnit, float multiple) {
    MultiplyByDecimal(lowUnit, highUnit, Decimal(multiple));
}

void MoneyUnitTranslator::CalculatePercent(std::uint64_t& lowUnit, std::uint64_t& highUnit,
                                           std::uint64_t percentage) {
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
