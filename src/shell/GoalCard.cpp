#include "shell/GoalCard.h"

#include <algorithm>

#include "economy/MyAsset.h"
#include "economy/TouchMoneyManager.h"
#include "network/ExpandPurchase.h"
#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "network/PriceData.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "shell/TutorialManager.h"
#include "state/LineData.h"

GoalCard::Goal GoalCard::Next() {
    LineManager* lm = LineManager::instance;
    LineCollection* l1 = lm && !lm->lineCollections.empty() ? lm->lineCollections[0] : nullptr;
    if (!l1 || !l1->lineData || !l1->priceData || !MyAsset::instance) return {"", 0, 1};
    const LineData& d = *l1->lineData;
    const PriceData& p = *l1->priceData;
    if (d.numOfTrain == 0) return {"열차 구매에서 1호선 열차 1대 사기", 0, 1};
    const bool room = d.numOfTrain < d.limitTrain;
    if (room && !TouchMoneyManager::CheckLimitValid(p.GetTrainPassenger(d.numOfTrain), 0)) {
        const auto have = static_cast<long long>(MyAsset::instance->PassengersLow());
        const auto limit = static_cast<long long>(MyAsset::instance->PassengersLimitLow());
        return {"기관사 고용으로 승객 한도 늘리기", have, std::max(limit, 1LL)};
    }
    if (MyAsset::instance->TimePerEarning().Compare(LargeVariable::zero) == 0)
        return {"임대에서 시설을 설치해 첫 초당 수익 만들기", 0, 1};
    if (room) return {"1호선 열차 " + std::to_string(d.limitTrain) + "대 구매", d.numOfTrain, d.limitTrain};
    // The opened section nearest completion: its stations, then its connection.
    int best = -1, bestMissing = 0, bestSize = 0, bestHave = 0;
    for (int j = 0; j < static_cast<int>(p.Sections().size()); ++j) {
        if (!l1->SectionExpanded(j) || l1->Connected(j)) continue;
        const Section s = p.Sections()[static_cast<size_t>(j)];
        int have = 0;
        for (int i = s.from; i <= s.to; ++i) have += l1->HasStation(i);
        const int size = s.to - s.from + 1;
        if (best < 0 || size - have < bestMissing) {
            best = j;
            bestMissing = size - have;
            bestSize = size;
            bestHave = have;
        }
    }
    if (best >= 0) {
        const std::string name = std::to_string(best + 1) + "구간";
        if (bestMissing > 0) return {"역 구매에서 1호선 " + name + " 역 모두 사기", bestHave, bestSize};
        return {"노선 연결에서 1호선 " + name + " 연결하기", 0, 1};
    }
    for (int j = 0; j < static_cast<int>(p.Sections().size()); ++j)
        if (!l1->SectionExpanded(j)) return {"노선 확장에서 1호선 " + std::to_string(j + 1) + "구간 열기", 0, 1};
    if (d.numOfTrain < ExpandPurchase::kTrainsBeforeNextLine)
        return {
            "2호선 개통까지 1호선 열차 " + std::to_string(ExpandPurchase::kTrainsBeforeNextLine) + "대 (차량기지 필요)",
            d.numOfTrain, ExpandPurchase::kTrainsBeforeNextLine};
    return {"노선 확장에서 다음 노선 열기", 0, 1};
}

void GoalCard::Start() {
    Refresh();
    StartCoroutine(Watch());
}

void GoalCard::OnEnable() {
    if (started) StartCoroutine(Watch());
}

engine::Routine GoalCard::Watch() {
    while (true) {
        co_await engine::WaitForSeconds{0.5};
        Refresh();
    }
}

void GoalCard::Refresh() {
    engine::GameObject* card = gameObject->Find("Card");
    if (!card) return;
    // The tutorial says what to do while it runs; the card comes after it.
    TutorialManager* tm = TutorialManager::instance;
    const bool tutorial =
        tm && !tm->tutorialgroups.empty() && tm->tutorialgroups[0] && tm->tutorialgroups[0]->activeSelf();
    const Goal g = Next();
    const bool show = !tutorial && !g.text.empty();
    if (card->activeSelf() != show) card->SetActive(show);
    if (!show) return;
    if (auto* o = card->Find("Step"))
        if (auto* t = o->GetComponent<engine::Text>()) t->text = g.text;
    if (auto* o = card->Find("Progress"))
        if (auto* t = o->GetComponent<engine::Text>()) t->text = std::to_string(g.have) + "/" + std::to_string(g.need);
    if (auto* o = card->Find("Bar/Fill"))
        if (auto* img = o->GetComponent<engine::Image>())
            img->fillAmount =
                g.need > 0 ? std::clamp(static_cast<float>(g.have) / static_cast<float>(g.need), 0.0f, 1.0f) : 0;
}
