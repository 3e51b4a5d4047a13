#include "network/NetworkIIModule.h"

#include <string>

#include "company/CompanyReputationManager.h"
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
#include "scene/ComponentFactory.h"
#include "shell/BackgroundImageManager.h"
#include "shell/MessageManager.h"
#include "shell/UpdateDisplay.h"

namespace {

struct LineControllers {
    LineConnection* connection;
    ExpandTrain* expandTrain;
    SetupScreenDoor* screenDoor;
    LineStatus* status;
};

void RegisterConnection(engine::Registry& reg, int i, LineConnection* c) {
    const std::string k = "LineConnection";
    reg.FieldSlot(k, i, "checkMenu", c->checkMenu);
    reg.FieldSlot(k, i, "sectionGroup", c->sectionGroup);
    reg.FieldList(k, i, "sectionImages", c->sectionImages);
    reg.FieldSlot(k, i, "section_text", c->section_text);
    reg.FieldSlot(k, i, "price_text", c->price_text);
    reg.FieldSlot(k, i, "passenger_text", c->passenger_text);
    reg.FieldList(k, i, "sectionPriceTexts", c->sectionPriceTexts);
    reg.FieldSlot(k, i, "lineMenu", c->lineMenu);
    reg.FieldSlot(k, i, "connectionUpdateDisplay", c->connectionUpdateDisplay);
    reg.FieldSlot(k, i, "purchaseSound", c->purchaseSound);
    reg.Method(k, i, "SetLineMenu", c, &LineConnection::SetLineMenu);
    reg.Method(k, i, "OpenConnectionCheck", c, &LineConnection::OpenConnectionCheck);
    reg.Method(k, i, "ConnectLine", c, &LineConnection::ConnectLine);
    reg.Method(k, i, "CloseCheck", c, &LineConnection::CloseCheck);
    reg.Method(k, i, "CheckHasAllStations", c, &LineConnection::CheckHasAllStations);
}

void RegisterExpandTrain(engine::Registry& reg, int i, ExpandTrain* e) {
    const std::string k = "ExpandTrain";
    reg.FieldSlot(k, i, "CheckMenu", e->CheckMenu);
    reg.FieldSlot(k, i, "lengthText", e->lengthText);
    reg.FieldSlot(k, i, "priceText", e->priceText);
    reg.FieldSlot(k, i, "passengerText", e->passengerText);
    reg.FieldSlot(k, i, "trainExpandStatusText", e->trainExpandStatusText);
    reg.FieldSlot(k, i, "expandAmountInputField", e->expandAmountInputField);
    reg.FieldSlot(k, i, "lineMenu", e->lineMenu);
    reg.FieldSlot(k, i, "guide", e->guide);
    reg.FieldSlot(k, i, "purchaseSound", e->purchaseSound);
    reg.Method(k, i, "SetLineMenu", e, &ExpandTrain::SetLineMenu);
    reg.Method(k, i, "SetUpgradeType", e, &ExpandTrain::SetUpgradeType);
    reg.Method(k, i, "SetExpandAmount", e, &ExpandTrain::SetExpandAmount);
    reg.Method(k, i, "SetAmountAll", e, &ExpandTrain::SetAmountAll);
    reg.Method(k, i, "ExpandTrainProcess", e, &ExpandTrain::ExpandTrainProcess);
    reg.Method(k, i, "SetTrainExpandText", e, &ExpandTrain::SetTrainExpandText);
}

void RegisterScreenDoor(engine::Registry& reg, int i, SetupScreenDoor* d) {
    const std::string k = "SetupScreenDoor";
    reg.FieldSlot(k, i, "CheckMenu", d->CheckMenu);
    reg.FieldSlot(k, i, "sectionGroup", d->sectionGroup);
    reg.FieldList(k, i, "sectionImgs", d->sectionImgs);
    reg.FieldSlot(k, i, "sectionText", d->sectionText);
    reg.FieldSlot(k, i, "priceText", d->priceText);
    reg.FieldSlot(k, i, "pointText", d->pointText);
    reg.FieldList(k, i, "sectionPriceTexts", d->sectionPriceTexts);
    reg.FieldSlot(k, i, "lineMenu", d->lineMenu);
    reg.FieldSlot(k, i, "screenDoorUpdateDisplay", d->screenDoorUpdateDisplay);
    reg.FieldSlot(k, i, "purchaseSound", d->purchaseSound);
    reg.Method(k, i, "SetLineMenu", d, &SetupScreenDoor::SetLineMenu);
    reg.Method(k, i, "OpenCheck", d, &SetupScreenDoor::OpenCheck);
    reg.Method(k, i, "ScreenDoorPurchase", d, &SetupScreenDoor::ScreenDoorPurchase);
    reg.Method(k, i, "CloseScreenDoor", d, &SetupScreenDoor::CloseScreenDoor);
}

void RegisterStatus(engine::Registry& reg, int i, LineStatus* s) {
    const std::string k = "LineStatus";
    reg.FieldList(k, i, "statusTexts", s->statusTexts);
    reg.FieldSlot(k, i, "progressSlider", s->progressSlider);
    reg.FieldSlot(k, i, "progressSliderFillImg", s->progressSliderFillImg);
    reg.FieldSlot(k, i, "statusUpdateDisplay", s->statusUpdateDisplay);
    reg.Method(k, i, "SetStatus", s, &LineStatus::SetStatus);
}

}  // namespace

