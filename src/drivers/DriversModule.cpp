#include "drivers/DriversModule.h"

#include "drivers/ButtonColor_Controller.h"
#include "drivers/DriversElevateManager.h"
#include "drivers/DriversManager.h"
#include "drivers/SalaryPay_Controller.h"
#include "drivers/condition_VehicleBase_button.h"
#include "economy/AssetInfoUpdater.h"
#include "ui/ColorUpdater.h"
#include "ui/ContinuousPurchase.h"
#include "ui/MessageManager.h"
#include "ui/UpdateDisplay.h"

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

    dm->Register(reg);
    salary->Register(reg);
    elevate->Register(reg);
    nav->Register(reg);
    colours->Register(reg);

    ctx.links.push_back([&ctx, dm, salary, elevate] {
        auto* mm = ctx.Need<MessageManager>("drivers.messageManager");
        dm->messageManager = mm;
        salary->messageManager = mm;
        elevate->messageManager = mm;
        dm->AddMoney = ctx.Need<AssetInfoUpdater>("DriversManager.AddMoney");
        dm->continuousPurchase = ctx.Need<ContinuousPurchase>("DriversManager.continuousPurchase");
    });
}
