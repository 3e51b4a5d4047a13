#pragma once
#include <string>

#include "company/ButtonColor_Controller3.h"
#include "network/NetworkFixture.h"
#include "platform/Image.h"
#include "rent/AcceptRent_Controller.h"
#include "rent/AddRent_Controller.h"
#include "rent/RentManager.h"
#include "rent/button_Rent.h"
#include "rent/condition_Rent_button.h"
#include "state/DataManager.h"

// The whole game with short ways to the rent managers and their record.
class RentFixture : public NetworkFixture {
protected:
    void SetUp() override {
        NetworkFixture::SetUp();
        Find();
    }
    void Find() {
        rm = Manager<RentManager>("RentManager");
        menu = Manager<button_Rent>("button_Rent");
        status = Manager<condition_Rent_button>("condition_Rent_button");
        accept = Manager<AcceptRent_Controller>("AcceptRent_Controller");
        space = Manager<AddRent_Controller>("AddRent_Controller");
        colours = Manager<ButtonColor_Controller3>("ButtonColor_Controller3");
        ASSERT_TRUE(rm && menu && status && accept && space && colours);
    }
    void Restart() {
        ASSERT_TRUE(DataManager::instance->SaveAll());
        Boot();
        Find();
    }
    RentData& R() { return *rm->rentData; }
    int& Count(int kind) { return (*R().numOfFacilities)[static_cast<size_t>(kind)]; }
    void SetStations(int n) { MyAsset::instance->NumOfStations(n); }
    // Only lines 0..highest keep an open section.
    void OpenLinesUpTo(int highest) {
        for (int i = 0; i < 26; ++i) {
            auto& s = D(static_cast<Line>(i)).sectionExpanded;
            if (s) std::fill(s->begin(), s->end(), false);
            if (i <= highest) OpenSections(static_cast<Line>(i), {0});
        }
    }
    // Puts an application in the next free slot as an arrival would.
    void Waiting(std::initializer_list<std::pair<const char*, std::uint64_t>> shops) {
        for (auto& [name, income] : shops) {
            size_t k = static_cast<size_t>(R().checkEmpty);
            (*R().waitingRentNames)[k] = name;
            (*R().waitingRentTypes)[k] = "편의점";
            (*R().waitingRentTimeMoney)[k] = income;
            R().checkEmpty += 1;
        }
        accept->SetWaitingList();
    }
    std::string Slot(int i) { return accept->SlotName(i); }
    std::string Text(const std::string& ref) { return Query(ref); }
    bool Logged(const std::string& part) {
        for (auto& t : traces)
            if (t.rfind("log: ", 0) == 0 && t.find(part) != std::string::npos) return true;
        return false;
    }
    int Arrivals(size_t mark) {
        int n = 0;
        for (auto& t : ToastsSince(mark)) n += t == "새로운 입점 신청이 들어왔습니다." ? 1 : 0;
        return n;
    }

    RentManager* rm = nullptr;
    button_Rent* menu = nullptr;
    condition_Rent_button* status = nullptr;
    AcceptRent_Controller* accept = nullptr;
    AddRent_Controller* space = nullptr;
    ButtonColor_Controller3* colours = nullptr;
};
