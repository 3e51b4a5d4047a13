#include "company/ConditionModule.h"

#include "company/ButtonColor_Controller3.h"
#include "company/Caution_Image_Controller.h"
#include "company/Company_PeaceValueDecrease.h"
#include "company/Company_Peace_Controller.h"
#include "company/Company_Peace_DecreaseGage.h"
#include "company/ConditionSettings.h"
#include "company/Inspect_Sanitory_Controller.h"
#include "company/PeaceManager.h"
#include "company/SanitoryManager.h"
#include "company/button_ManageSubway.h"
#include "company/condition_Sanitory_Controller.h"
#include "economy/CompanyReputationManager.h"
#include "platform/Engine.h"
#include "ui/ColorUpdater.h"
#include "ui/MessageManager.h"

void CreateConditionModule(SceneContext& ctx) {
    auto& reg = *ctx.registry;
    std::vector<std::string> problems;
    const ConditionSettings s =
        ConditionSettings::Load(engine::Engine::Get().resourceDir() + "/condition.json", &problems);
    for (auto& p : problems) engine::Debug::Log(p);

    auto* peace = ctx.CreateManager<Company_Peace_Controller>("Company_Peace_Controller");
    auto* decrease = ctx.CreateManager<Company_PeaceValueDecrease>("Company_PeaceValueDecrease");
    auto* pm = ctx.CreateManager<PeaceManager>("PeaceManager");
    auto* drain = ctx.CreateManager<Company_Peace_DecreaseGage>("Company_Peace_DecreaseGage");
    auto* sanitory = ctx.CreateManager<condition_Sanitory_Controller>("condition_Sanitory_Controller");
    auto* sm = ctx.CreateManager<SanitoryManager>("SanitoryManager");
    auto* inspect = ctx.CreateManager<Inspect_Sanitory_Controller>("Inspect_Sanitory_Controller");
    auto* caution = ctx.CreateManager<Caution_Image_Controller>("Caution_Image_Controller");
    auto* colours = ctx.CreateManager<ButtonColor_Controller3>("ButtonColor_Controller3");
    auto* manage = ctx.CreateManager<button_ManageSubway>("button_ManageSubway");
    manage->colorUpdater = manage->gameObject->AddComponent<ColorUpdater>();

    pm->peacePriceMultiples = s.peacePriceMultiples;
    pm->peaceValues = s.peaceValues;
    pm->clearTime = s.peaceClearTime;
    pm->answerSeconds = s.crimeAnswerSeconds;
    pm->gageBarWidth = s.gageBarWidth;
    pm->gageBarX = s.gageBarX;
    sm->sanitoryPriceMultiples = s.sanitoryPriceMultiples;
    sm->sanitoryValues = s.sanitoryValues;
    inspect->clearTime = s.inspectionClearTime;
    manage->peaceNames = s.peaceNames;
    manage->peaceNotes = s.peaceNotes;
    manage->sanitoryNames = s.sanitoryNames;
    manage->sanitoryNotes = s.sanitoryNotes;

    peace->peaceManager = pm;
    peace->caution = caution;
    decrease->peace_Controller = peace;
    pm->buttonColor_Controller = colours;
    pm->company_Peace_Controller = peace;
    drain->peaceManager = pm;
    sanitory->caution = caution;
    sm->buttonColor_Controller = colours;
    sm->con_sanitory = sanitory;
    inspect->condition_Sanitory_Controller = sanitory;
    caution->condition_Sanitory_Controller = sanitory;
    caution->peace_Controller = peace;
    colours->company_Peace_Controller = peace;
    colours->condition_Sanitory_Controller = sanitory;
    colours->button_Peace = pm;
    colours->button_Sanitory = sm;
    manage->buttonColor_Controller = colours;
    manage->button_Sanitory = sm;
    manage->button_Peace = pm;
    manage->company_Peace_Controller = peace;
    manage->con_sanitory = sanitory;

    peace->Register(reg);
    pm->Register(reg);
    drain->Register(reg);
    sanitory->Register(reg);
    sm->Register(reg);
    caution->Register(reg);
    colours->Register(reg);
    manage->Register(reg);

    ctx.links.push_back([&ctx, peace, pm, sanitory, sm, inspect] {
        auto* crm = ctx.Find<CompanyReputationManager>();
        auto* mm = ctx.Find<MessageManager>();
        peace->company_Reputation_Controller = crm;
        pm->company_Reputation_Controller = crm;
        sanitory->company_Reputation_Controller = crm;
        sm->company_Reputation_Controller = crm;
        pm->messageManager = mm;
        sm->messageManager = mm;
        inspect->messageManager = mm;
    });
}
