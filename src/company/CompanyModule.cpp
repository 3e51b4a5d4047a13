#include "company/CompanyModule.h"

#include "company/CompanyReputationManager.h"
#include "economy/EconomySettings.h"
#include "platform/Engine.h"
#include "scene/ComponentFactory.h"
#include "shell/UpdateDisplay.h"

void CreateCompanyModule(SceneContext& ctx) {
    auto& reg = *ctx.registry;
    // Panels that refresh while shown carry this behaviour in their layout.
    ComponentFactory::Get().Add<UpdateDisplay>("UpdateDisplay");

    EconomySettings s = EconomySettings::Load(engine::Engine::Get().resourceDir() + "/economy.json");
    auto* crm = ctx.CreateManager<CompanyReputationManager>("CompanyReputationManager");
    crm->reputationInterval = s.reputationInterval;
    crm->revenueMagnificationInterval = s.revenueMagnificationInterval;
    reg.FieldSlot("CompanyReputationManager", -1, "Additional_Touch", crm->Additional_Touch);
    reg.FieldSlot("CompanyReputationManager", -1, "Total_Reputation", crm->Total_Reputation);
    reg.FieldSlot("CompanyReputationManager", -1, "reputationConditionUpdateDisplay",
                  crm->reputationConditionUpdateDisplay);
    reg.Method("CompanyReputationManager", -1, "UpdateText", crm, &CompanyReputationManager::UpdateText);
    reg.Method("CompanyReputationManager", -1, "RenewReputation", crm, &CompanyReputationManager::RenewReputation);
    reg.Method("CompanyReputationManager", -1, "RenewPassengerBase", crm, &CompanyReputationManager::RenewPassengerBase);
    reg.AddHandler("CompanyReputationManager", -1, "ReputationValue", 1, [crm](const std::vector<engine::Arg>& a) {
        crm->ReputationValue(engine::Registry::Convert<int>(a[0]));
    });
}
