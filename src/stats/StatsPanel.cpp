/*
 * Draws the history kept by StatsManager as a chart, a list of opened lines, income shares and a
 * note on the last absence. Open, SetMetric and SetRange end in Refresh, which works out the span
 * of play time once and hands it to the chart and the shares, so both cover the same stretch.
 * Refresh stops after colouring the tabs when no manager is set; the drawing methods rely on that
 * check, as they use the manager without one of their own.
 */
#include "stats/StatsPanel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "economy/AmountText.h"
#include "network/LineCatalog.h"
#include "platform/Chart.h"
#include "platform/Registry.h"
#include "stats/StatsManager.h"

namespace {

engine::Color Hex(const char* hex) {
    engine::Color c;
    engine::Color::FromHex(hex, c);
    return c;
}

// The metrics' colours and units, and the sources' colours and names, in their enum order.
const char* const kMetricColor[] = {"#4A98E6FF", "#229C8AFF", "#F29F3DFF"};
const char* const kMetricUnit[] = {"$", "$", "명"};
const char* const kSourceColor[] = {"#4A98E6FF", "#34C3AEFF", "#FFC83DFF", "#229C8AFF", "#9B6BD6FF"};
const char* const kSourceName[] = {"터치", "노선 연결", "임대", "은행", "카드"};
const engine::Color kTabOn = Hex("#2E3A59FF"), kTabOff = Hex("#9AA6B8FF");

void SetText(engine::Text* t, const std::string& s) {
    if (t) t->text = s;
}

// An index outside the list gives null, which callers test for, so a layout with fewer widgets
// than the constants name leaves the extra ones undrawn.
template <class T>
T* At(const std::vector<T*>& v, int i) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : nullptr;
}

// Splits v into a low part below 1e16 and a count of whole 1e16 units: 2.5e16 becomes 5e15 and 2.
// Zero, negative and NaN input gives the default amount. From 1.8e19 units up the result is
// capped, since a larger count might not fit in 64 bits.
LargeVariable FromDouble(double v) {
    if (!(v > 0)) return {};
    const double high = std::floor(v / 1e16);
    if (high >= 1.8e19) return {0, 18'000'000'000'000'000'000ULL};
    // The division can round up to a whole unit and leave a remainder just below zero, which must
    // not reach the unsigned cast.
    const double low = std::clamp(v - high * 1e16, 0.0, 9'999'999'999'999'999.0);
    return {static_cast<std::uint64_t>(low), static_cast<std::uint64_t>(high)};
}

}  // namespace

