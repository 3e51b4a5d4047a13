// Checks the big-amount arithmetic, the decimal type and the number texts against the platform
// the game first shipped on: a small C# program (tests/mono/NumericPeer.cs) answers the same
// seeded cases with System.Decimal and string.Format under Mono, line by line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "economy/MoneyUnitTranslator.h"
#include "platform/Decimal.h"
#include "platform/NumberFormat.h"
#include "platform/OverflowException.h"

namespace {

namespace fs = std::filesystem;
using u64 = std::uint64_t;
using MUT = MoneyUnitTranslator;
__extension__ typedef unsigned __int128 uint128;

constexpr u64 U = MUT::criteria;
constexpr u64 M = MUT::max;
constexpr u64 kMax = std::numeric_limits<u64>::max();

// ---- the peer ---------------------------------------------------------------------------

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

bool Have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Compiles the peer, has it answer the cases (one answer per case) and cleans up after it.
std::vector<std::string> AskPeer(const std::vector<std::string>& cases, const std::string& tag) {
    if (!Have("mcs") || !Have("mono")) {
        ADD_FAILURE() << "mcs and mono are needed for this comparison (scripts/setup installs them)";
        return {};
    }
    const fs::path dir = fs::path(METRO_BINARY_DIR) / "numeric-peer";
    fs::create_directories(dir);
    const std::string pid = std::to_string(::getpid());
    const fs::path exe = dir / ("NumericPeer-" + pid + ".exe");
    const fs::path log = dir / ("NumericPeer-" + pid + ".log");
    {
        std::string cmd = "mcs -nologo -optimize+ -out:" + Quoted(exe) + " " +
                          Quoted(fs::path(METRO_TEST_DIR) / "mono" / "NumericPeer.cs") + " >" + Quoted(log) + " 2>&1";
        if (std::system(cmd.c_str()) != 0) {
            std::ifstream in(log);
            std::stringstream text;
            text << in.rdbuf();
            ADD_FAILURE() << "mcs failed:\n" << text.str();
            return {};
        }
    }
    const fs::path input = dir / (tag + "-" + pid + ".in");
    const fs::path output = dir / (tag + "-" + pid + ".out");
    {
        std::ofstream out(input, std::ios::binary);
        for (const std::string& c : cases) out << c << '\n';
    }
    std::string cmd = "mono " + Quoted(exe) + " " + Quoted(input) + " " + Quoted(output) + " >" + Quoted(log) + " 2>&1";
    int rc = std::system(cmd.c_str());
    std::vector<std::string> answers;
    if (rc != 0) {
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        ADD_FAILURE() << "the peer failed:\n" << text.str();
    } else {
        std::ifstream in(output, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) answers.push_back(line);
    }
    std::error_code ignored;
    fs::remove(input, ignored);
    fs::remove(output, ignored);
    fs::remove(log, ignored);
    fs::remove(exe, ignored);
    return answers;
}

void Compare(const std::vector<std::string>& cases, const std::vector<std::string>& ours, const std::string& tag) {
    std::vector<std::string> peer = AskPeer(cases, tag);
    if (peer.empty()) return;
    ASSERT_EQ(peer.size(), cases.size()) << "the peer answered a different number of cases";
    int mismatches = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (ours[i] == peer[i]) continue;
        if (++mismatches <= 25)
            ADD_FAILURE() << "case " << i << ": " << cases[i] << "\n  ours: [" << ours[i] << "]\n  peer: [" << peer[i]
                          << "]";
    }
    EXPECT_EQ(mismatches, 0) << "of " << cases.size() << " cases";
}

// ---- seeded operands --------------------------------------------------------------------

