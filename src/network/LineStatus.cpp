#include "network/LineStatus.h"

#include <algorithm>
#include <string>

#include "economy/AmountText.h"
#include "economy/MoneyUnitTranslator.h"
#include "economy/PlayManager.h"
#include "network/LineCollection.h"
#include "network/PriceData.h"
#include "platform/Registry.h"
#include "ui/UpdateDisplay.h"

void LineStatus::Start() {
    if (statusUpdateDisplay) statusUpdateDisplay->onEnableUpdate.push_back([this] { SetStatus(); });
}

LineStatus::Progress LineStatus::GetProgress() const {
    Progress p;
    if (!lineCollection || !lineCollection->lineData || !priceData) return p;
    int sections = static_cast<int>(priceData->Sections().size());
    // A line without sections has nothing to open; it reads 0 % rather than dividing by zero.
    auto share = [sections](int n) { return sections > 0 ? n * 100 / sections : 0; };
    p.trains = std::clamp(lineCollection->lineData->numOfTrain, 0, 100);
    p.opened = share(lineCollection->GetExpandedAmount());
    p.connected = share(lineCollection->GetConnectionAmount());
    p.lengthened = lineCollection->GetTrainExpandAmount() * 100 / 300;
    p.screenDoors = share(lineCollection->GetScreendoorAmount());
    p.overall = (p.trains + p.opened + p.connected + p.lengthened + p.screenDoors) / 5;
    return p;
}

void LineStatus::SetStatus() {
    if (!lineCollection || !lineCollection->lineData || !priceData) return;
    auto text = [this](size_t i, const std::string& s) {
        if (i < statusTexts.size() && statusTexts[i]) statusTexts[i]->text = s;
    };

    // Income per second of the connected sections.
    // Summed as big amounts: plain incomes together pass 10^16 on later lines.
    LargeVariable income;
    const auto& tm = priceData->ConnectTimeMoney();
    for (size_t s = 0; s < tm.size(); ++s)
        if (lineCollection->Connected(static_cast<int>(s))) income += priceData->ConnectIncomeAmount(tm[s]);
    text(0, AmountText::Of(income, false) + "$");
    std::string low, high;

    // Passengers the line's trains carry, lengthening included.
    auto n = static_cast<std::uint64_t>(std::max(lineCollection->lineData->numOfTrain, 0));
    std::uint64_t sum = (n * (2 * priceData->TrainPassenger() + (n - 1) * priceData->TrainPassengerAdd())) >> 1;
    std::uint64_t pLow = sum + priceData->TrainExapndPassenger() *
                                   static_cast<std::uint64_t>(std::max(lineCollection->GetTrainExpandAmount(), 0));
    std::uint64_t pHigh = 0;
    MoneyUnitTranslator::Arrange(pLow, pHigh);
    PlayManager::ArrangeUnit(pLow, pHigh, low, high, false);
    // People, not money: the count reads in 명 like every other passenger text.
    text(1, (high.empty() ? low : high) + "명");

    Progress p = GetProgress();
    int values[5] = {p.trains, p.opened, p.connected, p.lengthened, p.screenDoors};
    for (size_t i = 0; i < 5; ++i) text(2 + i, std::to_string(values[i]) + "%");
    if (progressSlider) progressSlider->SetValue(static_cast<float>(p.overall));

    engine::Color c = lineCollection->isExpanded() ? lineColor : engine::Color::Gray();
    for (auto* t : statusTexts)
        if (t) t->color = c;
    if (progressSliderFillImg) progressSliderFillImg->color = c;
    if (progressSlider) progressSlider->fillColor = c;
}

void LineStatus::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "LineStatus", index, progressSlider);
    METRO_FIELD(reg, "LineStatus", index, progressSliderFillImg);
    METRO_FIELD(reg, "LineStatus", index, statusUpdateDisplay);
    METRO_FIELD_LIST(reg, "LineStatus", index, statusTexts);
    METRO_METHOD(reg, "LineStatus", index, SetStatus);
}
