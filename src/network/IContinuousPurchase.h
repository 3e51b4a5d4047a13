#pragma once

// A controller whose purchase button repeats while held: press starts, release stops.
class IContinuousPurchase {
public:
    virtual ~IContinuousPurchase() = default;
    virtual void StartPurchase() = 0;
    virtual void StopPurchase() = 0;
};
