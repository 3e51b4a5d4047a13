#pragma once
#include <array>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/ClassStatics.h"
#include "platform/Image.h"

namespace engine {
class Registry;
}

// The ×1 / ×10 / 최대 switch of a purchase list, one per list (its index). The choice is kept
// per list for the session, across scene restarts, and read by the list's buy buttons.
class BuyMultiplier : public engine::Behaviour {
public:
    enum List { Trains = 0, Drivers = 1, RentSpace = 2, Stations = 3, kLists = 4 };
    enum Choice { One = 0, Ten = 1, Max = 2 };
    // What 최대 asks for: as many as the money and the limits allow.
    static constexpr int kAll = INT_MAX;

    void Register(engine::Registry& reg, int index = -1);
    int list = Trains;
    // The switch's buttons, three per copy of the switch (a list shown in several windows).
    std::vector<engine::Image*> choiceImgs;

    ~BuyMultiplier() override;
    void Start() override;
    // The live switch of a list, null while the scene has none.
    static BuyMultiplier* Of(int list);
    // Run after each pick, for lists that set their batch when the switch moves.
    std::vector<std::function<void()>> onChoose;
    // The player's pick: 0 ×1, 1 ×10, 2 최대; anything else is ignored.
    void Choose(int choice);
    void Paint();

    static Choice Chosen(int list);
    // How many a press asks for: 1, 10 or kAll.
    static int Wanted(int list);
    static void Set(int list, Choice choice);

    // Writes `text` as the label of a buy button, or puts the layout's label back when empty.
    // A batch is two lines of price and gain, in `size` type at most.
    static void SetButtonLabel(engine::Image* button, const std::string& text, int size = 17);

private:
    using Choices = std::array<Choice, kLists>;
    using Switches = std::array<BuyMultiplier*, kLists>;
    METRO_CLASS_VALUE(BuyMultiplier, Choices, chosen);
    METRO_CLASS_VALUE(BuyMultiplier, Switches, live);
};
