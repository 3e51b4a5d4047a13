#include "platform/ClassStatics.h"

#include <algorithm>

namespace engine {

namespace {
struct Entry {
    std::string name;
    std::function<std::string()> text;
    std::function<void()> reset;
};

std::vector<Entry>& Entries() {
    // Built on first use: classes add theirs during static initialisation in any order.
    static std::vector<Entry> entries;
    return entries;
}
}  // namespace

bool ClassStatics::Add(std::string_view owner, std::string_view name, std::function<std::string()> text,
                       std::function<void()> reset) {
    Entries().push_back({std::string(owner) + "." + std::string(name), std::move(text), std::move(reset)});
    return true;
}

void ClassStatics::ResetAll() {
    for (auto& e : Entries())
        if (e.reset) e.reset();
}

std::vector<std::string> ClassStatics::Dump(bool withKept) {
    std::vector<std::string> out;
    out.reserve(Entries().size());
    for (auto& e : Entries())
        if (e.reset || withKept) out.push_back(e.name + "=" + e.text());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
