#include "platform/FormatCache.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace numberformat {

namespace {

using MyriadLayout = NumberFormat::MyriadLayout;
constexpr int kMyriadRuns = sizeof(MyriadLayout::literalLength);
constexpr std::size_t kSlack = SimpleFormat::kSlack;

struct SimpleSlot {
    bool valid = false;
    bool simple = false;
    std::string key;
    std::uint64_t keyFront = 0, keyMiddle = 0, keyBack = 0;  // bytes 0-7, 8-15 and the last eight of key
    SimpleFormat format;
};

// Formats up to 32 bytes, by their bytes: the first eight, 8-15 and 16-23 where the text
// reaches them, and the last eight are then the whole text. A table that needs no set-up per
// thread.
struct MyriadSlot {
    std::uint64_t key[4];
    std::uint32_t size;
    bool used;
    MyriadLayout layout;
};

}  // namespace

const SimpleFormat* FormatCache::Simple(std::string_view f) {
    struct Cache {
        SimpleSlot slots[64];
    };
    thread_local Cache cache;
    // Both ends of the text and its length pick the slot. Up to 24 bytes the first sixteen and
    // the last eight are the whole text, so comparing them is comparing the text.
    std::uint64_t a = 0, m = 0, b = 0;
    const std::size_t size = f.size();
    if (size >= 8) {
        std::memcpy(&a, f.data(), 8);
        std::memcpy(&b, f.data() + size - 8, 8);
        if (size >= 16) std::memcpy(&m, f.data() + 8, 8);
    } else {
        std::memcpy(&a, f.data(), size);
    }
    std::uint64_t h = (a * 0x9E3779B97F4A7C15ULL) ^ ((b + size) * 0xC2B2AE3D27D4EB4FULL);
    SimpleSlot& e = cache.slots[h >> 58];
    const bool same = e.valid && e.key.size() == size && e.keyFront == a && e.keyMiddle == m && e.keyBack == b &&
                      (size <= 24 || std::memcmp(e.key.data() + 16, f.data() + 16, size - 24) == 0);
    if (!same) [[unlikely]] {
        e.key.assign(f);
        e.keyFront = a;
        e.keyMiddle = m;
        e.keyBack = b;
        e.simple = e.format.Compile(f);
        e.valid = true;
    }
    return e.simple ? &e.format : nullptr;
}

void FormatCache::MakeMyriad(std::string_view f, MyriadLayout& m) {
    m = MyriadLayout{};
    if (f.empty() || (f[0] != '#' && f[0] != '0')) return;
    const SimpleFormat* s = Simple(f);
    if (!s || s->grouped || s->runs.empty() || s->runs.size() > kMyriadRuns || s->leadLength > kSlack ||
        s->firstZero > 32)
        return;
    const int n = static_cast<int>(s->runs.size());
    std::uint32_t total = s->leadLength;
    for (int i = 0; i < n; ++i) {
        const SimpleFormat::Run& run = s->runs[static_cast<std::size_t>(i)];
        const int k = n - 1 - i;
        if (run.lowest != 4 * k + 1 || (i > 0 && run.highest != 4 * k + 4) || run.literalLength > kSlack) {
            m = MyriadLayout{};
            return;
        }
        std::memcpy(m.literal[i], s->literals.data() + run.literalStart, run.literalLength);
        m.literalLength[i] = static_cast<std::uint8_t>(run.literalLength);
        total += run.literalLength;
    }
    std::memcpy(m.lead, s->literals.data(), s->leadLength);
    m.leadLength = static_cast<std::uint8_t>(s->leadLength);
    m.fixedLength = total;
    m.firstZero = static_cast<std::uint8_t>(s->firstZero);
    m.runs = static_cast<std::uint8_t>(n);
}

const MyriadLayout* FormatCache::Myriad(std::string_view f) {
    constinit thread_local MyriadSlot slots[64] = {};
    const std::size_t size = f.size();
    if (size > 32) return nullptr;
    std::uint64_t k[4] = {0, 0, 0, 0};
    if (size < 8) {
        for (std::size_t i = 0; i < size; ++i)
            k[0] |= static_cast<std::uint64_t>(static_cast<unsigned char>(f[i])) << (8 * i);
    } else {
        std::memcpy(&k[0], f.data(), 8);
        std::memcpy(&k[3], f.data() + size - 8, 8);
        if (size >= 16) std::memcpy(&k[1], f.data() + 8, 8);
        if (size >= 24) std::memcpy(&k[2], f.data() + 16, 8);
    }
    const std::uint64_t h = (k[0] * 0x9E3779B97F4A7C15ULL) ^ ((k[3] + size) * 0xC2B2AE3D27D4EB4FULL);
    MyriadSlot& slot = slots[h >> 58];
    if (!slot.used || slot.size != size ||
        ((slot.key[0] ^ k[0]) | (slot.key[1] ^ k[1]) | (slot.key[2] ^ k[2]) | (slot.key[3] ^ k[3])) != 0) [[unlikely]] {
        slot.used = false;
        MakeMyriad(f, slot.layout);  // may throw (memory) with the slot left unused
        std::memcpy(slot.key, k, sizeof k);
        slot.size = static_cast<std::uint32_t>(size);
        slot.used = true;
    }
    return slot.layout.runs != 0 ? &slot.layout : nullptr;
}

}  // namespace numberformat
