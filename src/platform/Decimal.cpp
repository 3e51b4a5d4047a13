#include "platform/Decimal.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "platform/OverflowException.h"
#include "platform/PowersOfTen.h"

namespace {

__extension__ typedef unsigned __int128 uint128;

constexpr uint128 kLimit96 = static_cast<uint128>(1) << 96;

constexpr uint128 Pow10Wide(int n) {
    uint128 r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

struct Pow10Table {
    uint128 v[39];
    constexpr Pow10Table() : v() {
        for (int i = 0; i < 39; ++i) v[i] = Pow10Wide(i);
    }
};
constexpr Pow10Table kPow10Wide;

// The same powers as doubles, written as literals so each one is the correctly rounded double.
constexpr double kDoublePow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                   1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19,
                                   1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28};

// Unsigned 256-bit scratch integer for the rare results that do not fit 128 bits.
struct U256 {
    std::uint64_t w[4] = {0, 0, 0, 0};

    static U256 From(uint128 v) {
        U256 r;
        r.w[0] = static_cast<std::uint64_t>(v);
        r.w[1] = static_cast<std::uint64_t>(v >> 64);
        return r;
    }
    bool Fits96() const { return w[3] == 0 && w[2] == 0 && (w[1] >> 32) == 0; }
    uint128 Low128() const { return (static_cast<uint128>(w[1]) << 64) | w[0]; }
    int BitLength() const {
        for (int i = 3; i >= 0; --i)
            if (w[i] != 0) return i * 64 + 64 - std::countl_zero(w[i]);
        return 0;
    }
    // Divides in place; returns the remainder.
    std::uint64_t DivSmall(std::uint64_t d) {
        uint128 rem = 0;
        for (int i = 3; i >= 0; --i) {
            uint128 cur = (rem << 64) | w[i];
            w[i] = static_cast<std::uint64_t>(cur / d);
            rem = cur % d;
        }
        return static_cast<std::uint64_t>(rem);
    }
    void AddOne() {
        for (int i = 0; i < 4; ++i)
            if (++w[i] != 0) break;
    }
};

U256 Mul(uint128 a, uint128 b) {
    std::uint64_t x[2] = {static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(a >> 64)};
    std::uint64_t y[2] = {static_cast<std::uint64_t>(b), static_cast<std::uint64_t>(b >> 64)};
    U256 r;
    for (int i = 0; i < 2; ++i) {
        uint128 carry = 0;
        for (int j = 0; j < 2; ++j) {
            uint128 t = static_cast<uint128>(x[i]) * y[j] + r.w[i + j] + carry;
            r.w[i + j] = static_cast<std::uint64_t>(t);
            carry = t >> 64;
        }
        r.w[i + 2] = static_cast<std::uint64_t>(carry);
    }
    return r;
}

U256 Add(const U256& a, const U256& b) {
    U256 r;
    unsigned char carry = 0;
    for (int i = 0; i < 4; ++i) {
        uint128 t = static_cast<uint128>(a.w[i]) + b.w[i] + carry;
        r.w[i] = static_cast<std::uint64_t>(t);
        carry = static_cast<unsigned char>(t >> 64);
    }
    return r;
}

// a - b for a >= b.
U256 Sub(const U256& a, const U256& b) {
    U256 r;
    std::uint64_t borrow = 0;
    for (int i = 0; i < 4; ++i) {
        std::uint64_t d = a.w[i] - b.w[i];
        std::uint64_t nb = (a.w[i] < b.w[i]) || (d < borrow);
        r.w[i] = d - borrow;
        borrow = nb;
    }
    return r;
}

int Cmp(const U256& a, const U256& b) {
    for (int i = 3; i >= 0; --i)
        if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
    return 0;
}

// Where the digits dropped so far lie against half a unit of the last kept digit.
enum Dropped { Exact = 0, BelowHalf = 1, Half = 2, AboveHalf = 3 };

void DropDigits(U256& n, int count, int& dropped) {
    while (count > 0) {
        int c = std::min(count, 19);
        std::uint64_t d = kPow10[c];
        std::uint64_t r = n.DivSmall(d);
        std::uint64_t half = d / 2;
        if (r > half) dropped = AboveHalf;
        else if (r == half) dropped = dropped == Exact ? Half : AboveHalf;
        else dropped = (r != 0 || dropped != Exact) ? BelowHalf : Exact;
        count -= c;
    }
}

[[noreturn]] void ThrowOverflow() { throw OverflowException("Value was either too large or too small for a Decimal."); }

int TrailingZeros(uint128 c, int limit) {
    int z = 0;
    if (c == 0) return limit;
    while (z < limit && c % 10 == 0) {
        c /= 10;
        ++z;
    }
    return z;
}

}  // namespace

