#include "rent/RentModule.h"

#include <string>
#include <vector>

#include "company/ButtonColor_Controller3.h"
#include "network/LineManager.h"
#include "platform/Engine.h"
#include "rent/AcceptRent_Controller.h"
#include "rent/AddRent_Controller.h"
#include "rent/RentManager.h"
#include "rent/RentSettings.h"
#include "rent/button_Rent.h"
#include "rent/condition_Rent_button.h"
#include "ui/MessageManager.h"

void CreateRentModule(SceneContext& ctx) {
    auto& reg = *ctx.registry;
    auto* rm = ctx.CreateManager<RentManager>("RentManager");
    auto* menu = ctx.CreateManager<button_Rent>("button_Rent");
    auto* status = ctx.CreateManager<condition_Rent_button>("condition_Rent_button");
    auto* accept = ctx.CreateManager<AcceptRent_Controller>("AcceptRent_Controller");
    auto* space = ctx.CreateManager<AddRent_Controller>("AddRent_Controller");
    // One colouring object serves the rent and the condition panels: a module that made it
    // already has registered it.
    auto* colours = ctx.Find<ButtonColor_Controller3>();
    const bool ownColours = colours == nullptr;
    if (ownColours) colours = ctx.CreateManager<ButtonColor_Controller3>("ButtonColor_Controller3");

    std::vector<std::string> problems;
    const RentSettings s = RentSettings::Load(engine::Engine::Get().resourceDir() + "/rent.json", &problems);
    for (auto& p : problems) engine::Debug::Log("rent: " + p);
    rm->facilityDatas = s.facilities;
    menu->standardTimeMoneyFacilities = s.standardTimeMoneyFacilities;
    menu->incrementTimeMoneyFacilities = s.incrementTimeMoneyFacilities;
    accept->price_Store_std = s.price_Store_std;
    accept->price_Store = s.price_Store_std;
    accept->addPrice = s.addPrice;
    accept->price_percentage = s.price_percentage;
    accept->costMultiple = s.costMultiple;

    rm->buttonColor_Controller3 = colours;
    colours->rentManager = rm;
    menu->rentManager = rm;
    menu->buttonColor_Controller = colours;
    menu->condition_Rent_Button = status;
    menu->acceptRent_Controller = accept;
    status->rent = menu;
    status->acceptRent_Controller = accept;
    status->addRent_Controller = space;
    accept->rent = menu;
    accept->addRent_Controller = space;
    accept->condition_Rent_Button = status;
    space->rent = menu;
    space->condition_Rent_Button = status;

    rm->Register(reg);
    menu->Register(reg);
    status->Register(reg);
    accept->Register(reg);
    space->Register(reg);
    if (ownColours) colours->Register(reg);

    ctx.links.push_back([&ctx, rm, menu, accept, space] {
        auto* mm = ctx.Need<MessageManager>("rent.messageManager");
        rm->messageManager = mm;
        menu->messageManager = mm;
        accept->messageManager = mm;
        space->messageManager = mm;
        rm->lineManager = ctx.Need<LineManager>("RentManager.lineManager");
    });
}
