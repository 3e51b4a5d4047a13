#include "rent/RentFixture.h"

namespace {

class RentSpace : public RentFixture {
protected:
    std::string Price() { return Text("AddRent_Controller.price"); }
    std::string Amount() { return Text("AddRent_Controller.numOfAdd_text"); }
};

TEST_F(RentSpace, TheLimitIsTwiceTheStations) {
    SetStations(15);
    EXPECT_EQ(AddRent_Controller::RentSpaceLimit(), 30);
    R().rentSpaceAmount = 12;
    Call("AddRent_Controller.PressKey(1)");
    EXPECT_EQ(Text("AddRent_Controller.Num_text"), "현재 공간: 12개 (18개 추가 가능)");
    EXPECT_EQ(Text("AddRent_Controller.AddRent_Menu"), "active");
}

TEST_F(RentSpace, EachUnitIsPricedByTheTotalItReaches) {
    SetStations(20);
    R().rentSpaceAmount = 28;
    SetMoney(2'000'000);
    for (int i = 0; i < 4; ++i) space->PressKey_Num(0);
    EXPECT_EQ(space->TotalPrice(), 100'000u + 100'000u + 500'000u + 500'000u);
    EXPECT_EQ(Price(), "비용: 120만$");  // in the game's units
    EXPECT_EQ(Amount(), "4개");
    space->PressKey_Num(1);
    EXPECT_EQ(space->TotalPrice(), 700'000u);
    space->PressKey_Num(2);  // up to the room of 12
    EXPECT_EQ(space->SpaceExpandAmount(), 12);
    EXPECT_EQ(space->TotalPrice(), 2 * 100'000u + 10 * 500'000u);
    space->PressKey_Num(0);  // no further than the room
    EXPECT_EQ(space->SpaceExpandAmount(), 12);

    const struct {
        int total;
        std::uint64_t price;
    } table[] = {{30, 100'000},     {31, 500'000},     {100, 1'000'000},   {101, 2'000'000},     {200, 8'000'000},
                 {300, 25'000'000}, {399, 60'000'000}, {400, 500'000'000}, {599, 5'000'000'000}, {600, 50'000'000'000}};
    for (auto& t : table) EXPECT_EQ(AddRent_Controller::UnitPrice(t.total), t.price) << t.total;
}

TEST_F(RentSpace, KeysWithNothingToDoLeaveTheTexts) {
    SetStations(10);
    R().rentSpaceAmount = 20;
    space->price->text = "untouched";
    space->PressKey_Num(2);  // no room: not even the texts change
    EXPECT_EQ(Price(), "untouched");
    EXPECT_EQ(space->SpaceExpandAmount(), 0);
    R().rentSpaceAmount = 10;
    space->PressKey_Num(1);  // empty batch
    EXPECT_EQ(Price(), "비용: 0$");
    EXPECT_EQ(Amount(), "0개");
}

TEST_F(RentSpace, BuyingAddsTheBatchOrClearsItWhenShort) {
    SetStations(10);
    R().rentSpaceAmount = 0;
    space->PressKey(1);
    space->PressKey_Num(0);
    space->PressKey_Num(0);
    SetMoney(200'000 + 3);
    Call("AddRent_Controller.PressKey_CheckMenu(1)");
    EXPECT_EQ(R().rentSpaceAmount, 2);
    EXPECT_EQ(Money().Compare(LargeVariable(3, 0)), 0);
    EXPECT_EQ(LastToast(), "임대공간 2개를 추가하였습니다.");
    EXPECT_EQ(Text("AddRent_Controller.AddRent_Menu"), "inactive");
    EXPECT_EQ(Amount(), "0개");
    EXPECT_EQ(Text("condition_Rent_button.Max_val_text"), "2개 / 20개");
    Boot();  // saved at once
    Find();
    EXPECT_EQ(R().rentSpaceAmount, 2);

    // Short of money: the price line says by how much as the batch is chosen, and a refused
    // purchase keeps the dialog and the batch, so fewer can be taken at once.
    space->PressKey(1);
    SetMoney(10);
    space->PressKey_Num(0);
    EXPECT_EQ(Price(), "비용: 10만$  <color=#E35D4F>(9만9990$ 부족)</color>");
    space->PressKey_CheckMenu(1);
    EXPECT_EQ(LastToast(), "돈이 부족합니다.");
    EXPECT_EQ(R().rentSpaceAmount, 2);
    EXPECT_EQ(space->SpaceExpandAmount(), 1);
    EXPECT_EQ(Text("AddRent_Controller.AddRent_Menu"), "active");
    space->PressKey_Num(0);
    space->PressKey_CheckMenu(0);
    EXPECT_EQ(space->TotalPrice(), 0u);
    EXPECT_EQ(Text("AddRent_Controller.AddRent_Menu"), "inactive");
}

// Buying with nothing chosen is refused quietly: no "임대공간 0개를 추가하였습니다.", no sound.
TEST_F(RentSpace, BuyingAnEmptyBatchDoesNothing) {
    SetStations(10);
    SetMoney(1'000'000);
    space->PressKey(1);
    const size_t mark = Mark();
    backend.sounds.clear();
    Call("AddRent_Controller.PressKey_CheckMenu(1)");
    EXPECT_TRUE(ToastsSince(mark).empty());
    EXPECT_TRUE(backend.sounds.empty());
    EXPECT_EQ(Text("AddRent_Controller.AddRent_Menu"), "active");
    EXPECT_EQ(R().rentSpaceAmount, 0);
    EXPECT_EQ(Money().Compare(LargeVariable(1'000'000, 0)), 0);
}

TEST_F(RentSpace, TheStatusPanelShowsTenantsFacilitiesSpaceAndShops) {
    SetStations(10);
    R().totalAccepted = 3;
    R().rentSpaceAmount = 5;
    Count(0) = 4;
    (*R().numOfRented)[6] = 2;
    Call("MenuActiver.OpenMenu(16)");
    EXPECT_EQ(Text("condition_Rent_button.Total_text"), "총: 3개 / 5개");
    EXPECT_EQ(Text("condition_Rent_button.facilityConditionTexts[0]"), "4개 / 30개");
    EXPECT_EQ(Text("condition_Rent_button.facilityConditionTexts[3]"), "0개 / 2개");
    EXPECT_EQ(Text("condition_Rent_button.Max_val_text"), "5개 / 20개");
    EXPECT_EQ(Text("condition_Rent_button.rentConditionTexts[6]"), "2개");
    EXPECT_EQ(Text("condition_Rent_button.rentConditionTexts[0]"), "0개");
}

}  // namespace
