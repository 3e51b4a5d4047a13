#pragma once
#include <cstdint>

#include "platform/AudioSource.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace engine {
class Registry;
}
class button_Rent;
class MessageManager;
class condition_Rent_button;

// Sells rent space, one unit per tenant, up to twice the stations owned. A batch costs the sum
// of its units, each priced by the space total it reaches.
class AddRent_Controller : public engine::Behaviour {
public:
    engine::GameObject* AddRent_Menu = nullptr;
    engine::Text* Num_text = nullptr;
    engine::Text* numOfAdd_text = nullptr;
    engine::Text* price = nullptr;
    button_Rent* rent = nullptr;
    MessageManager* messageManager = nullptr;
    condition_Rent_button* condition_Rent_Button = nullptr;
    engine::AudioSource* purchaseSound = nullptr;
    std::uint64_t rentSpacePrice = 0;
    // The dialog's buy button, which shows the batch; found under the dialog when not bound.
    engine::Image* buyImg = nullptr;

    void Register(engine::Registry& reg, int index = -1);

    int NumOfRentSpace() const;
    void NumOfRentSpace(int value);
    static int RentSpaceLimit();
    // The price of the unit that takes the space to `total`.
    static std::uint64_t UnitPrice(int total);

    int SpaceExpandAmount() const { return spaceExpandAmount; }
    std::uint64_t TotalPrice() const { return totalPrice; }

    void Start() override;
    void PressKey(int nKey);
    // Sets the batch to the ×N switch's count: 1, or up to 10 or as many as the room and the
    // money allow. With nothing affordable it stays at one, so buying says what is missing.
    // Opening the dialog with ×10 or 최대 and every pick of the switch while it is open set it.
    void PresetBatch();
    void PressKey_Num(int nKey);
    void PressKey_CheckMenu(int nKey);

private:
    void CheckNum();
    void AddOne();
    void ClearBatch();
    void WritePrice();
    void WriteBatch();

    int spaceExpandAmount = 0;
    std::uint64_t totalPrice = 0;
    int standardValue = 0;
};