struct Rng {
    std::mt19937_64 gen;
    explicit Rng(u64 seed) : gen(seed) {}
    u64 Next() { return gen(); }
    u64 Below(u64 n) { return n == 0 ? 0 : Next() % n; }
    bool Chance(int percent) { return Below(100) < static_cast<u64>(percent); }
    u64 Pow10(int k) {
        u64 r = 1;
        for (int i = 0; i < k; ++i) r *= 10;
        return r;
    }
    // A value with a random number of decimal digits (0 to 19), or any 64-bit value.
    u64 Magnitude() {
        int k = static_cast<int>(Below(21));
        if (k == 20) return Next();
        return Below(Pow10(k) + 1);
    }
    u64 Low() {
        switch (Below(6)) {
            case 0: return Below(U);
            case 1: return Magnitude() % U;
            case 2: return Below(2 * U);  // a little above the split, as Add can leave it
            case 3: {
                const u64 edges[] = {0, 1, U - 1, U, U + 1, 2 * U - 2};
                return edges[Below(6)];
            }
            default: return Below(Pow10(static_cast<int>(Below(17))));
        }
    }
    u64 High() {
        switch (Below(5)) {
            case 0: return 0;
            case 1: return Below(1000);
            case 2: {
                const u64 edges[] = {1, 9999, 10000, 99999999, 100000000, 790000, kMax / 2, kMax - 1, kMax};
                return edges[Below(9)];
            }
            default: return Magnitude();
        }
    }
    float Multiplier() {
        static const float typical[] = {0.0f, 1.0f,   1.1f,  1.2f,  1.5f,  2.0f,  3.0f, 0.15f, 0.05f,  0.33f, 0.5f,
                                        0.9f, 0.999f, 1e-6f, 0.01f, 0.07f, 1.25f, 2.5f, 10.0f, 100.0f, 0.8f,  0.6f};
        switch (Below(6)) {
            case 0: return typical[Below(sizeof typical / sizeof typical[0])];
            case 1: return static_cast<float>(Below(400000)) / 100000.0f;
            case 2: return std::pow(10.0f, static_cast<float>(Below(1600)) / 100.0f - 8.0f);
            case 3: return static_cast<float>(Below(301)) / 100.0f;
            case 4: return -static_cast<float>(Below(1000)) / 1e6f;
            default: {
                float f;
                std::uint32_t bits = static_cast<std::uint32_t>(Next());
                bits = (bits & 0x807FFFFFu) | ((110u + static_cast<std::uint32_t>(Below(40))) << 23);
                std::memcpy(&f, &bits, sizeof f);
                return f;
            }
        }
    }
    Decimal RandomDecimal() {
        int bits = static_cast<int>(Below(97));
        uint128 c = (static_cast<uint128>(Next()) << 64) | Next();
        c = bits == 0 ? 0 : c >> (128 - bits);
        if (Chance(10)) {
            const uint128 edges[] = {0,
                                     1,
                                     5,
                                     10,
                                     (static_cast<uint128>(1) << 96) - 1,
                                     (static_cast<uint128>(1) << 96) / 10,
                                     static_cast<uint128>(kMax),
                                     static_cast<uint128>(kMax) + 1};
            c = edges[Below(8)];
        }
        int scale = Chance(30) ? 0 : static_cast<int>(Below(29));
        return Decimal::FromParts(c, scale, Chance(30));
    }
};

std::string Hex(std::uint32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "%X", v);
    return b;
}
std::string Hex(u64 v) {
    char b[24];
    std::snprintf(b, sizeof b, "%llX", static_cast<unsigned long long>(v));
    return b;
}
std::string FloatBits(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return Hex(bits);
}
std::string DoubleBits(double d) {
    u64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    return Hex(bits);
}
std::string DecimalBits(const Decimal& d) {
    uint128 c = d.Coefficient();
    std::uint32_t lo = static_cast<std::uint32_t>(c), mid = static_cast<std::uint32_t>(c >> 32),
                  hi = static_cast<std::uint32_t>(c >> 64);
    return std::to_string(lo) + " " + std::to_string(mid) + " " + std::to_string(hi) + " " +
           (d.IsNegative() ? "1" : "0") + " " + std::to_string(d.Scale());
}

std::string Pair(u64 low, u64 high) { return std::to_string(low) + " " + std::to_string(high); }
std::string Join(std::initializer_list<std::string> parts) {
    std::string s;
    for (const std::string& p : parts) {
        if (!s.empty()) s += '\t';
        s += p;
    }
    return s;
}

// ---- the comparisons --------------------------------------------------------------------

