#include "network/NetworkIIModule.h"

#include <string>

#include "economy/CompanyReputationManager.h"
#include "network/ButtonColorManager.h"
#include "network/ExpandTrain.h"
#include "network/Line.h"
#include "network/LineCollection.h"
#include "network/LineConnection.h"
#include "network/LineManager.h"
#include "network/LineSectionHelpController.h"
#include "network/LineStatus.h"
#include "network/MapController.h"
#include "network/PurchaseTrainManager.h"
#include "network/SetupScreenDoor.h"
#include "network/StationValueStatus.h"
#include "scene/ComponentFactory.h"
#include "shell/BackgroundImageManager.h"
#include "ui/MessageManager.h"

namespace {

struct LineControllers {
    LineConnection* connection;
    ExpandTrain* expandTrain;
    SetupScreenDoor* screenDoor;
    LineStatus* status;
};

}  // namespace

void CreateNetworkIIModule(SceneContext& ctx) {
    auto& reg = *ctx.registry;

    std::vector<LineControllers> lines;
    for (int i = 0; i < kLineCount; ++i) {
        std::string suffix = "[" + std::string(LineEnumName(static_cast<Line>(i))) + "]";
        LineControllers c{ctx.CreateManager<LineConnection>("LineConnection" + suffix),
                          ctx.CreateManager<ExpandTrain>("ExpandTrain" + suffix),
                          ctx.CreateManager<SetupScreenDoor>("SetupScreenDoor" + suffix),
                          ctx.CreateManager<LineStatus>("LineStatus" + suffix)};
        c.connection->Register(reg, i);
        c.expandTrain->Register(reg, i);
        c.screenDoor->Register(reg, i);
        c.status->Register(reg, i);
        lines.push_back(c);
    }

    ctx.CreateManager<MapController>("MapController")->Register(reg);
    ComponentFactory::Get().Add<StationValueStatus>("StationValueStatus");
    ctx.CreateManager<LineSectionHelpController>("LineSectionHelpController")->Register(reg);

    // The line registry, the line colours and the shared managers come from other modules.
    SceneContext* c = &ctx;
    ctx.links.push_back([c, lines] {
        auto* lineManager = c->Need<LineManager>("network II.lineManager");
        auto* messages = c->Need<MessageManager>("network II.messageManager");
        auto* background = c->Need<BackgroundImageManager>("SetupScreenDoor.backgroundImageManager");
        auto* reputation = c->Need<CompanyReputationManager>("SetupScreenDoor.company_Reputation_Controller");
        for (int i = 0; i < kLineCount; ++i) {
            const LineControllers& lc = lines[static_cast<size_t>(i)];
            LineCollection* col = lineManager ? lineManager->Collection(static_cast<Line>(i)) : nullptr;
            ButtonColorManager* colors = nullptr;
            for (auto* b : c->startOrder)
                if (auto* m = dynamic_cast<ButtonColorManager*>(b); m && col && m->lineCollection == col) colors = m;
            const PriceData* price = col ? col->priceData : nullptr;
            if (col) {
                col->lineConnection = lc.connection;
                col->expandTrain = lc.expandTrain;
                col->setupScreenDoor = lc.screenDoor;
                if (col->purchaseTrain) col->purchaseTrain->expandTrain = lc.expandTrain;
            }
            lc.connection->priceData = lc.expandTrain->priceData = lc.screenDoor->priceData = lc.status->priceData =
                price;
            lc.connection->lineCollection = lc.expandTrain->lineCollection = lc.screenDoor->lineCollection =
                lc.status->lineCollection = col;
            lc.connection->lineManager = lc.expandTrain->lineManager = lc.screenDoor->lineManager = lineManager;
            lc.connection->messageManager = lc.expandTrain->messageManager = lc.screenDoor->messageManager = messages;
            lc.connection->buttonColorManager = lc.screenDoor->buttonColorManager = colors;
            lc.screenDoor->company_Reputation_Controller = reputation;
            lc.screenDoor->screenDoorLook = [background] {
                if (background) background->ChangeBackground(1);
            };
            if (colors) lc.status->lineColor = colors->lineColor;
        }
    });
}
