#pragma once
#include <memory>

#include "network/Line.h"
#include "platform/Behaviour.h"
#include "state/LineData.h"

class PriceData;
class PurchaseTrainManager;
class PurchaseStation;
class ExpandPurchase;
class LineConnection;
class ExpandTrain;
class SetupScreenDoor;

// One line's bundle: its saved record and the controllers that act on it. Holds no state of
// its own beyond references; every controller reads the line through `lineData` at the
// moment it needs it, because a load replaces the record whole.
class LineCollection : public engine::Behaviour {
public:
    Line line = Line::Line1;
    std::shared_ptr<LineData> lineData;
    PurchaseTrainManager* purchaseTrain = nullptr;
    PurchaseStation* purchaseStation = nullptr;
    ExpandPurchase* expandPurchase = nullptr;
    LineConnection* lineConnection = nullptr;
    ExpandTrain* expandTrain = nullptr;
    SetupScreenDoor* setupScreenDoor = nullptr;
    // The line's price model; its section table is what CheckHasAllStations walks.
    const PriceData* priceData = nullptr;

    // A bare record: only trainExpandStatus (four zeros), every other array absent.
    void InitializeData();

    bool isExpanded() const;
    int GetExpandedAmount() const;
    int GetConnectionAmount() const;
    int GetScreendoorAmount() const;
    // Two-car lengthenings done on the line: 6-car trains once, 8-car twice, 10-car three times.
    int GetTrainExpandAmount() const;

    // Lengthens the record's per-slot and per-section arrays (absent or shorter in a damaged or
    // older save) to what the line's tables need, new entries false, and recomputes the
    // "every slot owned" cache. True when something was added. Run when a record is loaded.
    bool FitRecord();

    // Recomputes the cached per-section "every slot owned" flags from hasStation.
    void CheckHasAllStations();

    // Reads and writes that tolerate a record whose arrays are absent or shorter than the
    // line's tables (a damaged or old save): a missing entry reads as false and a write to it
    // does nothing.
    bool HasStation(int slot) const;
    bool SectionExpanded(int section) const;
    bool HasAllStations(int section) const;
    bool Connected(int section) const;
    bool Installed(int section) const;
    int StationSlots() const;
    static bool Get(const NullableArray<bool>& array, int index);
    static bool Set(NullableArray<bool>& array, int index, bool value);
};