// Builds results; a friend of Decimal so it can fill the fields directly.
class DecimalMath {
public:
    static Decimal Make(uint128 coefficient, int scale, bool negative) {
        Decimal d;
        d.lo_ = static_cast<std::uint64_t>(coefficient);
        d.hi_ = static_cast<std::uint32_t>(coefficient >> 64);
        d.scale_ = static_cast<std::uint8_t>(scale);
        d.negative_ = negative && coefficient != 0;
        return d;
    }

    // The exact value n / 10^scale brought to at most 96 bits and scale 28, half to even.
    static Decimal Reduce(U256 n, int scale, bool negative) {
        if (n.Fits96() && scale <= Decimal::MaxScale) return Make(n.Low128(), scale, negative);
        int drop = std::max(0, scale - Decimal::MaxScale);
        int bits = n.BitLength();
        // A safe lower bound of the digits that have to go; the loop below finds the rest.
        if (bits > 97) drop = std::max(drop, (bits - 97) * 30102 / 100000);
        if (drop > scale) ThrowOverflow();
        int dropped = Exact;
        DropDigits(n, drop, dropped);
        for (;;) {
            U256 q = n;
            if (dropped == AboveHalf || (dropped == Half && (q.w[0] & 1))) q.AddOne();
            if (q.Fits96()) return Make(q.Low128(), scale - drop, negative);
            if (drop >= scale) ThrowOverflow();
            DropDigits(n, 1, dropped);
            ++drop;
        }
    }

    static Decimal AddSigned(const Decimal& a, const Decimal& b, bool negateB) {
        bool nb = b.negative_ != negateB;
        uint128 ca = a.Coefficient();
        uint128 cb = b.Coefficient();
        int sa = a.scale_;
        int sb = b.scale_;
        int scale = std::max(sa, sb);
        if (sa == sb || std::max(sa, sb) - std::min(sa, sb) <= 9) {
            // Everything fits 128 bits: 2^96 * 10^9 < 2^126.
            if (sa < sb) ca *= kPow10[sb - sa];
            if (sb < sa) cb *= kPow10[sa - sb];
            if (a.negative_ == nb) {
                uint128 s = ca + cb;
                if (s < kLimit96) return Make(s, scale, a.negative_);
                return Reduce(U256::From(s), scale, a.negative_);
            }
            if (ca >= cb) {
                uint128 d = ca - cb;
                if (d < kLimit96) return Make(d, scale, a.negative_);
                return Reduce(U256::From(d), scale, a.negative_);
            }
            uint128 d = cb - ca;
            if (d < kLimit96) return Make(d, scale, nb);
            return Reduce(U256::From(d), scale, nb);
        }
        U256 xa = sa < sb ? Mul(ca, kPow10Wide.v[sb - sa]) : U256::From(ca);
        U256 xb = sb < sa ? Mul(cb, kPow10Wide.v[sa - sb]) : U256::From(cb);
        if (a.negative_ == nb) return Reduce(Add(xa, xb), scale, a.negative_);
        int c = Cmp(xa, xb);
        if (c >= 0) return Reduce(Sub(xa, xb), scale, a.negative_);
        return Reduce(Sub(xb, xa), scale, nb);
    }

    static Decimal Multiply(const Decimal& a, const Decimal& b) {
        bool negative = a.negative_ != b.negative_;
        int scale = a.scale_ + b.scale_;
        // The scale a zero result carries follows the reference type: small operands keep their
        // combined scale (or 0 once it is too large to matter); larger ones give a plain 0.
        if (a.hi_ == 0 && b.hi_ == 0 && (a.lo_ >> 32) == 0 && (b.lo_ >> 32) == 0) {
            std::uint64_t p = a.lo_ * b.lo_;
            if (scale <= Decimal::MaxScale) return Make(p, scale, negative);
            if (scale > Decimal::MaxScale + 19) return Decimal();  // below half of 10^-28 anyway
            return Reduce(U256::From(p), scale, negative);
        }
        if (a.IsZero() || b.IsZero()) return Decimal();
        if (a.hi_ == 0 && b.hi_ == 0) {
            uint128 p = static_cast<uint128>(a.lo_) * b.lo_;
            if (p < kLimit96 && scale <= Decimal::MaxScale) return Make(p, scale, negative);
            return Reduce(U256::From(p), scale, negative);
        }
        return Reduce(Mul(a.Coefficient(), b.Coefficient()), scale, negative);
    }