void CreateNetworkIIModule(SceneContext& ctx) {
    auto& reg = *ctx.registry;
    ComponentFactory::Get().Add<UpdateDisplay>("UpdateDisplay");

    std::vector<LineControllers> lines;
    for (int i = 0; i < kLineCount; ++i) {
        std::string suffix = "[" + std::string(LineEnumName(static_cast<Line>(i))) + "]";
        LineControllers c{ctx.CreateManager<LineConnection>("LineConnection" + suffix),
                          ctx.CreateManager<ExpandTrain>("ExpandTrain" + suffix),
                          ctx.CreateManager<SetupScreenDoor>("SetupScreenDoor" + suffix),
                          ctx.CreateManager<LineStatus>("LineStatus" + suffix)};
        RegisterConnection(reg, i, c.connection);
        RegisterExpandTrain(reg, i, c.expandTrain);
        RegisterScreenDoor(reg, i, c.screenDoor);
        RegisterStatus(reg, i, c.status);
        lines.push_back(c);
    }

    auto* map = ctx.CreateManager<MapController>("MapController");
    reg.FieldSlot("MapController", -1, "imageTransform", map->imageTransform);
    reg.FieldSlot("MapController", -1, "mapMenu", map->mapMenu);
    reg.Method("MapController", -1, "SetMapMenu", map, &MapController::SetMapMenu);
    reg.Method("MapController", -1, "StartMove", map, &MapController::StartMove);
    reg.Method("MapController", -1, "EndMove", map, &MapController::EndMove);
    reg.Method("MapController", -1, "ResetMap", map, &MapController::ResetMap);
    reg.Method("MapController", -1, "WheelZoom", map, &MapController::WheelZoom);

    auto* help = ctx.CreateManager<LineSectionHelpController>("LineSectionHelpController");
    const std::string h = "LineSectionHelpController";
    reg.FieldSlot(h, -1, "LinesectionHelp_Menu", help->LinesectionHelp_Menu);
    reg.FieldSlot(h, -1, "Line1_Menu", help->Line1_Menu);
    reg.FieldSlot(h, -1, "Line2_Menu", help->Line2_Menu);
    reg.FieldSlot(h, -1, "Line3_Menu", help->Line3_Menu);
    reg.FieldSlot(h, -1, "Line4_Menu", help->Line4_Menu);
    reg.FieldList(h, -1, "Line_Menu", help->Line_Menu);
    reg.Method(h, -1, "OpenHelp", help, &LineSectionHelpController::OpenHelp);
    reg.Method(h, -1, "PressKey", help, &LineSectionHelpController::PressKey);
    reg.Method(h, -1, "PressKey_Back", help, &LineSectionHelpController::PressKey_Back);

    // The line registry, the line colours and the shared managers come from other modules.
    SceneContext* c = &ctx;
    ctx.links.push_back([c, lines] {
        auto* lineManager = c->Find<LineManager>();
        auto* messages = c->Find<MessageManager>();
        auto* background = c->Find<BackgroundImageManager>();
        auto* reputation = c->Find<CompanyReputationManager>();
        for (int i = 0; i < kLineCount; ++i) {
            const LineControllers& lc = lines[static_cast<size_t>(i)];
            LineCollection* col = lineManager ? lineManager->Collection(static_cast<Line>(i)) : nullptr;
            ButtonColorManager* colors = nullptr;
            for (auto* b : c->startOrder)
                if (auto* m = dynamic_cast<ButtonColorManager*>(b); m && col && m->lineCollection == col) colors = m;
            // The colouring of connections and screen doors fills buttons of these panels.
            if (colors) {
                c->registry->FieldList("ButtonColorManager", i, "connectImgs", colors->connectImgs);
                c->registry->FieldList("ButtonColorManager", i, "screendoorImgs", colors->screendoorImgs);
                c->registry->FieldSlot("ButtonColorManager", i, "connectionUpdateDisplay", colors->connectionUpdateDisplay);
                c->registry->FieldSlot("ButtonColorManager", i, "screenDoorUpdateDisplay", colors->screenDoorUpdateDisplay);
            }
            const PriceData* price = col ? col->priceData : nullptr;
            if (col) {
                col->lineConnection = lc.connection;
                col->expandTrain = lc.expandTrain;
                col->setupScreenDoor = lc.screenDoor;
                if (col->purchaseTrain) col->purchaseTrain->expandTrain = lc.expandTrain;
            }
            lc.connection->priceData = lc.expandTrain->priceData = lc.screenDoor->priceData = lc.status->priceData = price;
            lc.connection->lineCollection = lc.expandTrain->lineCollection = lc.screenDoor->lineCollection =
                lc.status->lineCollection = col;
            lc.connection->lineManager = lc.expandTrain->lineManager = lc.screenDoor->lineManager = lineManager;
            lc.connection->messageManager = lc.expandTrain->messageManager = lc.screenDoor->messageManager = messages;
            lc.connection->buttonColorManager = lc.screenDoor->buttonColorManager = colors;
            lc.screenDoor->company_Reputation_Controller = reputation;
            lc.screenDoor->backgroundImageManager = background;
            if (colors) lc.status->lineColor = colors->lineColor;
        }
    });
}
