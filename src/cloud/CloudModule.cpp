#include "cloud/CloudModule.h"

#include "cloud/CloudSubManager.h"
#include "cloud/GameServiceManager.h"
#include "network/ExpandPurchase.h"
#include "network/LineDataManager.h"

void CreateCloudModule(SceneContext& ctx) {
    auto* services = ctx.CreateManager<GameServiceManager>("GameServiceManager");
    auto* cloud = ctx.CreateManager<CloudSubManager>("CloudSubManager");
    services->Register(*ctx.registry);
    cloud->Register(*ctx.registry);
    ctx.links.push_back([&ctx, cloud] {
        cloud->lineDataManager = ctx.Find<LineDataManager>();
        for (auto* b : ctx.startOrder)
            if (auto* ep = dynamic_cast<ExpandPurchase*>(b)) ep->openCloud = [cloud] { cloud->SetCloudMenu(true); };
    });
}
