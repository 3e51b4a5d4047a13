#include "network/LineManager.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "network/ExpandTrain.h"
#include "network/LineCollection.h"
#include "network/LineConnection.h"
#include "network/PurchaseStation.h"
#include "network/SetupScreenDoor.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

LineManager::LineManager() { instance = this; }

LineManager::~LineManager() {
    if (instance == this) instance = nullptr;
}

LineCollection* LineManager::Collection(Line line) const {
    int i = LineIndex(line);
    if (i < 0 || static_cast<size_t>(i) >= lineCollections.size()) return nullptr;
    return lineCollections[static_cast<size_t>(i)];
}

LineCollection* LineManager::Current() const { return currentLine ? Collection(*currentLine) : nullptr; }

void LineManager::StationPurchaseConfirm() {
    if (!currentLine) return;
    LineCollection* c = Current();
    currentLine.reset();
    if (c && c->purchaseStation) c->purchaseStation->BuyStation();
}

void LineManager::StationPurchaseCancel() {
    if (!currentLine) return;
    LineCollection* c = Current();
    currentLine.reset();
    if (c && c->purchaseStation) c->purchaseStation->CancelPurchase();
}

void LineManager::IDVStationPurchaseConfirm() {
    if (!currentLine) return;
    LineCollection* c = Current();
    currentLine.reset();
    if (c && c->purchaseStation) c->purchaseStation->IDVBuyStation();
}

void LineManager::IDVStationPUrchaseCancel() {
    if (!currentLine) return;
    LineCollection* c = Current();
    currentLine.reset();
    if (c && c->purchaseStation) c->purchaseStation->IDVCancelPurchase();
}

void LineManager::Forward(bool clear, const std::function<void(LineCollection&)>& call) {
    if (!currentLine) return;
    LineCollection* c = Current();
    if (clear) currentLine.reset();
    if (c) call(*c);
}

void LineManager::LineConnectConfirm() {
    Forward(true, [](LineCollection& c) {
        if (c.lineConnection) c.lineConnection->ConnectLine();
    });
}
void LineManager::LineConnectCancel() {
    Forward(true, [](LineCollection& c) {
        if (c.lineConnection) c.lineConnection->CloseCheck();
    });
}
void LineManager::ScreenDoorConfirm() {
    Forward(true, [](LineCollection& c) {
        if (c.setupScreenDoor) c.setupScreenDoor->ScreenDoorPurchase();
    });
}
void LineManager::ScreenDoorCancel() {
    Forward(true, [](LineCollection& c) {
        if (c.setupScreenDoor) c.setupScreenDoor->CloseScreenDoor();
    });
}
void LineManager::ExpandTrainAmountAll() {
    Forward(false, [](LineCollection& c) {
        if (c.expandTrain) c.expandTrain->SetAmountAll();
    });
}

void LineManager::ExpandTrainSetAmount(const std::string& amount) {
    if (!currentLine) return;
    // Only a whole number counts; anything else typed changes nothing.
    size_t b = amount.find_first_not_of(" \t");
    size_t e = amount.find_last_not_of(" \t");
    std::string t = b == std::string::npos ? std::string() : amount.substr(b, e - b + 1);
    if (t.empty()) return;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(t.c_str(), &end, 10);
    if (*end != 0) {
        engine::Debug::Log("train lengthening: '" + amount + "' is not a whole number");
        return;
    }
    if (errno == ERANGE || v > INT_MAX) v = v < 0 ? 0 : INT_MAX;
    if (v < 0) v = 0;
    const int amountValue = static_cast<int>(v);
    Forward(false, [amountValue](LineCollection& c) {
        if (c.expandTrain) c.expandTrain->SetExpandAmount(amountValue);
    });
}

void LineManager::ExpandTrainConfirm() {
    Forward(true, [](LineCollection& c) {
        if (c.expandTrain) c.expandTrain->ExpandTrainProcess(true);
    });
}
void LineManager::ExpandTrainCancel() {
    Forward(true, [](LineCollection& c) {
        if (c.expandTrain) c.expandTrain->ExpandTrainProcess(false);
    });
}

Line LineManager::GetRecentlyOpenedLine() const {
    for (int i = kLineCount - 1; i >= 0; --i) {
        LineCollection* c = Collection(static_cast<Line>(i));
        if (c && c->isExpanded()) return static_cast<Line>(i);
    }
    return Line::Line1;
}

void LineManager::Register(engine::Registry& reg, int index) {
    METRO_METHOD(reg, "LineManager", index, StationPurchaseConfirm);
    METRO_METHOD(reg, "LineManager", index, StationPurchaseCancel);
    METRO_METHOD(reg, "LineManager", index, IDVStationPurchaseConfirm);
    METRO_METHOD(reg, "LineManager", index, IDVStationPUrchaseCancel);
    METRO_METHOD(reg, "LineManager", index, LineConnectConfirm);
    METRO_METHOD(reg, "LineManager", index, LineConnectCancel);
    METRO_METHOD(reg, "LineManager", index, ScreenDoorConfirm);
    METRO_METHOD(reg, "LineManager", index, ScreenDoorCancel);
    METRO_METHOD(reg, "LineManager", index, ExpandTrainAmountAll);
    METRO_METHOD(reg, "LineManager", index, ExpandTrainSetAmount);
    METRO_METHOD(reg, "LineManager", index, ExpandTrainConfirm);
    METRO_METHOD(reg, "LineManager", index, ExpandTrainCancel);
}
