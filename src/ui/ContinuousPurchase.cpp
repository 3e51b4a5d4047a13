/*
 * Turns a press on a buy button into one purchase or a run of them. StartPurchase keeps the action
 * as a pending tap and starts Repeat, which waits one interval before each purchase. StopPurchase
 * ends that loop and may still buy once if the tap is pending. Repeat drops the tap when it first
 * buys or sees a scroll, so the release adds no purchase after either.
 */
#include "ui/ContinuousPurchase.h"

#include <string>

#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Registry.h"
#include "ui/EventTriggerEx.h"
#include "ui/MessageManager.h"

bool ContinuousPurchase::Scrolling() { return EventTriggerEx::isScroll; }

void ContinuousPurchase::StartPurchase(PurchaseFunction purchaseFunc) {
    if (!purchaseFunc) return;
    // With easy purchase off the press buys at once and starts no loop.
    if (!isAllowedEasyPurchase) {
        purchaseFunc();
        return;
    }
    continuousCount = 1;
    isPurchasing = true;
    // The component is shared, so a loop left by an earlier press must end before another starts.
    if (purchasing) StopCoroutine(purchasing);
    pendingTap = purchaseFunc;
    purchasing = StartCoroutine(Repeat(std::move(purchaseFunc)));
}

void ContinuousPurchase::StartPurchase(PurchaseFunctionWithParam purchaseFunc, int param) {
    if (!purchaseFunc) return;
    StartPurchase([f = std::move(purchaseFunc), param] { f(param); });
}

void ContinuousPurchase::StopPurchase() {
    // Taken out before anything runs, so a repeated stop cannot buy again.
    PurchaseFunction tap = std::move(pendingTap);
    pendingTap = nullptr;
    bool wasHolding = isPurchasing;
    isPurchasing = false;
    continuousCount = 0;
    if (purchasing) StopCoroutine(purchasing);
    purchasing = {};
    // A tap buys only when it is a click: released over the pressed button, the list unmoved
    // (a scroll shorter than the scroll flag's 5 % moves it too).
    if (wasHolding && tap && !Scrolling() && engine::EventSystem::Get().ReleaseIsClick()) tap();
}

void ContinuousPurchase::SetInterval(float interval) { purchaseInterval = interval; }

engine::Routine ContinuousPurchase::Repeat(PurchaseFunction purchaseFunc) {
    while (true) {
        co_await engine::WaitForSeconds{purchaseInterval};
        // The finger moved the list: this hold was a scroll, not a purchase.
        if (Scrolling()) {
            pendingTap = nullptr;
            co_return;
        }
        pendingTap = nullptr;
        if (messageManager) messageManager->ShowMessage(std::to_string(continuousCount) + "회 연속 구매하셨습니다.", 1);
        ++continuousCount;
        purchaseFunc();
        // An action that calls StopPurchase clears the flag, which ends the loop here.
        if (!isPurchasing) co_return;
    }
}

void ContinuousPurchase::Register(engine::Registry& reg, int index) {
    METRO_METHOD(reg, "ContinuousPurchase", index, SetInterval);
    reg.Method("ContinuousPurchase", index, "StopPurchase", this,
               static_cast<void (ContinuousPurchase::*)()>(&ContinuousPurchase::StopPurchase));
}