// p is the power of ten at or below v, and the first multiple of it that reaches v is returned:
// 230 gives p = 100 and the result 250, while 30 gives 50. Zero, negative, NaN and infinite input
// gives 1, so a caller can divide by the result.
double StatsPanel::NiceCeil(double v) {
    if (!(v > 0) || !std::isfinite(v)) return 1;
    const double p = std::pow(10.0, std::floor(std::log10(v)));
    // The small tolerance in the test keeps a value that is already round, but for floating-point
    // error, from jumping to the next step.
    for (double k : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (k * p >= v * (1 - 1e-12)) return k * p;
    return 10 * p;
}

std::string StatsPanel::AxisAmount(double value) {
    if (!(value > 0)) return "0";
    if (value < 10000) return std::to_string(static_cast<long long>(std::llround(value)));
    return AmountText::Of(FromDouble(value), false);
}

// Writes at most two units and cuts off the rest: 200000 seconds is 55 full hours, so it reads "2일
// 7시간". Days begin at 48 hours, zero minutes are left out after hours, and negative input counts
// as 0.
std::string StatsPanel::Duration(double seconds) {
    const long long s = std::llround(std::max(0.0, seconds));
    const long long h = s / 3600, m = s % 3600 / 60;
    if (h >= 48) return std::to_string(h / 24) + "일 " + std::to_string(h % 24) + "시간";
    if (h > 0) return std::to_string(h) + "시간" + (m ? " " + std::to_string(m) + "분" : std::string());
    if (m > 0) return std::to_string(m) + "분";
    return std::to_string(s) + "초";
}

// Samples do not redraw a closed panel, so its contents may be old and have to be drawn again
// here.
void StatsPanel::Open() {
    if (panel) panel->SetActive(true);
    Refresh();
}

void StatsPanel::Close() {
    if (panel) panel->SetActive(false);
}

// A number outside the enum is ignored, because metric_ later indexes the colour and unit tables.
void StatsPanel::SetMetric(int m) {
    if (m < 0 || m >= kMetrics) return;
    metric_ = static_cast<Metric>(m);
    Refresh();
}

void StatsPanel::SetRange(int r) {
    if (r < 0 || r >= kRanges) return;
    range_ = static_cast<Range>(r);
    Refresh();
}

void StatsPanel::Refresh() {
    for (int i = 0; i < kMetrics; ++i)
        if (auto* img = At(metricTabs, i)) img->color = i == static_cast<int>(metric_) ? kTabOn : kTabOff;
    for (int i = 0; i < kRanges; ++i)
        if (auto* img = At(rangeTabs, i)) img->color = i == static_cast<int>(range_) ? kTabOn : kTabOff;
    if (!statsManager) return;
    const StatsHistory& h = statsManager->history();
    // The end of the span is never before the newest money sample, so a play clock that reads
    // lower than the stored history does not cut points off the chart.
    const double now = std::max(statsManager->PlaySeconds(), h.money.empty() ? 0.0 : h.money.back().t);
    double first = h.money.empty() ? now : h.money.points().front().t;
    double start = first;
    // The range is shortened to what was recorded: with samples from 0 to 1200 seconds, the hour
    // view starts at 0 and not at -2400.
    if (range_ == Range::Hour) start = std::max(first, now - 3600);
    if (range_ == Range::Day) start = std::max(first, now - 86400);
    DrawChart(start, now);
    DrawLines();
    DrawShares(start);
    if (awayText) {
        if (h.aways.empty()) {
            awayText->text.clear();
        } else {
            const auto& a = h.aways.back();
            awayText->text = "최근 부재 " + Duration(a.seconds) + " · 그동안 수익 <color=#229C8A>" +
                             AmountText::Of(FromDouble(a.income), false) + "$</color>";
        }
    }
}

void StatsPanel::DrawChart(double start, double end) {
    const StatsHistory& h = statsManager->history();
    const StatsSeries& s = metric_ == Metric::Money ? h.money : metric_ == Metric::Income ? h.income : h.passengers;
    std::vector<StatsSeries::Point> shown;
    for (const auto& p : s.points())
        if (p.t >= start && p.t <= end) shown.push_back(p);
    double top = 0;
    for (const auto& p : shown) top = std::max(top, p.v);
    top = NiceCeil(std::max(top, 10.0));  // an empty game still has a readable scale
    // At least one second, so that a history with a single moment does not divide by zero.
    const double span = std::max(end - start, 1.0);
    engine::Chart::Series line;
    // The chart takes fractions of the span and of the top value: in a span of 3600 seconds, a
    // sample 900 seconds in and half as high as the top lands at 0.25, 0.5.
    for (const auto& p : shown)
        line.points.push_back({static_cast<float>((p.t - start) / span), static_cast<float>(p.v / top)});
    // A lone sample gets a partner of the same height at the left edge, so the chart receives two
    // points.
    if (line.points.size() == 1) line.points.insert(line.points.begin(), {0.0f, line.points[0].y});
    line.line = Hex(kMetricColor[static_cast<int>(metric_)]);
    line.fill = line.line;
    line.fill.a = 0.16f;
    line.lineWidth = 3;
    if (chartObject)
        if (auto* c = chartObject->GetComponent<engine::Chart>()) c->Set({line}, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f});
    const char* unit = kMetricUnit[static_cast<int>(metric_)];
    // Label 0 is the top one: with a top of 500 the three read 500, 250 and 0, the last without
    // its unit.
    for (int i = 0; i < kYLabels; ++i)
        SetText(At(yLabels, i),
                AxisAmount(top * (kYLabels - 1 - i) / (kYLabels - 1)) + (i == kYLabels - 1 ? "" : unit));
    // The whole history is labelled with play times counted from zero, the shorter ranges with the
    // time back from now.
    if (range_ == Range::All) {
        SetText(At(xLabels, 0), Duration(start));
        SetText(At(xLabels, 1), Duration((start + end) / 2));
        SetText(At(xLabels, 2), Duration(end));
    } else {
        SetText(At(xLabels, 0), shown.empty() ? "" : Duration(end - start) + " 전");
        SetText(At(xLabels, 1), shown.empty() ? "" : Duration((end - start) / 2) + " 전");
        SetText(At(xLabels, 2), "지금");
    }
    SetText(chartNote, shown.empty() ? "기록이 쌓이는 중입니다. 잠시 후 다시 보세요." : "");
}

