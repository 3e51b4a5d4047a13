// Speed of the big-amount operations that run on every touch, every income tick and every
// panel refresh, over a mixed set of operands (small, normal, near the split point, huge).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "economy/LargeVariable.h"
#include "economy/MoneyUnitTranslator.h"
#include "platform/NumberFormat.h"

#if __has_include("economy/PlayManager.h")
#include "economy/PlayManager.h"
#define METRO_BENCH_ARRANGE_UNIT 1
#endif

namespace {

using u64 = std::uint64_t;
constexpr u64 U = MoneyUnitTranslator::criteria;
constexpr std::size_t kOperands = 1024;  // a power of two: the loops wrap with a mask

struct Operands {
    std::vector<LargeVariable> a, b;
    std::vector<float> multipliers;
    std::vector<u64> percentages;

    Operands() {
        std::mt19937_64 rng(12345);
        auto amount = [&](int kind) {
            switch (kind % 5) {
                case 0: return LargeVariable(rng() % 10000, 0);
                case 1: return LargeVariable(rng() % U, 0);
                case 2: return LargeVariable(rng() % U, rng() % 100000);
                case 3: return LargeVariable(U - 1 - rng() % 1000, rng() % 10);
                default: return LargeVariable(rng() % U, rng() % 100000000000ULL);
            }
        };
        const float typical[] = {1.1f, 1.5f, 0.15f, 2.0f, 0.05f, 1.25f, 0.9f, 3.0f};
        for (std::size_t i = 0; i < kOperands; ++i) {
            a.push_back(amount(static_cast<int>(rng() % 5)));
            b.push_back(amount(static_cast<int>(rng() % 5)));
            if (b.back() > a.back()) std::swap(a.back(), b.back());  // keep subtractions valid
            multipliers.push_back(typical[rng() % 8]);
            percentages.push_back(rng() % 301);
        }
    }
};

const Operands& Data() {
    static const Operands data;
    return data;
}

void BM_Add(benchmark::State& state) {
    const Operands& d = Data();
    std::size_t i = 0;
    for (auto _ : state) {
        LargeVariable x = d.a[i];
        bool ok = MoneyUnitTranslator::Add(d.b[i].lowUnit, d.b[i].highUnit, x.lowUnit, x.highUnit);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(x);
        i = (i + 1) & (kOperands - 1);
    }
}
BENCHMARK(BM_Add);

void BM_Subtract(benchmark::State& state) {
    const Operands& d = Data();
    std::size_t i = 0;
    for (auto _ : state) {
        LargeVariable x = d.a[i];
        bool ok = MoneyUnitTranslator::Subtract(d.b[i].lowUnit, d.b[i].highUnit, x.lowUnit, x.highUnit);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(x);
        i = (i + 1) & (kOperands - 1);
    }
}
BENCHMARK(BM_Subtract);

void BM_Compare(benchmark::State& state) {
    const Operands& d = Data();
    std::size_t i = 0;
    for (auto _ : state) {
        int c = MoneyUnitTranslator::Compare(d.a[i].lowUnit, d.a[i].highUnit, d.b[i].lowUnit, d.b[i].highUnit);
        benchmark::DoNotOptimize(c);
        i = (i + 1) & (kOperands - 1);
    }
}
BENCHMARK(BM_Compare);

void BM_MultiplyFloat(benchmark::State& state) {
    const Operands& d = Data();
    std::size_t i = 0;
    for (auto _ : state) {
        LargeVariable x = d.a[i];
        MoneyUnitTranslator::Multiply(x.lowUnit, x.highUnit, d.multipliers[i]);
        benchmark::DoNotOptimize(x);
        i = (i + 1) & (kOperands - 1);
    }
}
BENCHMARK(BM_MultiplyFloat);

// Amounts past 7.9 * 10^21 leave the exact integer route and take the decimal steps.
void BM_MultiplyFloatHuge(benchmark::State& state) {
    const Operands& d = Data();
    std::size_t i = 0;
    for (auto _ : state) {
        LargeVariable x(d.a[i].lowUnit, d.a[i].highUnit + 1'000'000'000'000'000ULL);
        MoneyUnitTranslator::Multiply(x.lowUnit, x.highUnit, d.multipliers[i]);
        benchmark::DoNotOptimize(x);
        i = (i + 1) & (kOperands - 1);
    }
}
BENCHMARK(BM_MultiplyFloatHuge);

void BM_MultiplyInteger(benchmark::State& state) {
    const Operands& d = Data();
    std::size_t i = 0;
    for (auto _ : state) {
        LargeVariable x = d.a[i];
        MoneyUnitTranslator::Multiply(x.lowUnit, x.highUnit, d.percentages[i]);
        benchmark::DoNotOptimize(x);
        i = (i + 1) & (kOperands - 1);
    }
}
BENCHMARK(BM_MultiplyInteger);

void BM_CalculatePercent(benchmark::State& state) {
    const Operands& d = Data();
    std::size_t i = 0;
    for (auto _ : state) {
        LargeVariable x = d.a[i];
        MoneyUnitTranslator::CalculatePercent(x.lowUnit, x.highUnit, d.percentages[i]);
        benchmark::DoNotOptimize(x);
        i = (i + 1) & (kOperands - 1);
    }
}
BENCHMARK(BM_CalculatePercent);

void BM_FormatUnits(benchmark::State& state) {
    const Operands& d = Data();
    std::size_t i = 0;
    std::string text;
    for (auto _ : state) {
        text.clear();
        NumberFormat::AppendValue(text, d.a[i].highUnit, "####자####해####경");
        NumberFormat::AppendValue(text, d.a[i].lowUnit / 100000000, "####조####억");
        benchmark::DoNotOptimize(text.data());
        i = (i + 1) & (kOperands - 1);
    }
}
BENCHMARK(BM_FormatUnits);

void BM_FormatComposite(benchmark::State& state) {
    const Operands& d = Data();
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = NumberFormat::Format("Lv.{0} ({1:0.00}%)", static_cast<int>(i), d.multipliers[i] * 10.0f);
        benchmark::DoNotOptimize(text.data());
        i = (i + 1) & (kOperands - 1);
    }
}
BENCHMARK(BM_FormatComposite);

#ifdef METRO_BENCH_ARRANGE_UNIT
// The amount text of the main screen, once PlayManager exists.
void BM_ArrangeUnit(benchmark::State& state) {
    const Operands& d = Data();
    std::size_t i = 0;
    std::string low, high;
    for (auto _ : state) {
        PlayManager::ArrangeUnit(d.a[i].lowUnit, d.a[i].highUnit, low, high, true);
        benchmark::DoNotOptimize(low.data());
        benchmark::DoNotOptimize(high.data());
        i = (i + 1) & (kOperands - 1);
    }
}
BENCHMARK(BM_ArrangeUnit);
#endif

}  // namespace
