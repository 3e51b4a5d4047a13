#pragma once
#include <functional>

#include "platform/Behaviour.h"

namespace engine {
class Registry;
}

class MessageManager;

// Purchase action repeated by a held button.
using PurchaseFunction = std::function<void()>;
// The same with the int the button carries (a driver grade).
using PurchaseFunctionWithParam = std::function<void(int)>;

// Hold-to-buy, one in the scene and shared by every hold button: while a button is held the
// purchase repeats once per interval, with a running count in a toast; a hold that turns
// into a scroll of its list stops without buying.
class ContinuousPurchase : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    float purchaseInterval = 0.25f;
    int continuousCount = 0;
    bool isPurchasing = false;
    bool isAllowedEasyPurchase = true;
    MessageManager* messageManager = nullptr;

    void StartPurchase(PurchaseFunction purchaseFunc);
    void StartPurchase(PurchaseFunctionWithParam purchaseFunc, int param);
    // Ends the hold. A press released before the first repetition is a tap and buys once,
    // unless the finger was scrolling, moved the list or slid off the button.
    void StopPurchase();
    void SetInterval(float interval);

    // The scroll flag of the drag forwarding, read before each repetition.
    static bool Scrolling();

private:
    engine::Routine Repeat(PurchaseFunction purchaseFunc);

    engine::Coroutine purchasing;
    PurchaseFunction pendingTap;
};
