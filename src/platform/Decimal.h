#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <string>

// A 96-bit decimal number: a sign, a 96-bit coefficient and a scale of 0 to 28, worth
// coefficient / 10^scale. Every operation is exact while its result fits; otherwise the result is
// rounded half to even at the largest scale that fits. Big-amount multiplications go through it so
// that their last digits come out exactly as players have always seen them.
class Decimal {
public:
    __extension__ typedef unsigned __int128 uint128;
    static constexpr int MaxScale = 28;

    constexpr Decimal() noexcept = default;

    // Integers convert exactly.
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>) constexpr Decimal(T value) noexcept : lo_(static_cast<std::uint64_t>(value)) {}

    template <std::signed_integral T>
    constexpr Decimal(T value) noexcept
        : lo_(value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value)),
          negative_(value < 0) {}

    // A float becomes the nearest decimal of 7 significant digits, ties to even, so 1.1f is
    // exactly 1.1. Throws OverflowException for NaN, infinities and magnitudes beyond 2^96.
    explicit Decimal(float value);
    Decimal(double) = delete;  // say which precision is meant: use a float

    // coefficient / 10^scale. Throws OverflowException when the coefficient needs more than 96
    // bits and std::invalid_argument for a scale outside 0..28.
    static Decimal FromParts(uint128 coefficient, int scale, bool negative);

    uint128 Coefficient() const noexcept { return (static_cast<uint128>(hi_) << 64) | lo_; }
    int Scale() const noexcept { return scale_; }
    bool IsNegative() const noexcept { return negative_; }
    bool IsZero() const noexcept { return lo_ == 0 && hi_ == 0; }

    // Throw OverflowException when the result's whole part does not fit 96 bits.
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // Also throws std::domain_error for a zero divisor.
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    Decimal operator-() const noexcept;

    // Compare values: 1.10 equals 1.1.
    friend bool operator==(const Decimal& a, const Decimal& b) noexcept;
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept;

    // The whole part (fraction dropped towards zero). Throws OverflowException when it is
    // negative or above 2^64 - 1.
    std::uint64_t ToUInt64() const;

    // All digits with the scale kept: "1.10", "-0.5", "0.000".
    std::string ToString() const;

private:
    std::uint64_t lo_ = 0;
    std::uint32_t hi_ = 0;
    std::uint8_t scale_ = 0;
    bool negative_ = false;

    friend class DecimalMath;
};