TEST(MonoCompare, BigAmountArithmetic) {
    Rng rng(20240611);
    std::vector<std::string> cases, ours;
    auto n = [](u64 v) { return std::to_string(v); };

    for (int i = 0; i < 500; ++i) {
        u64 low = rng.Chance(50) ? rng.Below(M) : rng.Low(), high = rng.High() % (kMax / 2);
        cases.push_back(Join({"ARR", n(low), n(high)}));
        MUT::Arrange(low, high);
        ours.push_back(Pair(low, high));
    }
    for (int i = 0; i < 3000; ++i) {
        u64 la = rng.Chance(10) ? (rng.Chance(50) ? M - rng.Below(3) : M + rng.Below(1000)) : rng.Low();
        u64 ha = rng.High() % (kMax / 4), low = rng.Low(), high = rng.High() % (kMax / 4);
        cases.push_back(Join({"ADD", n(la), n(ha), n(low), n(high)}));
        bool ok = MUT::Add(la, ha, low, high);
        ours.push_back(std::string(ok ? "true " : "false ") + Pair(low, high));
    }
    for (int i = 0; i < 3000; ++i) {
        u64 low = rng.Low(), high = rng.High();
        u64 ls = rng.Low(), hs = rng.High();
        if (rng.Chance(30)) {
            ls = low + (rng.Below(3)) - 1;  // around the amount itself
            hs = high;
        } else if (rng.Chance(20)) {
            hs = high == 0 ? 0 : rng.Below(high + 1);
        }
        cases.push_back(Join({"SUB", n(ls), n(hs), n(low), n(high)}));
        bool ok = MUT::Subtract(ls, hs, low, high);
        ours.push_back(std::string(ok ? "true " : "false ") + Pair(low, high));
    }
    for (int i = 0; i < 3000; ++i) {
        u64 la = rng.Low(), ha = rng.High() % (kMax / 2), lb, hb;
        if (rng.Chance(30)) {  // the same value written another way
            lb = la % U + (rng.Chance(50) ? U : 0);
            hb = ha + la / U - lb / U;
            if (rng.Chance(50)) lb += rng.Below(3) - 1;
        } else {
            lb = rng.Low();
            hb = rng.Chance(30) ? ha : rng.High() % (kMax / 2);
        }
        cases.push_back(Join({"CMP", n(la), n(ha), n(lb), n(hb)}));
        ours.push_back(std::to_string(MUT::Compare(la, ha, lb, hb)));
    }
    auto product = [&](const char* kind, u64 low, u64 high, const std::string& arg, auto&& apply) {
        cases.push_back(Join({kind, n(low), n(high), arg}));
        try {
            apply(low, high);
            ours.push_back(Pair(low, high));
        } catch (const OverflowException&) {
            ours.push_back("overflow");
        }
    };
    for (int i = 0; i < 5000; ++i) {
        float m = rng.Multiplier();
        product("MULF", rng.Low(), rng.High(), FloatBits(m), [&](u64& l, u64& h) { MUT::Multiply(l, h, m); });
    }
    for (int i = 0; i < 2500; ++i) {
        u64 m = rng.Chance(50) ? rng.Below(11) : rng.Magnitude();
        u64 high = rng.Chance(60) ? rng.High() % 100000000 : rng.High();
        product("MULI", rng.Low(), high, n(m), [&](u64& l, u64& h) { MUT::Multiply(l, h, m); });
    }
    for (int i = 0; i < 2500; ++i) {
        u64 p = rng.Chance(70) ? rng.Below(1001) : rng.Magnitude();
        product("PCT", rng.Low(), rng.High(), n(p), [&](u64& l, u64& h) { MUT::CalculatePercent(l, h, p); });
    }
    for (int i = 0; i < 500; ++i) {
        u64 a = rng.Chance(50) ? rng.Below(1000) : rng.Magnitude(), b = rng.Magnitude(), d = rng.Magnitude();
        cases.push_back(Join({"SUM", n(a), n(b), n(d)}));
        ours.push_back(n(MUT::GetSumOfIncreasing(a, b, d)));
    }
    for (int i = 0; i < 1000; ++i) {
        u64 a = rng.Magnitude(), b = rng.Magnitude();
        cases.push_back(Join({"CHK", n(a), n(b)}));
        ours.push_back(MUT::CheckComputable(a, b) ? "true" : "false");
    }
    Compare(cases, ours, "arithmetic");
}

TEST(MonoCompare, DecimalType) {
    Rng rng(777);
    std::vector<std::string> cases, ours;
    for (int i = 0; i < 3000; ++i) {
        float f;
        if (rng.Chance(60)) {
            std::uint32_t bits = static_cast<std::uint32_t>(rng.Next());
            std::memcpy(&f, &bits, sizeof f);
        } else {
            f = rng.Multiplier();
        }
        cases.push_back(Join({"F2D", FloatBits(f)}));
        try {
            ours.push_back(Decimal(f).ToString());
        } catch (const OverflowException&) {
            ours.push_back("overflow");
        }
    }
    const char* ops[] = {"+", "-", "*", "/", "<=>", "U64"};
    for (int i = 0; i < 12000; ++i) {
        Decimal a = rng.RandomDecimal(), b = rng.RandomDecimal();
        std::string op = ops[rng.Below(6)];
        cases.push_back(Join({"DEC", op, DecimalBits(a), DecimalBits(b)}));
        try {
            if (op == "<=>") {
                auto c = a <=> b;
                ours.push_back(std::is_lt(c) ? "-1" : std::is_gt(c) ? "1" : "0");
            } else if (op == "U64") {
                ours.push_back(std::to_string(a.ToUInt64()));
            } else {
                Decimal r = op == "+" ? a + b : op == "-" ? a - b : op == "*" ? a * b : a / b;
                ours.push_back(r.ToString());
            }
        } catch (const OverflowException&) {
            ours.push_back("overflow");
        } catch (const std::domain_error&) {
            ours.push_back("divzero");
        }
    }
    Compare(cases, ours, "decimal");
}

