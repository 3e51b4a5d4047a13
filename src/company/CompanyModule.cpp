#include "company/CompanyModule.h"

#include "economy/CompanyReputationManager.h"
#include "economy/EconomyModule.h"
#include "economy/EconomySettings.h"

void CreateCompanyModule(SceneContext& ctx) {
    // Read by the economy module, which starts before this one.
    const EconomySettings& s = SceneEconomySettings();
    auto* crm = ctx.CreateManager<CompanyReputationManager>("CompanyReputationManager");
    crm->reputationInterval = s.reputationInterval;
    crm->revenueMagnificationInterval = s.revenueMagnificationInterval;
    crm->Register(*ctx.registry);
}
