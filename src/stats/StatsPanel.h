#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace engine {
class Chart;
class Registry;
}  // namespace engine
class StatsManager;
class LineCatalog;

// The 통계 panel: one chart of money, income per second or passengers over the last hour,
// day or all play time, the play hours at which each line opened, and the share of each
// income source over the same span. Redrawn when opened and after each sample while open.
class StatsPanel : public engine::Behaviour {
public:
    enum class Metric { Money, Income, Passengers };
    enum class Range { Hour, Day, All };
    static constexpr int kMetrics = 3, kRanges = 3, kLines = 26, kSources = 5, kYLabels = 3, kXLabels = 3;

    void Register(engine::Registry& reg, int index = -1);

    StatsManager* statsManager = nullptr;
    const LineCatalog* catalog = nullptr;  // line names and colours

    engine::GameObject* panel = nullptr;
    engine::GameObject* chartObject = nullptr;
    engine::Text* chartNote = nullptr;  // shown over an empty chart
    engine::Text* awayText = nullptr;
    std::vector<engine::Image*> metricTabs, rangeTabs;
    std::vector<engine::Text*> yLabels, xLabels;
    std::vector<engine::GameObject*> lineRows;
    std::vector<engine::Text*> lineNames, lineHours;
    std::vector<engine::Image*> lineChips, lineBars;
    engine::Text* linesNote = nullptr;
    std::vector<engine::Image*> shareBars;
    std::vector<engine::Text*> shareTexts;

    void Open();
    void Close();
    void SetMetric(int metric);
    void SetRange(int range);
    void Refresh();

    Metric metric() const { return metric_; }
    Range range() const { return range_; }

    // Texts the panel uses, open for the tests: an axis amount, a span of play time.
    static std::string AxisAmount(double value);
    static std::string Duration(double seconds);
    // The smallest round number (1, 2, 2.5 or 5 times a power of ten) at or above v.
    static double NiceCeil(double v);

private:
    void DrawChart(double start, double end);
    void DrawLines();
    void DrawShares(double start);

    Metric metric_ = Metric::Money;
    Range range_ = Range::Hour;
};
