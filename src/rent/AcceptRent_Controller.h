#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Button.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "state/RentData.h"

namespace engine {
class Registry;
}
class button_Rent;
class AddRent_Controller;
class MessageManager;
class condition_Rent_button;

// The tenant applications: a list of five that fills by itself every few minutes, a quick
// rent that refills it at once and then cools down for two minutes, and the application
// dialog that accepts (fee paid, income gained for good), rejects or leaves an application.
class AcceptRent_Controller : public engine::Behaviour {
public:
    static constexpr int kSlots = 5;
    static constexpr int kStores = 7;
    static constexpr int kCoolTime = 120;
    static constexpr float kArrivalMin = 150.0f;
    static constexpr float kArrivalMax = 270.0f;
    // Shop names and kind texts, by StoreType.
    static const std::array<const char*, kStores> kStoreNames;
    static const std::array<const char*, kStores> kStoreTypes;
    static const std::array<const char*, kStores> kStoreSprites;
    // The StoreType of a shop name, or -1.
    static int StoreOf(const std::string& name);

    std::vector<engine::Text*> nameTexts;
    std::vector<engine::Text*> typeTexts;
    std::vector<engine::Text*> timeMoneyTexts;
    std::vector<engine::GameObject*> emptyObjs;
    std::vector<engine::Button*> acceptButtons;
    // The shop's picture in each slot and in the dialog (display only).
    std::vector<engine::Image*> storeImages;
    engine::Image* Check_Image = nullptr;
    engine::GameObject* CheckAccept_Menu = nullptr;
    engine::Text* Check_Name = nullptr;
    engine::Text* Check_Type = nullptr;
    engine::Text* Check_Price = nullptr;
    engine::Text* Check_TM = nullptr;
    // The list's top line: how to get shops in, and what is missing while no space is free.
    engine::Text* spaceHintText = nullptr;
    engine::Text* cooltime_text = nullptr;
    engine::Button* quickRentButton = nullptr;
    engine::Color Gray = engine::Color::Gray();
    button_Rent* rent = nullptr;
    AddRent_Controller* addRent_Controller = nullptr;
    MessageManager* messageManager = nullptr;
    condition_Rent_button* condition_Rent_Button = nullptr;

    std::array<std::uint64_t, kStores> price_Store{10000, 8000, 7000, 6000, 4000, 3500, 3000};
    std::array<std::uint64_t, kStores> price_Store_std{10000, 8000, 7000, 6000, 4000, 3500, 3000};
    std::array<std::uint64_t, kStores> addPrice{1000, 500, 500, 500, 100, 100, 100};
    std::uint64_t price_percentage = 1;
    std::uint64_t costMultiple = 36;
    std::uint64_t price = 0;
    std::uint64_t check_timemoney = 0;
    int percentage = 0;

    void Register(engine::Registry& reg, int index = -1);

    void Start() override;

    // The saved list and counters (the record is the rent manager's).
    RentData* Data() const;
    int CheckEmpty() const;
    void CheckEmpty(int value);
    int NumofAccepted() const;
    int QuickRentCoolTimefast() const;
    void QuickRentCoolTimefast(int value);
    std::string SlotName(int slot) const;
    std::string SlotType(int slot) const;
    std::uint64_t SlotTimeMoney(int slot) const;
    int Rented(int kind) const;
    bool QuickRentCoolingDown() const { return quickRentCoolDown; }
    int Turn() const { return turn; }

    // Puts the loaded list in order: five slots, filled from slot 0, a cool-down within
    // 0..120 s. Each repair is logged.
    void RepairRecord();

    void SetWaitingList();
    // Writes spaceHintText for the rent space free now.
    void RefreshSpaceHint();
    void CheckEmptyImage();
    void QuickRent();
    void OpenAcceptCheck(int index);
    void PressKey_Check(int nKey);
    void Cal_Price();

private:
    engine::Routine WaitRentCall(float waitTime);
    engine::Routine CoolTimeTimer();
    engine::Routine AddRent_Auto();
    void RequestRent();
    void WriteOnButton();
    void PushTexts();
    void SetWaitingListText(int index);
    void AfterClick(int index);
    void AfterAccept();
    void CheckStore();
    void SetQuickRentButton(bool isCoolDown);
    // The slot the dialog was opened for still holds the application it shows.
    bool ShownOfferWaits() const;

    bool quickRentCoolDown = false;
    std::string newStoreName;
    std::string type;
    std::uint64_t newStoreTimeMoney = 0;
    int turn = 0;
    // The shown application's name and kind (its income is check_timemoney).
    std::string checkName_;
    std::string checkType_;
    int autoFillIndex = 0;
};
