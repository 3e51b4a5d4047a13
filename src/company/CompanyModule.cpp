#include "company/CompanyModule.h"

#include "economy/CompanyReputationManager.h"
#include "economy/EconomySettings.h"
#include "platform/Engine.h"

void CreateCompanyModule(SceneContext& ctx) {
    EconomySettings s = EconomySettings::Load(engine::Engine::Get().resourceDir() + "/economy.json");
    auto* crm = ctx.CreateManager<CompanyReputationManager>("CompanyReputationManager");
    crm->reputationInterval = s.reputationInterval;
    crm->revenueMagnificationInterval = s.revenueMagnificationInterval;
    crm->Register(*ctx.registry);
}