    static Decimal Divide(const Decimal& a, const Decimal& b) {
        if (b.IsZero()) throw std::domain_error("Attempted to divide by zero.");
        bool negative = a.negative_ != b.negative_;
        int natural = a.scale_ - b.scale_;
        uint128 ca = a.Coefficient();
        uint128 cb = b.Coefficient();
        if (ca == 0) return Make(0, std::max(natural, 0), false);

        // Dividing by a power of ten only moves the decimal point.
        if (natural >= 0 && b.hi_ == 0 && ((b.lo_ & 1) == 0 || b.lo_ == 1)) {
            int k = -1;
            for (int i = 0; i < 20; ++i)
                if (kPow10[i] == cb) k = i;
            if (k >= 0 && natural >= 0 && natural + k <= Decimal::MaxScale) {
                // Exact at the natural scale: keep it; otherwise drop the trailing zeros.
                int z = TrailingZeros(ca, k);
                uint128 c = ca;
                for (int i = 0; i < z; ++i) c /= 10;
                return Make(c, natural + k - z, negative);
            }
        }

        uint128 q = ca / cb;
        uint128 r = ca % cb;
        int scale = natural;
        // A negative natural scale: the quotient still needs that many digits to reach scale 0.
        while (scale < 0) {
            int c = std::min(-scale, 9);
            uint128 p = kPow10[c];
            if (q > (kLimit96 - 1) / p) ThrowOverflow();
            uint128 rr = r * p;
            uint128 nq = q * p + rr / cb;
            if (nq >= kLimit96) ThrowOverflow();
            q = nq;
            r = rr % cb;
            scale += c;
        }
        if (r == 0) return Make(q, scale, negative);

        // Inexact at the natural scale: take more digits while they fit.
        while (r != 0 && scale < Decimal::MaxScale) {
            int c = std::min(9, Decimal::MaxScale - scale);
            bool took = false;
            for (; c > 0; --c) {
                uint128 p = kPow10[c];
                if (q > (kLimit96 - 1) / p) continue;
                uint128 rr = r * p;
                uint128 nq = q * p + rr / cb;
                if (nq >= kLimit96) continue;
                q = nq;
                r = rr % cb;
                scale += c;
                took = true;
                break;
            }
            if (!took) break;
        }
        if (r != 0) {
            uint128 twice = r * 2;  // r < cb < 2^96
            if (twice > cb || (twice == cb && (q & 1))) {
                ++q;
                if (q == kLimit96) {
                    // (2^96 - 1) at one digit less ends in ...5 with more behind it: rounds up.
                    if (scale == 0) ThrowOverflow();
                    q = (kLimit96 - 1) / 10 + 1;
                    --scale;
                }
            }
        }
        int z = TrailingZeros(q, scale);
        for (int i = 0; i < z; ++i) q /= 10;
        return Make(q, scale - z, negative);
    }

