#include "stats/StatsHistory.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>

using nlohmann::json;

namespace {

constexpr const char* kSourceKeys[kIncomeSources] = {"touch", "connections", "rent", "bank", "cards"};

// A number as the JSON library writes it (shortest digits that read back the same; "null"
// for what JSON cannot hold).
void AppendNumber(std::string& out, double d) {
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    char buf[64];
    char* end = nlohmann::detail::to_chars(buf, buf + sizeof buf, d);
    out.append(buf, end);
}

[[noreturn]] void Bad(const std::string& what) { throw std::runtime_error(what); }

double Number(const json& j, const std::string& where) {
    if (!j.is_number()) Bad(where + " is not a number");
    const double d = j.get<double>();
    if (!std::isfinite(d)) Bad(where + " is not finite");
    return d;
}

void ReadSeries(const json& root, const char* key, StatsSeries& into) {
    auto it = root.find(key);
    if (it == root.end()) return;  // a series added later: the older file has none yet
    if (!it->is_array()) Bad(std::string(key) + " is not a list");
    std::vector<StatsSeries::Point> points;
    points.reserve(it->size());
    for (const json& p : *it) {
        if (!p.is_array() || p.size() != 2) Bad(std::string(key) + " holds a point that is not [time, value]");
        points.push_back({Number(p[0], key), Number(p[1], key)});
    }
    if (!into.Restore(std::move(points))) Bad(std::string(key) + " has points out of time order or before 0");
}

}  // namespace

void StatsHistory::AppendPoints(std::string& out, const StatsSeries& s, SeriesText& kept) {
    SeriesText next;
    next.points = s.points();
    next.starts.reserve(next.points.size());
    next.text.reserve(kept.text.size() + 64);
    // Both lists run in time order; a point kept bit for bit keeps its text.
    size_t j = 0;
    for (const StatsSeries::Point& p : next.points) {
        while (j < kept.points.size() && kept.points[j].t < p.t) ++j;
        if (!next.text.empty()) next.text += ',';
        next.starts.push_back(next.text.size());
        // Bit for bit on purpose: -0.0 and 0.0 are written differently.
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
        if (j < kept.points.size() && std::memcmp(&kept.points[j], &p, sizeof p) == 0) {
            const size_t from = kept.starts[j];
            const size_t to = j + 1 < kept.starts.size() ? kept.starts[j + 1] - 1 : kept.text.size();
            next.text.append(kept.text, from, to - from);
            continue;
        }
        next.text += '[';
        AppendNumber(next.text, p.t);
        next.text += ',';
        AppendNumber(next.text, p.v);
        next.text += ']';
    }
    out += '[';
    out += next.text;
    out += ']';
    kept = std::move(next);
}

StatsHistory::StatsHistory(size_t cap) : money(cap), income(cap), passengers(cap), cap_(cap) {
    for (auto& s : sources) s = StatsSeries(cap);
}

bool StatsHistory::empty() const { return money.empty() && lineOpened.empty() && aways.empty(); }

void StatsHistory::NoteAway(const Away& a) {
    aways.push_back(a);
    if (aways.size() > kMaxAways) aways.erase(aways.begin(), aways.end() - kMaxAways);
}

void StatsHistory::Rewind(double t) {
    for (StatsSeries* s : {&money, &income, &passengers}) s->TruncateAfter(t);
    for (size_t i = 0; i < sources.size(); ++i) {
        sources[i].TruncateAfter(t);
        totals[i] = sources[i].empty() ? 0.0 : sources[i].back().v;
    }
    std::erase_if(lineOpened, [t](const auto& e) { return e.second * 3600.0 > t; });
    std::erase_if(aways, [t](const Away& a) { return a.t > t; });
    // The rent added since is not known any more: the next sample counts the facilities again.
    rentBase = -1;
}

