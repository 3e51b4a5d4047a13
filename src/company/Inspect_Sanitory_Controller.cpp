#include "company/Inspect_Sanitory_Controller.h"

#include <string>

#include "company/ConditionDecay.h"
#include "company/condition_Sanitory_Controller.h"
#include "economy/AssetMoneyCalculator.h"
#include "economy/PlayManager.h"
#include "ui/MessageManager.h"
#include "ui/PopupGate.h"

void Inspect_Sanitory_Controller::Start() { StartCoroutine(Inspections()); }

engine::Routine Inspect_Sanitory_Controller::Inspections() {
    while (true) {
        co_await engine::WaitForSeconds{static_cast<double>(DrawBetween(180, 360))};
        // Its two toasts would land on whatever popup is open: it comes after.
        while (PopupGate::Busy()) co_await engine::WaitForSeconds{1};
        Visit();
    }
}

void Inspect_Sanitory_Controller::Visit() {
    const int c = condition_Sanitory_Controller ? condition_Sanitory_Controller->Condition() : 0;
    if (c != 1 && c != 2 && c != 4 && c != 5) return;
    if (messageManager) messageManager->ShowMessage("위생 감시원이 위생검사를 나왔습니다!", 1);
    StartCoroutine(Settle(c <= 2));
}

engine::Routine Inspect_Sanitory_Controller::Settle(bool fine) {
    co_await engine::WaitForSeconds{4};
    std::uint64_t low = 0, high = 0;
    PlayManager::SetMoneyReward(low, high, fine ? clearTime / 2 : clearTime);
    auto* calc = AssetMoneyCalculator::instance;
    if (calc) {
        // A fine larger than the money takes all of it, never more.
        if (fine) calc->ForceSubtract(low, high);
        else calc->ArithmeticOperation(low, high, true);
    }
    std::string lowText, highText;
    PlayManager::ArrangeUnit(low, high, lowText, highText, false);
    if (!messageManager) co_return;
    if (fine)
        messageManager->ShowMessage(
            "위생검사 결과가 좋지않아 벌금으로 <color=red>" + highText + lowText + "$</color>을 지불했습니다.", 3);
    else
        messageManager->ShowMessage(
            "위생검사 결과가 양호하여 장려금 <color=green>" + highText + lowText + "$</color>을 지급받았습니다.", 3);
}