void StatsPanel::DrawLines() {
    const StatsHistory& h = statsManager->history();
    double most = 0;
    for (const auto& [line, hours] : h.lineOpened) most = std::max(most, hours);
    int row = 0;
    for (int i = 0; i < kLines; ++i) {
        engine::GameObject* r = At(lineRows, i);
        auto it = h.lineOpened.find(i);
        const bool shown = it != h.lineOpened.end();
        if (r) {
            r->SetActive(shown);
            if (shown) r->rect.anchoredPosition.y = -40.0f * static_cast<float>(row);
        }
        if (!shown) continue;
        ++row;
        if (catalog) {
            const auto& e = catalog->Get(static_cast<Line>(i));
            SetText(At(lineNames, i), e.lineName);
            if (auto* chip = At(lineChips, i)) chip->color = e.lineColor;
            if (auto* bar = At(lineBars, i)) bar->color = e.lineColor;
        }
        const double hours = it->second;
        // Negative hours mark a line opened before the record began and give an empty bar. The
        // others are measured against the latest opening, so 5 of 10 hours fills half, and 0.02 is
        // the least so that an early opening still shows. When no line opened after hour 0 the
        // division is skipped.
        if (auto* bar = At(lineBars, i))
            bar->fillAmount = hours < 0 ? 0.0f : most > 0 ? static_cast<float>(std::max(0.02, hours / most)) : 0.02f;
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f시간", hours);
        SetText(At(lineHours, i), hours < 0 ? "기록 이전" : std::string(buf));
    }
    SetText(linesNote, row == 0 ? "아직 개통한 노선이 없습니다." : "");
    // The list scrolls as far as the rows shown reach (they were all hidden when it started).
    if (engine::GameObject* first = At(lineRows, 0); first && first->parent())
        first->parent()->rect.sizeDelta.y = 40.0f * static_cast<float>(row);
}

void StatsPanel::DrawShares(double start) {
    const StatsHistory& h = statsManager->history();
    std::array<double, kIncomeSources> part{};
    double sum = 0;
    for (int i = 0; i < kIncomeSources; ++i) {
        const auto& s = h.sources[static_cast<size_t>(i)];
        // Subtracting the running total at the start leaves what was earned within the span: a
        // total of 900 that stood at 600 gives 300. The full range subtracts nothing.
        double before = range_ == Range::All || s.empty() ? 0.0 : s.ValueAt(start);
        part[static_cast<size_t>(i)] = std::max(0.0, h.totals[static_cast<size_t>(i)] - before);
        sum += part[static_cast<size_t>(i)];
    }
    float x = 0;
    // The parts were filled for kIncomeSources entries, so kSources must not be larger.
    for (int i = 0; i < kSources; ++i) {
        const double share = sum > 0 ? part[static_cast<size_t>(i)] / sum : 0.0;
        if (auto* bar = At(shareBars, i)) {
            bar->color = Hex(kSourceColor[i]);
            engine::GameObject* o = bar->gameObject;
            const float w = static_cast<float>(share);
            // Anchors set the bars end to end across the parent: shares of 0.5 and 0.3 cover 0 to
            // 0.5 and 0.5 to 0.8.
            o->rect.anchorMin = {x, 0};
            o->rect.anchorMax = {x + w, 1};
            o->SetActive(w > 0.0005f);
            x += w;
        }
        // Each percentage is rounded by itself, so they need not add up to 100: three equal shares
        // read 33 each.
        const int pct = static_cast<int>(std::lround(share * 100));
        SetText(At(shareTexts, i), std::string(kSourceName[i]) + " " + std::to_string(pct) + "%");
    }
}

void StatsPanel::Register(engine::Registry& reg, int index) {
    METRO_METHOD(reg, "StatsPanel", index, Open);
    METRO_METHOD(reg, "StatsPanel", index, Close);
    METRO_METHOD(reg, "StatsPanel", index, SetMetric);
    METRO_METHOD(reg, "StatsPanel", index, SetRange);
    METRO_FIELD(reg, "StatsPanel", index, panel);
    METRO_FIELD(reg, "StatsPanel", index, chartObject);
    METRO_FIELD(reg, "StatsPanel", index, chartNote);
    METRO_FIELD(reg, "StatsPanel", index, awayText);
    METRO_FIELD(reg, "StatsPanel", index, linesNote);
    METRO_FIELD_LIST(reg, "StatsPanel", index, metricTabs);
    METRO_FIELD_LIST(reg, "StatsPanel", index, rangeTabs);
    METRO_FIELD_LIST(reg, "StatsPanel", index, yLabels);
    METRO_FIELD_LIST(reg, "StatsPanel", index, xLabels);
    METRO_FIELD_LIST(reg, "StatsPanel", index, lineRows);
    METRO_FIELD_LIST(reg, "StatsPanel", index, lineNames);
    METRO_FIELD_LIST(reg, "StatsPanel", index, lineHours);
    METRO_FIELD_LIST(reg, "StatsPanel", index, lineChips);
    METRO_FIELD_LIST(reg, "StatsPanel", index, lineBars);
    METRO_FIELD_LIST(reg, "StatsPanel", index, shareBars);
    METRO_FIELD_LIST(reg, "StatsPanel", index, shareTexts);
}
