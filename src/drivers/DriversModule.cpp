#include "drivers/DriversModule.h"

#include "drivers/DriversElevateManager.h"
#include "drivers/DriversManager.h"
#include "drivers/SalaryPay_Controller.h"
#include "drivers/condition_VehicleBase_button.h"
#include "economy/AssetInfoUpdater.h"
#include "network/ContinuousPurchase.h"
#include "shell/ButtonColor_Controller.h"
#include "shell/ColorUpdater.h"
#include "shell/MessageManager.h"
#include "shell/UpdateDisplay.h"

void CreateDriversModule(SceneContext& ctx) {
    auto& reg = *ctx.registry;
    auto* dm = ctx.CreateManager<DriversManager>("DriversManager");
    auto* salary = ctx.CreateManager<SalaryPay_Controller>("SalaryPay_Controller");
    auto* elevate = ctx.CreateManager<DriversElevateManager>("DriversElevateManager");
    auto* nav = ctx.CreateManager<condition_VehicleBase_button>("condition_VehicleBase_button");
    auto* colours = ctx.CreateManager<ButtonColor_Controller>("ButtonColor_Controller");
    // The hire panel's own colouring loop.
    dm->colorUpdater = dm->gameObject->AddComponent<ColorUpdater>();
    dm->buttonColor_Controller = colours;
    dm->salaryPay_Controller = salary;
    salary->driversManager = dm;
    elevate->drivers_Manager = dm;
    elevate->salaryPay_Controller = salary;

    reg.FieldSlot("DriversManager", -1, "Salary_text", dm->Salary_text);
    reg.FieldList("DriversManager", -1, "numofDrivers_text", dm->numofDrivers_text);
    reg.FieldList("DriversManager", -1, "price_text", dm->price_text);
    reg.FieldList("DriversManager", -1, "pay_text", dm->pay_text);
    reg.FieldList("DriversManager", -1, "passenger_text", dm->passenger_text);
    reg.FieldList("DriversManager", -1, "gradeName_text", dm->gradeName_text);
    reg.FieldList("DriversManager", -1, "statusName_text", dm->statusName_text);
    reg.FieldSlot("DriversManager", -1, "hireUpdateDisplay", dm->hireUpdateDisplay);
    reg.FieldList("ButtonColor_Controller", -1, "drivers", colours->drivers);
    reg.FieldSlot("SalaryPay_Controller", -1, "timeleft_Text", salary->timeleft_Text);
    reg.FieldSlot("DriversElevateManager", -1, "ElevateDriversCheck_Menu", elevate->ElevateDriversCheck_Menu);
    reg.FieldSlot("DriversElevateManager", -1, "driverRank_text", elevate->driverRank_text);
    reg.FieldSlot("DriversElevateManager", -1, "numOfElevate_text", elevate->numOfElevate_text);
    reg.FieldSlot("DriversElevateManager", -1, "elevatePrice_text", elevate->elevatePrice_text);
    reg.FieldSlot("DriversElevateManager", -1, "addPay_text", elevate->addPay_text);
    reg.FieldSlot("DriversElevateManager", -1, "addPS_text", elevate->addPS_text);
    reg.FieldList("DriversElevateManager", -1, "elevateButtons", elevate->elevateButtons);
    reg.FieldSlot("condition_VehicleBase_button", -1, "Busan_Menu", nav->Busan_Menu);
    reg.FieldSlot("condition_VehicleBase_button", -1, "Daegu_Menu", nav->Daegu_Menu);
    reg.FieldSlot("condition_VehicleBase_button", -1, "MP2_Menu", nav->MP2_Menu);
    reg.FieldSlot("condition_VehicleBase_button", -1, "OtherLines_ani", nav->OtherLines_ani);
    reg.FieldSlot("condition_VehicleBase_button", -1, "other_text", nav->other_text);

    reg.Method("DriversManager", -1, "PressKey_Hire", dm, &DriversManager::PressKey_Hire);
    reg.Method("DriversManager", -1, "StartPurchase", dm, &DriversManager::StartPurchase);
    reg.Method("DriversManager", -1, "StopPurchase", dm, &DriversManager::StopPurchase);
    reg.Method("DriversManager", -1, "PressKey", dm, &DriversManager::PressKey);
    reg.Method("DriversManager", -1, "RenewPrice", dm, &DriversManager::RenewPrice);
    reg.Method("DriversManager", -1, "TextInfo", dm, &DriversManager::TextInfo);
    reg.Method("DriversElevateManager", -1, "PressKey", elevate, &DriversElevateManager::PressKey);
    reg.Method("DriversElevateManager", -1, "PressKey_Num", elevate, &DriversElevateManager::PressKey_Num);
    reg.Method("DriversElevateManager", -1, "PressKey_CheckMenu", elevate, &DriversElevateManager::PressKey_CheckMenu);
    reg.Method("SalaryPay_Controller", -1, "CalculateSalary", salary, &SalaryPay_Controller::CalculateSalary);
    reg.Method("SalaryPay_Controller", -1, "PaySalary", salary, &SalaryPay_Controller::PaySalary);
    reg.Method("condition_VehicleBase_button", -1, "PressKey", nav, &condition_VehicleBase_button::PressKey);
    reg.Method("condition_VehicleBase_button", -1, "DownMenu", nav, &condition_VehicleBase_button::DownMenu);
    reg.Method("ButtonColor_Controller", -1, "SetDriver", colours, &ButtonColor_Controller::SetDriver);

    ctx.links.push_back([&ctx, dm, salary, elevate] {
        auto* mm = ctx.Find<MessageManager>();
        dm->messageManager = mm;
        salary->messageManager = mm;
        elevate->messageManager = mm;
        dm->AddMoney = ctx.Find<AssetInfoUpdater>();
        dm->continuousPurchase = ctx.Find<ContinuousPurchase>();
    });
}