// A value tagged with its type for the peer, and the same value for our formatter.
struct Typed {
    std::string tag;
    NumberFormat::Arg arg;
};

TEST(MonoCompare, NumberTexts) {
    Rng rng(4242);
    std::vector<std::string> cases, ours;
    auto fmt = [&](const std::string& format, const Typed& v) {
        cases.push_back(Join({"FMT", format, v.tag}));
        try {
            ours.push_back(NumberFormat::FormatValue(v.arg, format));
        } catch (const std::invalid_argument&) {
            ours.push_back("error");
        }
    };
    auto U64 = [](u64 v) { return Typed{"U:" + std::to_string(v), NumberFormat::Arg(v)}; };
    auto I64 = [](std::int64_t v) { return Typed{"L:" + std::to_string(v), NumberFormat::Arg(v)}; };
    auto I32 = [](int v) { return Typed{"I:" + std::to_string(v), NumberFormat::Arg(v)}; };
    auto F32 = [](float v) { return Typed{"F:" + FloatBits(v), NumberFormat::Arg(v)}; };
    auto F64 = [](double v) { return Typed{"D:" + DoubleBits(v), NumberFormat::Arg(v)}; };
    auto Dec = [](const Decimal& v) { return Typed{"M:" + DecimalBits(v), NumberFormat::Arg(v)}; };

    // Every pattern the game's texts use, with values around each power of ten.
    const char* patterns[] = {"#,##0",        "#,###",  "####만",       "####만####",
                              "####만###0",   "####억", "####억####만", "####조",
                              "####조####억", "####경", "###0경",       "####해",
                              "####해####경", "####자", "####자####해", "####자####해####경",
                              "0.00",         "0.0"};
    std::vector<u64> values = {0, kMax, kMax - 1};
    u64 p = 1;
    for (int k = 0; k <= 19; ++k, p *= 10) {
        values.push_back(p);
        values.push_back(p + 1);
        if (p > 1) values.push_back(p - 1);
        values.push_back(rng.Below(p) + p);
        values.push_back(p * (1 + rng.Below(9)));
    }
    for (u64 v : {100020000ULL, 123456789ULL, 1234567890123ULL, 3456789000000000ULL, 10001ULL, 12345ULL})
        values.push_back(v);
    for (const char* pattern : patterns) {
        for (u64 v : values) fmt(pattern, U64(v));
        for (int i = 0; i < 40; ++i) fmt(pattern, U64(rng.Magnitude()));
        for (int i = 0; i < 10; ++i) fmt(pattern, I32(static_cast<int>(rng.Next() % 200001) - 100000));
    }
    // Doubles as the driver prices make them, and the percentages and rates of the level and bank.
    for (int i = 0; i < 300; ++i) {
        u64 l = rng.Below(10000) * 10000 + (rng.Chance(30) ? rng.Below(10000) : 0);
        fmt("####만", F64(static_cast<double>(l) * 0.0001));
        fmt("####만####", F64(static_cast<double>(l) * 0.0001));
        u64 big = rng.Below(1'000'000'000'000ULL) * 10000;
        double w = std::trunc(static_cast<double>(big) * 0.0001);
        fmt("####억", F64(w * 0.0001));
        fmt("####억####만", F64(w));
        fmt("####조", F64(std::trunc(static_cast<double>(rng.Below(U) * 100) * 1e-12)));
        float percent = static_cast<float>(rng.Below(1000000)) * 100.0f / static_cast<float>(1 + rng.Below(1000000));
        fmt("0.00", F32(percent));
        fmt("0.0", F32(static_cast<float>(rng.Below(1000)) / 100.0f));
        fmt("0.00", F32((1.0f - rng.Multiplier()) * 100.0f));
    }

    // Random custom formats over every kind of value: the general rules, not just the game's.
    const char* tokens[] = {"#",   "#", "#", "0", "0",    "0",     ",",   ",",    ".",  "만",
                            "억",  "%", "‰", ";", "'a#'", "\"0\"", "\\#", "\\만", "E0", "e+00",
                            "E-0", "E", " ", "$", "-",    "(",     ")",   "x",    "'"};
    for (int i = 0; i < 6000; ++i) {
        std::string format = rng.Chance(50) ? "#" : "0";
        int count = 1 + static_cast<int>(rng.Below(12));
        for (int t = 0; t < count; ++t) format += tokens[rng.Below(sizeof tokens / sizeof tokens[0])];
        Typed v = U64(0);
        switch (rng.Below(7)) {
            case 0: v = U64(rng.Magnitude()); break;
            case 1: v = I64(static_cast<std::int64_t>(rng.Magnitude()) * (rng.Chance(50) ? -1 : 1)); break;
            case 2: v = I32(static_cast<int>(rng.Next())); break;
            case 3: v = F32(rng.Multiplier() * (rng.Chance(50) ? 1000.0f : 1.0f)); break;
            case 4:
                v = F64(std::ldexp(static_cast<double>(rng.Next() >> 11), static_cast<int>(rng.Below(120)) - 90) *
                        (rng.Chance(30) ? -1 : 1));
                break;
            case 5: v = Dec(rng.RandomDecimal()); break;
            default: v = U64(rng.Chance(50) ? 0 : rng.Below(10)); break;
        }
        fmt(format, v);
    }
    // Standard formats and the default texts.
    const char* standard[] = {"", "G", "N0", "N2", "F0", "F2", "G3", "R", "D", "D8", "n", "f1", "g10"};
    for (int i = 0; i < 1500; ++i) {
        std::string s = standard[rng.Below(sizeof standard / sizeof standard[0])];
        bool integer = s == "D" || s == "D8";
        Typed v = U64(0);
        switch (integer ? rng.Below(3) : rng.Below(6)) {
            case 0: v = U64(rng.Magnitude()); break;
            case 1: v = I64(-static_cast<std::int64_t>(rng.Magnitude() >> 1)); break;
            case 2: v = I32(static_cast<int>(rng.Next())); break;
            case 3: v = F32(rng.Multiplier() * static_cast<float>(rng.Below(100000))); break;
            case 4:
                v = F64(std::ldexp(static_cast<double>(rng.Next() >> 11), static_cast<int>(rng.Below(140)) - 100));
                break;
            default: v = Dec(rng.RandomDecimal()); break;
        }
        fmt(s, v);
    }

    // Whole texts as the game writes them.
    struct Composite {
        const char* format;
        std::vector<Typed> args;
    };
    std::vector<Composite> composites;
    for (int i = 0; i < 200; ++i) {
        int level = static_cast<int>(rng.Below(300));
        float exp = static_cast<float>(rng.Below(100000));
        float required = static_cast<float>(1 + rng.Below(100000));
        composites.push_back({"Lv.{0} ({1:0.00}%)", {I32(level), F32(exp * 100.0f / required)}});
        composites.push_back({"이율: 분당 {0:0.0}%", {F32(static_cast<float>(rng.Below(500)) / 100.0f)}});
        composites.push_back(
            {"보유한 돈: {0}{1}$ → <color=lime>{2}{3}$</color> (<color=red>-{4}{5}$, {6:0.00}% 감소</color>)",
             {Typed{"S:12경", "12경"}, Typed{"S:3456조", "3456조"}, Typed{"S:", ""}, Typed{"S:9조", "9조"},
              Typed{"S:12경", "12경"}, Typed{"S:3447조", "3447조"}, F32((1.0f - rng.Multiplier()) * 100.0f)}});
        composites.push_back({"고객 만족도: {0:#,##0}, 수익 변화율: {1}%",
                              {I32(static_cast<int>(rng.Below(100000000))), Typed{"S:0", "0"}}});
        composites.push_back(
            {"{0}량 ▶▶ {1}량 ({2}개 확장 가능)", {I32(level % 10), I32(level % 10 + 2), I32(level % 3)}});
        composites.push_back(
            {"{0,6:#,##0}|{1,-8:0.0}|{{{2}}}",
             {U64(rng.Magnitude()), F64(static_cast<double>(rng.Below(100000)) / 7.0), U64(rng.Below(100))}});
    }
    for (const Composite& c : composites) {
        std::string line = std::string("COMP\t") + c.format;
        std::vector<NumberFormat::Arg> args;
        for (const Typed& t : c.args) {
            line += "\t" + t.tag;
            args.push_back(t.arg);
        }
        cases.push_back(line);
        std::string out;
        NumberFormat::AppendFormatArgs(out, c.format, args);
        ours.push_back(out);
    }
    Compare(cases, ours, "texts");
}

}  // namespace