    static Decimal FromFloat(float value) {
        Decimal result;
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        // Unbiased so that the value lies in [2^(exp-1), 2^exp).
        int exp = static_cast<int>((bits >> 23) & 0xFF) - 126;
        // 10^28 is just above 2^93: a smaller exponent always rounds to zero.
        if (exp < -94) return result;
        if (exp > 96) ThrowOverflow();  // also NaN and the infinities

        bool negative = (bits >> 31) != 0;
        double dbl = std::abs(static_cast<double>(value));
        // Scale to a 7-digit whole part; 19728 / 2^16 approximates log10(2).
        int power = 6 - ((exp * 19728) >> 16);
        if (power >= 0) {
            if (power > Decimal::MaxScale) power = Decimal::MaxScale;
            dbl *= kDoublePow10[power];
        } else {
            if (power != -1 || dbl >= 1e7) dbl /= kDoublePow10[-power];
            else power = 0;
        }
        if (dbl < 1e6 && power < Decimal::MaxScale) {
            dbl *= 10;
            ++power;
        }
        // Round to an integer, ties to even.
        std::uint32_t mant = static_cast<std::uint32_t>(static_cast<std::int32_t>(dbl));
        dbl -= static_cast<std::int32_t>(mant);
        if (dbl > 0.5 || (dbl == 0.5 && (mant & 1) != 0)) ++mant;
        if (mant == 0) return result;

        if (power < 0) {
            // At most 22 more factors of ten: mant * 10^22 < 2^96.
            uint128 c = static_cast<uint128>(mant) * kPow10Wide.v[-power];
            return Make(c, 0, negative);
        }
        // Drop trailing zeros, but never more than six nor below scale 0.
        int lmax = std::min(power, 6);
        if ((mant & 0xF) == 0 && lmax >= 4 && mant % 10000 == 0) {
            mant /= 10000;
            power -= 4;
            lmax -= 4;
        }
        if ((mant & 3) == 0 && lmax >= 2 && mant % 100 == 0) {
            mant /= 100;
            power -= 2;
            lmax -= 2;
        }
        if ((mant & 1) == 0 && lmax >= 1 && mant % 10 == 0) {
            mant /= 10;
            power -= 1;
        }
        return Make(mant, power, negative);
    }

    static int CompareMagnitude(const Decimal& a, const Decimal& b) {
        uint128 ca = a.Coefficient();
        uint128 cb = b.Coefficient();
        if (a.scale_ == b.scale_) return ca == cb ? 0 : (ca < cb ? -1 : 1);
        U256 xa = a.scale_ < b.scale_ ? Mul(ca, kPow10Wide.v[b.scale_ - a.scale_]) : U256::From(ca);
        U256 xb = b.scale_ < a.scale_ ? Mul(cb, kPow10Wide.v[a.scale_ - b.scale_]) : U256::From(cb);
        return Cmp(xa, xb);
    }

    static int Compare(const Decimal& a, const Decimal& b) {
        bool za = a.IsZero();
        bool zb = b.IsZero();
        if (za && zb) return 0;
        bool na = a.negative_ && !za;
        bool nb = b.negative_ && !zb;
        if (na != nb) return na ? -1 : 1;
        int m = CompareMagnitude(a, b);
        return na ? -m : m;
    }
};

Decimal::Decimal(float value) { *this = DecimalMath::FromFloat(value); }

Decimal Decimal::FromParts(uint128 coefficient, int scale, bool negative) {
    if (scale < 0 || scale > MaxScale) throw std::invalid_argument("Decimal scale must lie between 0 and 28.");
    if (coefficient >= kLimit96) ThrowOverflow();
    return DecimalMath::Make(coefficient, scale, negative);
}

Decimal operator+(const Decimal& a, const Decimal& b) { return DecimalMath::AddSigned(a, b, false); }
Decimal operator-(const Decimal& a, const Decimal& b) { return DecimalMath::AddSigned(a, b, true); }
Decimal operator*(const Decimal& a, const Decimal& b) { return DecimalMath::Multiply(a, b); }
Decimal operator/(const Decimal& a, const Decimal& b) { return DecimalMath::Divide(a, b); }

Decimal Decimal::operator-() const noexcept {
    Decimal d = *this;
    d.negative_ = !negative_ && !IsZero();
    return d;
}

bool operator==(const Decimal& a, const Decimal& b) noexcept { return DecimalMath::Compare(a, b) == 0; }

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept {
    int c = DecimalMath::Compare(a, b);
    return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}

std::uint64_t Decimal::ToUInt64() const {
    uint128 c = Coefficient();
    uint128 whole = scale_ == 0 ? c : c / kPow10Wide.v[scale_];
    if (negative_) {
        if (whole != 0) ThrowOverflow();
        return 0;
    }
    if (whole > UINT64_MAX) ThrowOverflow();
    return static_cast<std::uint64_t>(whole);
}

std::string Decimal::ToString() const {
    char digits[40];
    int n = 0;
    uint128 c = Coefficient();
    do {
        digits[n++] = static_cast<char>('0' + static_cast<int>(c % 10));
        c /= 10;
    } while (c != 0);
    while (n <= scale_) digits[n++] = '0';
    std::string out;
    out.reserve(static_cast<std::size_t>(n) + 2);
    if (negative_) out.push_back('-');
    for (int i = n - 1; i >= 0; --i) {
        out.push_back(digits[i]);
        if (i == scale_ && i != 0) out.push_back('.');
    }
    return out;
}