std::string StatsHistory::ToJson() const {
    // Written straight into the text, keys in the order a JSON object sorts them: the same
    // bytes as building the document first, without a node per number (a long headless run
    // writes this every few minutes of play).
    std::string out;
    out.reserve(64 + 48 * (money.points().size() + income.points().size() + passengers.points().size() +
                           kIncomeSources * cap_));
    out += "{\"aways\":[";
    for (size_t i = 0; i < aways.size(); ++i) {
        if (i) out += ',';
        out += '[';
        AppendNumber(out, aways[i].t);
        out += ',';
        AppendNumber(out, aways[i].seconds);
        out += ',';
        AppendNumber(out, aways[i].income);
        out += ']';
    }
    out += "],\"income\":";
    AppendPoints(out, income, texts_[0]);
    // Line numbers as keys sort as text ("10" before "2").
    std::vector<std::pair<std::string, double>> lines;
    lines.reserve(lineOpened.size());
    for (const auto& [line, hours] : lineOpened) lines.emplace_back(std::to_string(line), hours);
    std::sort(lines.begin(), lines.end());
    out += ",\"lines\":{";
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) out += ',';
        out += '"';
        out += lines[i].first;
        out += "\":";
        AppendNumber(out, lines[i].second);
    }
    out += "},\"money\":";
    AppendPoints(out, money, texts_[1]);
    out += ",\"passengers\":";
    AppendPoints(out, passengers, texts_[2]);
    out += ",\"rentBase\":";
    AppendNumber(out, rentBase);
    std::array<int, kIncomeSources> order{};
    for (int i = 0; i < kIncomeSources; ++i) order[static_cast<size_t>(i)] = i;
    std::sort(order.begin(), order.end(),
              [](int a, int b) { return std::string_view(kSourceKeys[a]) < std::string_view(kSourceKeys[b]); });
    out += ",\"sources\":{";
    for (size_t k = 0; k < order.size(); ++k) {
        if (k) out += ',';
        out += '"';
        out += kSourceKeys[order[k]];
        out += "\":";
        AppendPoints(out, sources[static_cast<size_t>(order[k])], texts_[3 + static_cast<size_t>(order[k])]);
    }
    out += "},\"totals\":{";
    for (size_t k = 0; k < order.size(); ++k) {
        if (k) out += ',';
        out += '"';
        out += kSourceKeys[order[k]];
        out += "\":";
        AppendNumber(out, totals[static_cast<size_t>(order[k])]);
    }
    out += "},\"version\":";
    out += std::to_string(kVersion);
    out += "}\n";
    return out;
}

StatsHistory StatsHistory::FromJson(std::string_view text, size_t cap) {
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) Bad("not JSON");
    if (!j.is_object()) Bad("not a JSON object");
    auto v = j.find("version");
    if (v == j.end() || !v->is_number_integer() || v->get<long long>() != kVersion) Bad("unknown version");
    StatsHistory h(cap);
    ReadSeries(j, "money", h.money);
    ReadSeries(j, "income", h.income);
    ReadSeries(j, "passengers", h.passengers);
    if (auto s = j.find("sources"); s != j.end()) {
        if (!s->is_object()) Bad("sources is not an object");
        for (int i = 0; i < kIncomeSources; ++i) ReadSeries(*s, kSourceKeys[i], h.sources[static_cast<size_t>(i)]);
    }
    if (auto t = j.find("totals"); t != j.end()) {
        if (!t->is_object()) Bad("totals is not an object");
        for (int i = 0; i < kIncomeSources; ++i)
            if (auto e = t->find(kSourceKeys[i]); e != t->end()) {
                const double d = Number(*e, std::string("totals.") + kSourceKeys[i]);
                if (d < 0) Bad(std::string("totals.") + kSourceKeys[i] + " is negative");
                h.totals[static_cast<size_t>(i)] = d;
            }
    }
    if (auto l = j.find("lines"); l != j.end()) {
        if (!l->is_object()) Bad("lines is not an object");
        for (auto& [key, hours] : l->items()) {
            int line = -1;
            try {
                size_t used = 0;
                line = std::stoi(key, &used);
                if (used != key.size()) line = -1;
            } catch (const std::exception&) {
                line = -1;
            }
            if (line < 0 || line >= kLines) Bad("lines names no line '" + key + "'");
            const double d = Number(hours, "lines." + key);
            if (d < 0 && d != -1) Bad("lines." + key + " is negative");
            h.lineOpened[line] = d;
        }
    }
    if (auto a = j.find("aways"); a != j.end()) {
        if (!a->is_array()) Bad("aways is not a list");
        for (const json& e : *a) {
            if (!e.is_array() || e.size() != 3) Bad("aways holds an entry that is not [time, seconds, income]");
            h.NoteAway({Number(e[0], "aways"), Number(e[1], "aways"), Number(e[2], "aways")});
        }
    }
    if (auto r = j.find("rentBase"); r != j.end()) {
        const double d = Number(*r, "rentBase");
        if (d < 0 && d != -1) Bad("rentBase is negative");
        h.rentBase = d;
    }
    return h;
}
