#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/LargeVariable.h"
#include "platform/Behaviour.h"
#include "platform/ClassStatics.h"
#include "platform/GameObject.h"
#include "platform/InputsSeen.h"
#include "platform/Text.h"
#include "state/DriverData.h"

namespace engine {
class Registry;
}

class MessageManager;
class ButtonColor_Controller;
class ColorUpdater;
class AssetInfoUpdater;
class SalaryPay_Controller;
class ContinuousPurchase;
class UpdateDisplay;

// Drivers in eleven grades: hiring (each hire raises the passenger limit and the next hire's
// price), the current price and bonus tables, and the hire and status panels' texts.
class DriversManager : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    static constexpr int kGrades = 11;
    using Table = std::array<std::uint64_t, kGrades>;

    // Fixed per-hire increases and salaries. Prices of grades 7 and up count in units of 10^16.
    static constexpr Table price_UP = {500ULL,
                                       100'000ULL,
                                       130'000'000ULL,
                                       15'000'000'000ULL,
                                       350'000'000'000ULL,
                                       8'000'000'000'000ULL,
                                       350'000'000'000'000ULL,
                                       7'000'000'000'000'000ULL,
                                       5ULL,
                                       120ULL,
                                       1'200ULL};
    static constexpr Table passenger_UP = {100ULL,
                                           5'000ULL,
                                           250'000ULL,
                                           1'750'000ULL,
                                           37'500'000ULL,
                                           1'000'000'000ULL,
                                           12'500'000'000ULL,
                                           50'000'000'000ULL,
                                           500'000'000'000ULL,
                                           5'000'000'000'000ULL,
                                           12'500'000'000'000ULL};
    static constexpr Table pay_Drivers = {1'000ULL,
                                          100'000ULL,
                                          5'000'000ULL,
                                          50'000'000ULL,
                                          1'500'000'000ULL,
                                          50'000'000'000ULL,
                                          1'000'000'000'000ULL,
                                          50'000'000'000'000ULL,
                                          100'000'000'000'000ULL,
                                          500'000'000'000'000ULL,
                                          1'000'000'000'000'000ULL};
    // Designer defaults of the base prices and bonuses.
    static constexpr Table kDefaultPrice = {5'000ULL,
                                            1'000'000ULL,
                                            1'300'000'000ULL,
                                            150'000'000'000ULL,
                                            3'500'000'000'000ULL,
                                            80'000'000'000'000ULL,
                                            3'400'000'000'000'000ULL,
                                            7ULL,
                                            50ULL,
                                            1'500ULL,
                                            12'000ULL};
    static constexpr Table kDefaultPassenger = {500ULL,
                                                50'000ULL,
                                                1'000'000ULL,
                                                15'000'000ULL,
                                                150'000'000ULL,
                                                5'000'000'000ULL,
                                                50'000'000'000ULL,
                                                500'000'000'000ULL,
                                                5'000'000'000'000ULL,
                                                50'000'000'000'000ULL,
                                                100'000'000'000'000ULL};
    // Grades from which the price is charged in units of 10^16.
    static constexpr int kFirstLargeGrade = 7;
    // The grade-6 price is held below 10^16 (a plain amount) by this cap.
    static constexpr std::uint64_t kGrade6Cap = 9'990'000'000'000'000ULL;

    std::shared_ptr<DriverData> driverData;
    engine::GameObject* condition_Driver_Menu = nullptr;
    engine::Text* Salary_text = nullptr;
    std::vector<engine::Text*> numofDrivers_text;
    std::vector<engine::Text*> price_text;
    std::vector<engine::Text*> pay_text;
    std::vector<engine::Text*> passenger_text;
    // Grade names on the hire and the status panel.
    std::vector<engine::Text*> gradeName_text;
    std::vector<engine::Text*> statusName_text;
    MessageManager* messageManager = nullptr;
    ButtonColor_Controller* buttonColor_Controller = nullptr;
    ColorUpdater* colorUpdater = nullptr;
    AssetInfoUpdater* AddMoney = nullptr;
    SalaryPay_Controller* salaryPay_Controller = nullptr;
    engine::GameObject* Driver_Menu = nullptr;
    // The hire panel's refresh: texts when it shows, button colours every 0.1 s while shown.
    UpdateDisplay* hireUpdateDisplay = nullptr;

    // Current prices and bonuses, read by the colouring, the salary and promotion.
    METRO_CLASS_VALUE(DriversManager, Table, price_Drivers, kDefaultPrice);
    METRO_CLASS_VALUE(DriversManager, Table, passenger_Drivers, kDefaultPassenger);
    // High part shown with the grade-6 price; never set by the game.
    METRO_CLASS_VALUE(DriversManager, std::uint64_t, price_Driver_Sp_2, 0);

    Table stanardPrice = kDefaultPrice;
    Table standardPassenger = kDefaultPassenger;
    std::vector<std::string> driverNames;

    ContinuousPurchase* continuousPurchase = nullptr;

    void Start() override;

    void PressKey_Hire(int nKey);
    // What `wanted` single hires of a grade from now would buy before money runs out.
    struct Batch {
        int count = 0;
        LargeVariable price;  // the whole charge
        LargeVariable bonus;  // the passenger limit it adds
    };
    Batch PlanHire(int grade, int wanted) const;
    // Hires as many of `wanted` drivers of a grade as single hires would, in one step: one
    // charge of the summed prices, one toast, one sound. Nothing affordable: the single refusal.
    void HireDrivers(int grade, int wanted);
    // The hire buttons' labels for the switch's count.
    void ShowBatch();
    void StartPurchase(int i);
    void StopPurchase();
    void PressKey(int nKey);
    void RenewPrice();
    void TextInfo();

    // Drivers of a grade; 0 for a grade the record does not hold.
    int Count(int grade) const;
    void AddCount(int grade, int delta);
    std::string GradeName(int grade) const;
    // The driver formatter of grades 6-10: low text and high text of (low, high).
    static void FormatDriverPrice(std::uint64_t low, std::uint64_t high, std::string& lowText, std::string& highText);
    // Reads the designer values (base prices, bonuses, names) from the game's data folder.
    void LoadSettings();

private:
    void IncreaseData(int i);
    // The press of a hire button: the count of the list's ×N switch.
    void HireChosen(int i);
    engine::Routine RefreshLoop();
    // Writes the panel's texts; with `onlyIfChanged` only when what they show has moved.
    void Texts(bool onlyIfChanged);

    std::string money1, money2;
    bool isEasyPurchase = false;
    engine::InputsSeen shown_;
    engine::InputsSeen batchShown_;
};
