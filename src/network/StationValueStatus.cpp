#include "network/StationValueStatus.h"

#include <string>

#include "economy/AmountText.h"
#include "economy/MyAsset.h"
#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "network/PriceData.h"
#include "network/PurchaseTrainManager.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

void StationValueStatus::Refresh() {
    auto* summary = gameObject->Find("SummaryCard/Summary");
    auto* lines = gameObject->Find("LinesCard/Lines");
    engine::Text* summaryText = summary ? summary->GetComponent<engine::Text>() : nullptr;
    engine::Text* linesText = lines ? lines->GetComponent<engine::Text>() : nullptr;
    const int owned = MyAsset::instance ? MyAsset::instance->NumOfStations() : 0;
    if (summaryText)
        summaryText->text = "보유한 역: " + std::to_string(owned) +
                            "개\n역이 많을수록 임대공간을 더 살 수 있습니다 (역 수의 2배, 지금 " +
                            std::to_string(2 * owned) + "개까지).";
    if (!linesText || !LineManager::instance) return;
    std::string t;
    for (LineCollection* lc : LineManager::instance->lineCollections) {
        if (!lc || !lc->lineData || !lc->priceData || !lc->isExpanded()) continue;
        int have = 0, slots = 0, connected = 0, open = 0;
        const auto& sections = lc->priceData->Sections();
        for (size_t j = 0; j < sections.size(); ++j) {
            if (!lc->SectionExpanded(static_cast<int>(j))) continue;
            ++open;
            connected += lc->Connected(static_cast<int>(j));
            for (int i = sections[j].from; i <= sections[j].to; ++i) {
                ++slots;
                have += lc->HasStation(i);
            }
        }
        const std::string name = lc->purchaseTrain ? lc->purchaseTrain->lineName : std::string();
        t += name + ": 열린 구간의 역 " + std::to_string(have) + "/" + std::to_string(slots) + "개 · 연결한 구간 " +
             std::to_string(connected) + "/" + std::to_string(open) + "개 · 역 하나 " +
             AmountText::Of(lc->priceData->TableAmount(lc->priceData->StationPrice()), false) + "$\n";
    }
    linesText->text = t.empty() ? "아직 열린 노선이 없습니다."
                                : t + "한 구간의 역을 모두 사면 노선 연결로 초당 수익을 더할 수 있습니다.";
}
