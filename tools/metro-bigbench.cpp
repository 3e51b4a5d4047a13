// Times the big-amount operations on a shared operand file, for the side-by-side run against
// break_infinity.js in bench/compare-break-infinity/run.
//
//   metro-bigbench emit FILE [COUNT]   write seeded operands: low high low2 high2 multiplier
//   metro-bigbench run FILE            print "op operations-per-second" for each operation
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "economy/LargeVariable.h"
#include "platform/NumberFormat.h"

namespace {

using u64 = std::uint64_t;
constexpr u64 U = MoneyUnitTranslator::criteria;

struct Operand {
    LargeVariable a, b;
    float multiplier;
};

template <class T>
inline void Keep(const T& value) {
    asm volatile("" : : "r,m"(value) : "memory");
}

int Emit(const char* path, std::size_t count) {
    std::mt19937_64 rng(2024);
    auto amount = [&]() {
        switch (rng() % 5) {
            case 0: return LargeVariable(rng() % 10000, 0);
            case 1: return LargeVariable(rng() % U, 0);
            case 2: return LargeVariable(rng() % U, rng() % 100000);
            case 3: return LargeVariable(U - 1 - rng() % 1000, rng() % 10);
            default: return LargeVariable(rng() % U, rng() % 100000000000ULL);
        }
    };
    const float typical[] = {1.1f, 1.5f, 0.15f, 2.0f, 0.05f, 1.25f, 0.9f, 3.0f};
    std::ofstream out(path);
    if (!out) {
        std::cerr << "metro-bigbench: cannot write " << path << "\n";
        return 1;
    }
    char buf[160];
    for (std::size_t i = 0; i < count; ++i) {
        LargeVariable a = amount(), b = amount();
        if (b > a) std::swap(a, b);  // subtractions stay valid
        std::snprintf(buf, sizeof buf, "%llu %llu %llu %llu %.9g\n", static_cast<unsigned long long>(a.lowUnit),
                      static_cast<unsigned long long>(a.highUnit), static_cast<unsigned long long>(b.lowUnit),
                      static_cast<unsigned long long>(b.highUnit), static_cast<double>(typical[rng() % 8]));
        out << buf;
    }
    return 0;
}

std::vector<Operand> Load(const char* path) {
    std::ifstream in(path);
    std::vector<Operand> ops;
    unsigned long long al, ah, bl, bh;
    float m;
    while (in >> al >> ah >> bl >> bh >> m) ops.push_back({LargeVariable(al, ah), LargeVariable(bl, bh), m});
    return ops;
}

// Runs body over all operands until at least `seconds` have passed; operations per second.
template <class Body>
double Measure(const std::vector<Operand>& ops, Body&& body, double seconds = 0.5) {
    using clock = std::chrono::steady_clock;
    std::size_t done = 0;
    auto start = clock::now();
    double elapsed = 0;
    do {
        for (const Operand& op : ops) body(op);
        done += ops.size();
        elapsed = std::chrono::duration<double>(clock::now() - start).count();
    } while (elapsed < seconds);
    return static_cast<double>(done) / elapsed;
}

// As the game writes its amount texts: formats taken apart once.
const NumberFormat::Compiled kHighText("####자####해####경");
const NumberFormat::Compiled kLowText("####조####억");

void AmountText(std::string& text, const LargeVariable& v) {
    text.clear();
    if (v.highUnit != 0) NumberFormat::AppendValue(text, v.highUnit, kHighText);
    NumberFormat::AppendValue(text, v.lowUnit / 100000000, kLowText);
}

int Run(const char* path) {
    std::vector<Operand> ops = Load(path);
    if (ops.empty()) {
        std::cerr << "metro-bigbench: no operands in " << path << "\n";
        return 1;
    }
    std::string text;
    std::printf("add %.0f\n", Measure(ops, [](const Operand& o) { Keep(o.a + o.b); }));
    std::printf("subtract %.0f\n", Measure(ops, [](const Operand& o) { Keep(o.a - o.b); }));
    std::printf("compare %.0f\n", Measure(ops, [](const Operand& o) { Keep(o.a.Compare(o.b)); }));
    std::printf("multiply %.0f\n", Measure(ops, [](const Operand& o) { Keep(o.a * o.multiplier); }));
    std::printf("format %.0f\n", Measure(ops, [&](const Operand& o) {
                    AmountText(text, o.a);
                    Keep(text.data());
                }));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "emit")
        return Emit(argv[2], argc >= 4 ? std::strtoul(argv[3], nullptr, 10) : 4096);
    if (argc >= 3 && std::string(argv[1]) == "run") return Run(argv[2]);
    std::cerr << "usage: metro-bigbench emit FILE [COUNT] | metro-bigbench run FILE\n";
    return 2;
}
