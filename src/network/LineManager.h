#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "network/Line.h"
#include "platform/Behaviour.h"
#include "platform/ClassStatics.h"

namespace engine {
class Registry;
}

class LineCollection;

// The one registry of the 26 lines and the router of the shared purchase dialogs: a line's
// controller sets currentLine when it opens its dialog, and the dialog's one set of confirm
// and cancel buttons lands here and goes on to that line's controller.
class LineManager : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    LineManager();
    ~LineManager() override;

    METRO_CLASS_VALUE(LineManager, LineManager*, instance, nullptr);

    std::vector<LineCollection*> lineCollections;  // indexed by Line value
    std::optional<Line> currentLine;

    LineCollection* Collection(Line line) const;

    void StationPurchaseConfirm();
    void StationPurchaseCancel();
    void IDVStationPurchaseConfirm();
    void IDVStationPUrchaseCancel();
    void LineConnectConfirm();
    void LineConnectCancel();
    void ScreenDoorConfirm();
    void ScreenDoorCancel();
    void ExpandTrainAmountAll();
    void ExpandTrainSetAmount(const std::string& amount);
    void ExpandTrainConfirm();
    void ExpandTrainCancel();

    // The highest line with an opened section; Line1 when none is open.
    Line GetRecentlyOpenedLine() const;

private:
    // The current line's collection, or null (and nothing happens) when no dialog is open.
    LineCollection* Current() const;
    // Runs `call` on the current line's collection; `clear` ends the dialog's routing first.
    void Forward(bool clear, const std::function<void(LineCollection&)>& call);
};
